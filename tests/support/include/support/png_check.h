// A full check of a PNG file without any PNG library: the chunk layout with every CRC, then the image
// data inflated to exactly the size its header implies, with valid row filters.
#pragma once

#include <cstdint>
#include <string>

namespace fc::test {

struct PngInfo {
    bool ok = false;
    std::string error;
    uint32_t width = 0, height = 0;
};

PngInfo inspectPng(const std::string& bytes);

}  // namespace fc::test
