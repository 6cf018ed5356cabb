// Image headers are read from regular files only: a FIFO or a device named as an image is refused
// at once instead of blocking the first frame.
#include "engine/texture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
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

}  // namespace
