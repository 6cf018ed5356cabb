// Image headers are read from regular files only: a FIFO or a device named as an image is refused
// at once instead of blocking the first frame.
#include "engine/texture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core_fixture.h"

namespace {

TEST(TextureHeader, OnlyRegularFilesAreLookedAt) {
    const std::string dir = testing::TempDir() + "texture-fifo-" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    const std::string fifo = dir + "/pipe.png";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    eng::Size size;
    EXPECT_FALSE(eng::readPngSize(fifo, &size));  // would wait for a writer forever
    EXPECT_FALSE(eng::readPngSize("/dev/zero", &size));
    EXPECT_FALSE(eng::readPngSize(dir, &size));

    coretest::LogLines log;
    eng::TextureCache cache;
    cache.setAssetRoot(dir);
    EXPECT_FALSE(cache.get("pipe.png")->valid);
    EXPECT_EQ(log.count("pipe.png"), 1) << log.all();
    std::filesystem::remove_all(dir);
}

// The page packs its art as WebP under the PNG names: the size comes from either header, and a
// cut-off or foreign file is refused as a bad PNG is.
TEST(TextureHeader, SizesComeFromPngAndWebpHeaders) {
    const std::string dir = testing::TempDir() + "texture-webp-" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(coretest::kCoreData + "/box_40x20.webp", dir + "/box.png");
    std::string head(20, '\0');
    {
        std::ifstream in(coretest::kCoreData + "/box_40x20.webp", std::ios::binary);
        in.read(head.data(), 20);
    }
    std::ofstream(dir + "/cut.png", std::ios::binary) << head;
    const struct {
        std::string file;
        bool image;
        bool png;
    } cases[] = {
        {coretest::kCoreData + "/box_40x20.png", true, true},
        {coretest::kCoreData + "/box_40x20.webp", true, false},        // lossless
        {coretest::kCoreData + "/box_40x20_lossy.webp", true, false},  // lossy
        {dir + "/cut.png", false, false},
        {coretest::kCoreData + "/not_a_png.png", false, false},
    };
    for (const auto& c : cases) {
        eng::Size size;
        EXPECT_EQ(eng::readImageSize(c.file, &size), c.image) << c.file;
        if (c.image) {
            EXPECT_EQ(size, eng::Size(40, 20)) << c.file;
        }
        EXPECT_EQ(eng::readPngSize(c.file, nullptr), c.png) << c.file;
    }

    eng::TextureCache cache;
    cache.setAssetRoot(dir);
    const eng::Texture* box = cache.get("box.png");
    EXPECT_TRUE(box->valid);
    EXPECT_EQ(box->size, eng::Size(40, 20));
    coretest::LogLines log;
    EXPECT_FALSE(cache.get("cut.png")->valid);
    EXPECT_EQ(log.count("cut.png"), 1) << log.all();
    std::filesystem::remove_all(dir);
}

}  // namespace
