/*
 * Turns the draw list into GL calls. init builds the program, one index buffer shared by the draw
 * calls, and a 1x1 white texture; setTarget stores the geometry; render reads both, so they must
 * come first, with the GL context current. In render the quads are flattened into one vertex
 * array, then walked in list order: textureFor finds or decodes each image, and flush draws a
 * finished run. Runs are never sorted, because blended quads depend on what was drawn before them.
 * Impl holds the GL names and the texture cache between frames.
 */
#include "engine_web/gl_renderer.h"

#include <GLES2/gl2.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/log.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>
#include <webp/decode.h>

#include "engine/files.h"

namespace eng::web {

namespace {

// Scaled positions run from 0 to 2, and subtracting 1 gives clip space, so layout point (0, 0) is
// the bottom left corner of the screen area.
const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform vec2 u_scale;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_position * u_scale - 1.0, 0.0, 1.0);
    v_uv = a_uv;
    v_color = a_color;
}
)";

const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_uv) * v_color;
}
)";

// Sent to GL as raw bytes: position at offset 0, texture coordinates at 8, colour at 16. flush
// repeats these offsets, so a change here must be made there too.
struct GpuVertex {
    float x, y, u, v;
    uint8_t r, g, b, a;
};
static_assert(sizeof(GpuVertex) == 20);

// Quads per draw call at most: their vertices must be reachable by 16-bit indices.
constexpr size_t kMaxQuads = 65536 / 4;

// Whether f is a factor applyBlend will pass on. GL answers a value it does not know with an error
// and keeps the previous blend, which would draw the run with its predecessor's setting.
// Constant-colour factors and GL_SRC_ALPHA_SATURATE count as unknown here.
bool knownFactor(int f) {
    switch (f) {
        case GL_ZERO:
        case GL_ONE:
        case GL_SRC_COLOR:
        case GL_ONE_MINUS_SRC_COLOR:
        case GL_SRC_ALPHA:
        case GL_ONE_MINUS_SRC_ALPHA:
        case GL_DST_ALPHA:
        case GL_ONE_MINUS_DST_ALPHA:
        case GL_DST_COLOR:
        case GL_ONE_MINUS_DST_COLOR:
            return true;
        default:
            return false;
    }
}

// Returns a shader the caller must delete, or 0 with error filled and nothing left to free.
GLuint compile(GLenum type, const char* source, std::string* error) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // A longer log is cut to 511 characters; the zeroed array stays a terminated string even
        // if the log is empty.
        char text[512] = {};
        glGetShaderInfoLog(shader, sizeof text, nullptr, text);
        *error = std::string("shader: ") + text;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// An image file's pixels as straight RGBA: a WebP (the page's art) or a PNG.
struct Pixels {
    int width = 0, height = 0;
    unsigned char* rgba = nullptr;
    // Chooses the matching release function in the destructor, since the two libraries allocate
    // their buffers separately.
    bool webp = false;
    Pixels() = default;
    // A copy would free the same buffer twice.
    Pixels(const Pixels&) = delete;
    Pixels& operator=(const Pixels&) = delete;
    ~Pixels() {
        if (rgba && webp)
            WebPFree(rgba);
        else if (rgba)
            stbi_image_free(rgba);
    }
};

// Expects a fresh Pixels: a buffer it already held would be overwritten without being freed. The
// format is chosen by the file's bytes, not by its name.
bool decode(const std::string& path, Pixels* out, std::string* error) {
    std::string bytes;
    if (readRegularFile(path, size_t(64) << 20, &bytes, error) != FileRead::Ok) {
        if (error->empty())
            *error = "missing";
        return false;
    }
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    // A WebP file starts with "RIFF", four bytes of size, then "WEBP" at offset 8, so 12 bytes are
    // needed before both tags can be compared.
    if (bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WEBP") == 0) {
        out->webp = true;
        out->rgba = WebPDecodeRGBA(data, bytes.size(), &out->width, &out->height);
        if (!out->rgba)
            *error = "a broken WebP";
        return out->rgba != nullptr;
    }
    int channels = 0;
    // The final 4 asks for RGBA whatever the file holds, so upload can count on four bytes a
    // pixel; channels receives the file's own count and is not used.
    out->rgba =
        stbi_load_from_memory(data, static_cast<int>(bytes.size()), &out->width, &out->height, &channels, 4);
    if (!out->rgba)
        *error = stbi_failure_reason();
    return out->rgba != nullptr;
}

struct CachedTexture {
    std::string path;  // guards against a freed Texture whose address was reused
    GLuint id = 0;     // 0 when the image could not be decoded (said once)
};

}  // namespace

// GL names stay 0 until created, so destroying a renderer that was never initialised makes no GL
// calls. Otherwise the context must still be current when this goes.
struct GlRenderer::Impl {
    GLuint program = 0, vbo = 0, ibo = 0, white = 0;
    GLint aPosition = -1, aUv = -1, aColor = -1, uScale = -1, uTexture = -1;
    int bufferW = 0, bufferH = 0;
    int x = 0, y = 0, w = 0, h = 0;
    std::vector<GpuVertex> vertices;
    // Entries stay until the renderer goes or a different path turns up at the same address.
    std::unordered_map<const Texture*, CachedTexture> textures;
    FrameStats stats;
    // The last bad pair reported, so that one repeated every frame is logged once.
    std::string badBlendSaid;

    ~Impl() {
        for (auto& [key, tex] : textures)
            if (tex.id)
                glDeleteTextures(1, &tex.id);
        if (white)
            glDeleteTextures(1, &white);
        if (vbo)
            glDeleteBuffers(1, &vbo);
        if (ibo)
            glDeleteBuffers(1, &ibo);
        if (program)
            glDeleteProgram(program);
    }

    // The caller owns the returned texture. It is left bound, which does not disturb a run being
    // collected, because flush binds its own.
    GLuint upload(int width, int height, const unsigned char* rgba) {
        GLuint id = 0;
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        // Images of any size: no mipmaps, clamped edges, as WebGL 1 allows for them.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return id;
    }

    // A null texture gives white, which the shader multiplies by the vertex colour, so plain
    // coloured quads need no second program.
    GLuint textureFor(const Texture* t) {
        if (!t)
            return white;
        auto it = textures.find(t);
        if (it != textures.end() && it->second.path == t->path)
            return it->second.id;
        // The address now stands for another image; its old GL texture is released before the
        // entry is replaced.
        if (it != textures.end() && it->second.id)
            glDeleteTextures(1, &it->second.id);
        CachedTexture entry;
        entry.path = t->path;
        if (t->valid && !t->path.empty()) {
            Pixels pixels;
            std::string error;
            if (decode(t->path, &pixels, &error))
                entry.id = upload(pixels.width, pixels.height, pixels.rgba);
            else
                log("renderer: cannot decode \"%s\": %s", t->path.c_str(), error.c_str());
        }
        // Failures are stored too, with id 0, so a broken image is not read and decoded again
        // every frame.
        textures[t] = entry;
        return entry.id;
    }

    void applyBlend(BlendFunc f) {
        if (!knownFactor(f.src) || !knownFactor(f.dst)) {
            const std::string key = std::to_string(f.src) + "/" + std::to_string(f.dst);
            if (badBlendSaid != key) {
                log("renderer: unknown blend function %s, drawing as normal alpha", key.c_str());
                badBlendSaid = key;
            }
            f = BlendFunc::alpha();
        }
        // Colour by the list's factors; the drawing buffer's own alpha as ordinary coverage.
        glBlendFuncSeparate(static_cast<GLenum>(f.src), static_cast<GLenum>(f.dst), GL_ONE,
                            GL_ONE_MINUS_SRC_ALPHA);
    }

    // Draws quads consecutive quads starting at firstQuad; the count must not exceed kMaxQuads,
    // the index buffer's length.
    void flush(size_t firstQuad, size_t quads, GLuint texture, BlendFunc blend) {
        if (quads == 0)
            return;
        glBindTexture(GL_TEXTURE_2D, texture);
        applyBlend(blend);
        // Indices start at 0 in every call, so the attribute pointers move instead: a run starting
        // at quad 3 begins at byte 3 * 4 * 20 = 240.
        const GLintptr base = static_cast<GLintptr>(firstQuad * 4 * sizeof(GpuVertex));
        glVertexAttribPointer(aPosition, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                              reinterpret_cast<const void*>(base));
        glVertexAttribPointer(aUv, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                              reinterpret_cast<const void*>(base + 8));
        glVertexAttribPointer(aColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex),
                              reinterpret_cast<const void*>(base + 16));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_SHORT, nullptr);
        ++stats.batches;
    }
};

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
GlRenderer::~GlRenderer() = default;

bool GlRenderer::init(std::string* error) {
    Impl& m = *impl_;
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader, error);
    if (!vs)
        return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    m.program = glCreateProgram();
    glAttachShader(m.program, vs);
    glAttachShader(m.program, fs);
    glLinkProgram(m.program);
    // The program keeps attached shaders alive, so these calls only mark them to go with it.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(m.program, GL_LINK_STATUS, &linked);
    if (!linked) {
        *error = "shader program does not link";
        return false;
    }
    m.aPosition = glGetAttribLocation(m.program, "a_position");
    m.aUv = glGetAttribLocation(m.program, "a_uv");
    m.aColor = glGetAttribLocation(m.program, "a_color");
    m.uScale = glGetUniformLocation(m.program, "u_scale");
    m.uTexture = glGetUniformLocation(m.program, "u_texture");

    // One index buffer for the most quads a draw call takes: two triangles a quad, 0-1-2 and 0-2-3.
    std::vector<uint16_t> indices(kMaxQuads * 6);
    // The last quad, 16383, starts at vertex 65532 and ends at 65535, the highest a 16-bit index
    // can reach.
    for (size_t q = 0; q < kMaxQuads; ++q) {
        const auto v = static_cast<uint16_t>(q * 4);
        const uint16_t quad[6] = {v, static_cast<uint16_t>(v + 1), static_cast<uint16_t>(v + 2),
                                  v, static_cast<uint16_t>(v + 2), static_cast<uint16_t>(v + 3)};
        std::copy(quad, quad + 6, indices.begin() + static_cast<long>(q * 6));
    }
    glGenBuffers(1, &m.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &m.vbo);

    const unsigned char opaqueWhite[4] = {255, 255, 255, 255};
    m.white = m.upload(1, 1, opaqueWhite);
    return true;
}

// Makes no GL calls; the values take effect at the next render.
void GlRenderer::setTarget(int bufferWidth, int bufferHeight, int x, int y, int width, int height) {
    Impl& m = *impl_;
    m.bufferW = bufferWidth;
    m.bufferH = bufferHeight;
    m.x = x;
    m.y = y;
    m.w = width;
    m.h = height;
}

void GlRenderer::render(const DrawList& list, float pointsToPixels) {
    Impl& m = *impl_;
    // Reset before the early returns, so a frame that draws nothing reports zeros.
    m.stats = {};
    if (!m.program || m.bufferW <= 0 || m.bufferH <= 0)
        return;
    // glClear obeys the scissor but not the viewport: it must be off to blacken the bars, then on
    // to keep the list's clear colour inside the screen area.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, m.bufferW, m.bufferH);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (m.w <= 0 || m.h <= 0)
        return;
    // With a buffer 800 high, y = 50 and h = 600, the area's lower edge is 800 - 650 = 150.
    const int glY = m.bufferH - (m.y + m.h);  // GL's origin is the bottom left
    glViewport(m.x, glY, m.w, m.h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(m.x, glY, m.w, m.h);
    const Color4B c = list.clearColor;
    glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);

    m.vertices.clear();
    m.vertices.reserve(list.commands.size() * 4);
    for (const DrawCommand& cmd : list.commands)
        for (const Vertex& v : cmd.quad)
            m.vertices.push_back(
                {v.position.x, v.position.y, v.uv.x, v.uv.y, v.color.r, v.color.g, v.color.b, v.color.a});
    // Counts every command, including quads skipped below because their image has no texture.
    m.stats.quads = list.commands.size();
    if (m.vertices.empty())
        return;

    glUseProgram(m.program);
    // Example: at 2 pixels a point and a width of 640 the factor is 4 / 640 = 0.00625, so x = 320
    // becomes 2 - 1 = 1, the right edge.
    glUniform2f(m.uScale, 2.0f * pointsToPixels / static_cast<float>(m.w),
                2.0f * pointsToPixels / static_cast<float>(m.h));
    glUniform1i(m.uTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices.size() * sizeof(GpuVertex)),
                 m.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glEnableVertexAttribArray(m.aPosition);
    glEnableVertexAttribArray(m.aUv);
    glEnableVertexAttribArray(m.aColor);
    glEnable(GL_BLEND);

    // Quads from first up to i form the pending run, all with this texture and blend. For images
    // A, A, B, B with equal blends, i = 2 draws quads 0 and 1, and the flush after the loop draws
    // 2 and 3.
    size_t first = 0;
    GLuint texture = 0;
    BlendFunc blend;
    for (size_t i = 0; i < list.commands.size(); ++i) {
        const DrawCommand& cmd = list.commands[i];
        const GLuint t = m.textureFor(cmd.texture);
        if (i == 0) {
            texture = t;
            blend = cmd.blend;
        } else if (t != texture || !(cmd.blend == blend) || i - first == kMaxQuads) {
            m.flush(first, i - first, texture, blend);
            first = i;
            texture = t;
            blend = cmd.blend;
        }
        // The run before this quad has already been flushed by the texture change, so this flush
        // is empty, and moving first past i drops the quad.
        if (t == 0) {  // an image that cannot be drawn: skip its quad
            m.flush(first, i - first, texture, blend);
            first = i + 1;
        }
    }
    // A texture of 0 means the last quad was skipped and nothing is pending.
    if (texture)
        m.flush(first, list.commands.size() - first, texture, blend);
    glDisable(GL_SCISSOR_TEST);
}

const GlRenderer::FrameStats& GlRenderer::lastFrame() const {
    return impl_->stats;
}

// Includes images that failed to decode, but not the built-in white texture.
size_t GlRenderer::textureCount() const {
    return impl_->textures.size();
}

}  // namespace eng::web
