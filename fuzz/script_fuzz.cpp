// The automation script parser on any bytes: a bad line's message stays short and printable.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "host/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<fc::Command> commands;
    fc::ScriptError error;
    if (fc::parseScript(text, &commands, &error))
        return 0;
    const std::string message = error.text();
    if (message.size() > 200 || error.line < 1)
        std::abort();
    for (char ch : message) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c >= 0x7f)
            std::abort();
    }
    return 0;
}
