// How each level looks, held by reference pictures: its first screen and its complete screen, on a
// 3:4 and a 9:16 screen, as its demo script plays it. Drawn by the software renderer (the same on
// every machine, unlike the GL drivers), reduced by 8 each way and to 32 levels a channel to keep the
// repository small, and compared with a tolerance of one level per colour channel.
//
// Regenerate them all (after a deliberate change of the look) with
//   FOOTCLINIC_UPDATE_REFERENCES=1 build/tests/game/level_reference_tests
// which rewrites tests/game/levels/reference/*.png.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/registry.h"
#include "engine_sdl/offscreen_renderer.h"
#include "level_rig.h"
#include "levels/common/LevelLayer.h"
#include "support/game_harness.h"

namespace {

constexpr int kReduction = 8;
// Channels kept in steps of 8, which the pictures compress far better for.
constexpr unsigned kLevelStep = 8;
// Largest difference of a colour channel (0-255) a reduced pixel may show against its reference:
// one step, as a channel on the edge of a step may round either way.
constexpr int kTolerance = 8;

bool updating() {
    const char* v = std::getenv("FOOTCLINIC_UPDATE_REFERENCES");
    return v && *v && std::string(v) != "0";
}

// Each output pixel the mean of a kReduction-square of the frame, made opaque.
eng::sdl::Image reduce(const eng::sdl::Image& full) {
    eng::sdl::Image out;
    out.width = full.width / kReduction;
    out.height = full.height / kReduction;
    out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 255);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            for (int ch = 0; ch < 3; ++ch) {
                unsigned sum = 0;
                for (int dy = 0; dy < kReduction; ++dy)
                    for (int dx = 0; dx < kReduction; ++dx)
                        sum += full.at(x * kReduction + dx, y * kReduction + dy)[ch];
                const unsigned mean = (sum + kReduction * kReduction / 2) / (kReduction * kReduction);
                out.rgba[(static_cast<size_t>(y) * out.width + x) * 4 + ch] =
                    static_cast<uint8_t>(std::min(255u, (mean + kLevelStep / 2) / kLevelStep * kLevelStep));
            }
    return out;
}

bool readPng(const std::string& path, eng::sdl::Image* out, std::string* error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        *error = image.message;
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    out->width = static_cast<int>(image.width);
    out->height = static_cast<int>(image.height);
    out->rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out->rgba.data(), 0, nullptr)) {
        *error = image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

// RGB, squeezed as far as zlib goes: the references live in the repository.
bool writePng(const eng::sdl::Image& img, const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = false;
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, f);
        png_set_IHDR(png, info, static_cast<png_uint_32>(img.width), static_cast<png_uint_32>(img.height), 8,
                     PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_set_compression_level(png, 9);
        png_set_filter(png, 0, PNG_ALL_FILTERS);
        png_write_info(png, info);
        std::vector<png_byte> row(static_cast<size_t>(img.width) * 3);
        for (int y = 0; y < img.height; ++y) {
            for (int x = 0; x < img.width; ++x)
                for (int ch = 0; ch < 3; ++ch) row[static_cast<size_t>(x) * 3 + ch] = img.at(x, y)[ch];
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0 && ok;
}

struct Shot {
    int level;
    eng::Size screen;
};

std::string shotName(int level, const char* moment, eng::Size screen) {
    return "level" + std::to_string(level) + "_" + moment + "_" + std::to_string(int(screen.width)) + "x" +
           std::to_string(int(screen.height));
}

class LevelLook : public ::testing::TestWithParam<Shot> {
protected:
    // Compares (or, when updating, writes) the frame on view with its reference.
    void check(fc::test::GameHarness& game, const std::string& name) {
        SCOPED_TRACE(name);
        eng::sdl::Image frame;
        ASSERT_TRUE(renderer_.renderFrame(game.director(), static_cast<int>(GetParam().screen.width),
                                          static_cast<int>(GetParam().screen.height), &frame));
        const eng::sdl::Image got = reduce(frame);
        const std::string reference = std::string(REFERENCE_DIR) + "/" + name + ".png";
        if (updating()) {
            ASSERT_TRUE(writePng(got, reference)) << reference;
            return;
        }
        eng::sdl::Image want;
        std::string error;
        ASSERT_TRUE(readPng(reference, &want, &error))
            << reference << ": " << error << " (FOOTCLINIC_UPDATE_REFERENCES=1 writes it)";
        ASSERT_EQ(got.width, want.width);
        ASSERT_EQ(got.height, want.height);
        int off = 0, worst = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < got.height; ++y)
            for (int x = 0; x < got.width; ++x) {
                const auto g = got.at(x, y), w = want.at(x, y);
                int d = 0;
                for (int ch = 0; ch < 3; ++ch) d = std::max(d, std::abs(int(g[ch]) - int(w[ch])));
                worst = std::max(worst, d);
                if (d > kTolerance && off++ == 0) {
                    firstX = x;
                    firstY = y;
                }
            }
        if (off == 0)
            return;
        const std::string actual = (std::filesystem::temp_directory_path() / (name + ".actual.png")).string();
        writePng(got, actual);
        ADD_FAILURE() << off << " of " << got.width * got.height << " pixels differ by more than "
                      << kTolerance << " (at most " << worst << "), the first at (" << firstX << ", "
                      << firstY << ")\n"
                      << "expected: " << reference << "\ngot:      " << actual;
    }

    eng::sdl::OffscreenRenderer renderer_{eng::sdl::OffscreenRenderer::Mode::Software};
};

TEST_P(LevelLook, FirstAndCompleteScreensMatchTheirReferences) {
    const int n = GetParam().level;
    fc::test::HarnessOptions o;
    o.screen = GetParam().screen;
    if (const UnlockKey open = GameState().levelUnlock(n, 1); open.flag)
        o.stored = {{open.key, 1}};
    fc::test::GameHarness game(o);

    // The demo line by line: the first screen once the level is in and its fade over, the
    // complete screen once the level-complete frame has come down.
    const std::string level = "Level_Screen_" + std::to_string(n);
    bool first = false, complete = false;
    std::istringstream lines(levelrig::demoScript("level" + std::to_string(n) + ".txt"));
    for (std::string line; std::getline(lines, line);) {
        if (line.find_first_not_of(" \t") == std::string::npos || line[line.find_first_not_of(" \t")] == '#')
            continue;
        game.script(line);
        if (line.rfind("wait", 0) != 0)
            continue;
        auto* layer = dynamic_cast<LevelLayer*>(game.layer());
        if (!layer || game.sceneClass() != level || game.fading())
            continue;
        if (!first) {
            first = true;
            check(game, shotName(n, "first", GetParam().screen));
        } else if (!complete && layer->currentStep == layer->completeStep() &&
                   layer->completeFrame->numberOfRunningActions() == 0) {
            complete = true;
            check(game, shotName(n, "complete", GetParam().screen));
        }
    }
    EXPECT_TRUE(first) << "the demo never showed " << level;
    EXPECT_TRUE(complete) << "the demo never showed " << level << " complete";
}

std::vector<Shot> everyLevelOnBothShapes() {
    std::vector<Shot> v;
    for (int level = 1; level <= 6; ++level)
        for (eng::Size s : {eng::Size{768, 1024}, eng::Size{1080, 1920}}) v.push_back({level, s});
    return v;
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelLook, ::testing::ValuesIn(everyLevelOnBothShapes()),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level) + "_" +
                                    std::to_string(int(info.param.screen.width)) + "x" +
                                    std::to_string(int(info.param.screen.height));
                         });

}  // namespace
