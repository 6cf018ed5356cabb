/*
 * Decides whether a byte string is a well-formed PNG by walking its chunks, collecting the header
 * fields and compressed data, and comparing the inflated length with the one computed from the
 * header. The first problem found ends the check with a message in error. Width and height may
 * already be filled in by then, so callers must look at ok, which is set only at the very end.
 */
#include "support/png_check.h"

#include <zlib.h>

namespace fc::test {

namespace {

uint32_t be32(const std::string& b, size_t at) {
    // Most significant byte first: 00 00 01 00 gives 256. The uint8_t casts stop bytes above 127
    // from being sign-extended, and the caller must ensure four bytes exist at this offset.
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
           (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
}

// Bytes of the filtered image data: a filter byte plus the packed row, per row of each interlace pass.
uint64_t expectedRawSize(uint32_t w, uint32_t h, int bitsPerPixel, bool adam7) {
    auto rows = [&](uint64_t pw, uint64_t ph) -> uint64_t {
        if (pw == 0 || ph == 0)
            return 0;
        // Rows are padded to whole bytes: 10 pixels of 1 bit take 2 bytes, plus the filter byte
        // makes 3. An empty pass has no rows, hence no filter bytes either.
        return ph * (1 + (pw * bitsPerPixel + 7) / 8);
    };
    if (!adam7)
        return rows(w, h);
    static const int x0[7] = {0, 4, 0, 2, 0, 1, 0}, y0[7] = {0, 0, 4, 0, 2, 0, 1};
    static const int dx[7] = {8, 8, 4, 4, 2, 2, 1}, dy[7] = {8, 8, 8, 4, 4, 2, 2};
    uint64_t total = 0;
    // Counts the pixels at x0, x0 + dx and so on, rounding up. For a width of 5, pass 1 has (5 + 8
    // - 1 - 4) / 8 = 1 column; for a width of 4 it has none.
    for (int p = 0; p < 7; ++p)
        total += rows((w + dx[p] - 1 - x0[p]) / dx[p], (h + dy[p] - 1 - y0[p]) / dy[p]);
    return total;
}

}  // namespace

// Walks the chunks (CRCs included), then inflates the image data and checks its length and filters.
PngInfo inspectPng(const std::string& b) {
    PngInfo info;
    static const char sig[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    if (b.size() < 8 || b.compare(0, 8, std::string(sig, 8)) != 0) {
        info.error = "no PNG signature";
        return info;
    }
    size_t at = 8;
    bool sawIhdr = false, sawIend = false, sawPlte = false;
    int colorType = -1, bitDepth = 0;
    bool adam7 = false;
    std::string idat;
    while (at + 12 <= b.size() && !sawIend) {
        uint32_t len = be32(b, at);
        // Summed in 64 bits so that a huge length cannot wrap round. Passing this keeps the CRC
        // and data reads below within the string.
        if (at + 12 + uint64_t(len) > b.size()) {
            info.error = "chunk runs past the end of the file";
            return info;
        }
        std::string type = b.substr(at + 4, 4);
        // The CRC covers the type and the data but not the length field, hence the start at at + 4
        // and the 4 extra bytes.
        uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(b.data() + at + 4), len + 4);
        if (crc != be32(b, at + 8 + len)) {
            info.error = "bad CRC in chunk " + type;
            return info;
        }
        const size_t data = at + 8;
        if (!sawIhdr && type != "IHDR") {
            info.error = "first chunk is " + type + ", not IHDR";
            return info;
        }
        if (type == "IHDR") {
            if (len != 13) {
                info.error = "IHDR of length " + std::to_string(len);
                return info;
            }
            sawIhdr = true;
            info.width = be32(b, data);
            info.height = be32(b, data + 4);
            bitDepth = uint8_t(b[data + 8]);
            colorType = uint8_t(b[data + 9]);
            adam7 = uint8_t(b[data + 12]) == 1;
        } else if (type == "PLTE") {
            sawPlte = true;
        } else if (type == "IDAT") {
            // One zlib stream may be split across several IDAT chunks at any byte, so they are
            // joined before inflating.
            idat.append(b, data, len);
        } else if (type == "IEND") {
            sawIend = true;
        }
        at += 12 + len;
    }
    if (!sawIend) {
        info.error = "no IEND chunk";
        return info;
    }
    int channels = 0;
    switch (colorType) {
        case 0:
            channels = 1;
            break;
        case 2:
            channels = 3;
            break;
        case 3:
            channels = 1;
            break;
        case 4:
            channels = 2;
            break;
        case 6:
            channels = 4;
            break;
        default:
            info.error = "colour type " + std::to_string(colorType);
            return info;
    }
    if (colorType == 3 && !sawPlte) {
        info.error = "palette image without PLTE";
        return info;
    }
    if (info.width == 0 || info.height == 0) {
        info.error = "zero size";
        return info;
    }
    const uint64_t want = expectedRawSize(info.width, info.height, channels * bitDepth, adam7);
    std::string raw(want + 1, '\0');  // one spare byte shows data longer than the image
    uLongf got = raw.size();
    int rc = uncompress(reinterpret_cast<Bytef*>(raw.data()), &got,
                        reinterpret_cast<const Bytef*>(idat.data()), idat.size());
    // Z_BUF_ERROR is left to the length test: data that is too long fills the spare byte, so got
    // becomes want + 1 and is refused. The reported count therefore stops at want + 1.
    if ((rc != Z_OK && rc != Z_BUF_ERROR) || got != want) {
        info.error =
            "image data inflates to " + std::to_string(got) + " bytes, expected " + std::to_string(want);
        return info;
    }
    if (!adam7) {
        // Same row size as in expectedRawSize, so each multiple of stride is a filter byte; the
        // defined filter types are 0 to 4.
        const uint64_t stride = 1 + (uint64_t(info.width) * channels * bitDepth + 7) / 8;
        for (uint64_t row = 0; row < info.height; ++row)
            if (uint8_t(raw[row * stride]) > 4) {
                info.error = "bad filter type on row " + std::to_string(row);
                return info;
            }
    }
    info.ok = true;
    return info;
}

}  // namespace fc::test
