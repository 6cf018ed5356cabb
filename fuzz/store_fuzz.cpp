// The save file reader on any bytes: it never fails, keeps only keys that could be saved again, and
// what it keeps reads back the same once written.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, int> values;
    std::vector<std::string> problems;
    const bool clean = eng::Store::parse(text, &values, &problems);
    if (clean != problems.empty())
        std::abort();
    std::string saved;
    for (const auto& [key, value] : values) {
        if (!eng::Store::isValidKey(key))
            std::abort();
        saved += key + "=" + std::to_string(value) + "\n";
    }
    std::map<std::string, int> again;
    if (!eng::Store::parse(saved, &again) || again != values)
        std::abort();
    return 0;
}
