// The string tables: the same hand-edited text as both languages' table, through the check the
// game runs at start-up (reading, placeholders, braces).
#include "FuzzSupport.h"

#include "core/Strings.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

const std::string& Folder() {
    static const std::string folder = [] {
        std::string path = "/tmp/rg-fuzz-strings-" + std::to_string(::getpid());
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

void Write(const std::string& path, std::string_view text) {
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = rg::fuzz::AsText(data, size);
    for (rg::Language language : {rg::Language::Chinese, rg::Language::English}) {
        Write(Folder() + "/" + rg::Strings::FileName(language), text);
    }
    (void)rg::Strings::Check(Folder());
    return 0;
}
