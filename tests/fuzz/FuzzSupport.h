#pragma once
// Shared bits of the fuzz targets: the input as text, and a scratch file for readers that only
// take a path.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace rg::fuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// One file per process, rewritten for every input.
inline const std::string& WriteScratch(std::string_view text) {
    static const std::string path = "/tmp/rg-fuzz-" + std::to_string(::getpid()) + ".json";
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
    return path;
}

}  // namespace rg::fuzz
