// Reading whole files that came from outside (saves, particle descriptions): regular files of a
// bounded size only, so a FIFO, a device or a runaway file can neither hang nor exhaust memory.
#pragma once

#include <cstddef>
#include <string>

namespace eng {

enum class FileRead { Ok, Missing, Failed };

// The whole file into *text. Missing when it (or a folder on its way) does not exist; Failed with a
// short reason in *error when it is a folder, not a regular file, larger than maxBytes or unreadable.
FileRead readRegularFile(const std::string& path, size_t maxBytes, std::string* text, std::string* error);

}  // namespace eng
