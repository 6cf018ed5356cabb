// Images that cannot be drawn: one declaring a size no renderer holds is refused from its header
// before any pixel memory is taken, and a broken one is reported with libpng's own words.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "engine_sdl/offscreen_renderer.h"

namespace {

namespace fs = std::filesystem;
using eng::sdl::OffscreenRenderer;

// Bitwise CRC-32 as PNG uses it, low bit first. Subtracting the low bit from zero gives a mask of
// all ones or all zeros, so the polynomial is mixed in just when a one is shifted out. Bytes are
// read as unsigned char because a sign-extended 0x89 would disturb the upper bits. Empty input
// gives 0.
uint32_t crc32Of(const std::string& bytes) {
    uint32_t crc = 0xffffffffu;
    for (unsigned char c : bytes) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::string be32(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}

// The length counts the data alone, while the CRC covers type and data. An empty IEND thus takes
// 12 bytes: 4 length, 4 type, 4 CRC.
std::string chunk(const std::string& type, const std::string& data) {
    return be32(static_cast<uint32_t>(data.size())) + type + data + be32(crc32Of(type + data));
}

// A well-formed header for an RGBA image of any size, then a little image data: a tiny file.
std::string pngDeclaring(uint32_t width, uint32_t height) {
    // The explicit length 5 keeps the trailing zero bytes, which a plain C string conversion would
    // drop, leaving IHDR short of its 13 bytes.
    const std::string ihdr = be32(width) + be32(height) + std::string("\x08\x06\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", std::string(64, 'x')) +
           chunk("IEND", "");
}

class UndrawableImages : public ::testing::TestWithParam<OffscreenRenderer::Mode> {
protected:
    void SetUp() override {
        dir_ = fs::path(testing::TempDir()) / ("undrawable-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        director_.setFrameSize({64, 64});
        director_.setDesignResolution({64, 64}, eng::ResolutionPolicy::FixedHeight);
        director_.textures().setAssetRoot(dir_.string());
        // The sink captures this fixture, so TearDown has to clear it before log_ is destroyed.
        eng::setLogSink([this](const std::string& line) { log_.push_back(line); });
    }
    void TearDown() override {
        eng::setLogSink({});
        fs::remove_all(dir_);
    }
    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    void show(const std::string& name) {
        auto scene = eng::Scene::create();
        auto* s = scene->addChild(eng::Sprite::create(director_.textures(), name));
        s->setPosition(32, 32);
        director_.runWithScene(std::move(scene));
    }
    // Counts lines, not occurrences: a line holding the text twice still adds 1.
    int logged(const std::string& part) const {
        int n = 0;
        for (const auto& l : log_) n += l.find(part) != std::string::npos;
        return n;
    }
    std::string all() const {
        std::string s;
        for (const auto& l : log_) s += l + "\n";
        return s;
    }

    fs::path dir_;
    eng::Director director_;
    std::vector<std::string> log_;
    // Declared last, so it is destroyed before the director whose scenes it draws.
    OffscreenRenderer renderer_{GetParam()};
};

TEST_P(UndrawableImages, AHugeDeclaredSizeIsRefusedFromTheHeaderOnce) {
    const std::string bytes = pngDeclaring(40000, 40000);
    // The file comes to 8 + 25 + 76 + 12 = 121 bytes, though 40000 x 40000 RGBA pixels would need
    // 6.4 billion.
    ASSERT_LT(bytes.size(), 2000u);
    write("huge.png", bytes);
    show("huge.png");
    ASSERT_TRUE(director_.runningScene());
    // Frames still succeed without the image. Drawing three and expecting one log line shows that
    // the refusal is not repeated per frame.
    for (int i = 0; i < 3; ++i) {
        eng::sdl::Image img;
        ASSERT_TRUE(renderer_.renderFrame(director_, 0, 0, &img)) << all();
    }
    EXPECT_EQ(logged("40000x40000 pixels, larger than the renderer's limit"), 1) << all();
    EXPECT_EQ(logged("huge.png"), 1) << all();
}

TEST_P(UndrawableImages, ABrokenImageIsReportedWithLibpngsWords) {
    std::ifstream in(std::string(BACKEND_DATA_DIR) + "/quadrants.png", std::ios::binary);
    std::ostringstream whole;
    whole << in.rdbuf();
    const std::string good = whole.str();
    // Catches a missing or empty fixture file, and keeps the size minus 20 below from wrapping
    // around.
    ASSERT_GT(good.size(), 60u);
    // IEND accounts for 12 of the 20 bytes, so the cut reaches 8 bytes into what precedes it.
    write("cut.png", good.substr(0, good.size() - 20));  // the image data stops short
    show("cut.png");
    eng::sdl::Image img;
    ASSERT_TRUE(renderer_.renderFrame(director_, 0, 0, &img)) << all();
    EXPECT_EQ(logged("renderer: cannot decode image"), 1) << all();
    EXPECT_EQ(logged("libpng: "), 1) << all();
}

INSTANTIATE_TEST_SUITE_P(Renderers, UndrawableImages,
                         ::testing::Values(OffscreenRenderer::Mode::Auto, OffscreenRenderer::Mode::Software),
                         [](const auto& info) {
                             // Test name suffixes must be unique and alphanumeric.
                             return info.param == OffscreenRenderer::Mode::Auto ? std::string("Auto")
                                                                                : std::string("Software");
                         });

}  // namespace
