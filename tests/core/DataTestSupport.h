/*
 * Gives a data test a private folder that it can fill, damage and read back while the shipped data
 * stays untouched. A test usually copies the shipped files in first and then overwrites single
 * ones with broken text. The folder and its contents go away with the object.
 */
#pragma once
// Fixtures for the designer data tests: a temporary folder with file helpers, and the shipped
// data folder.

#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace rg::testing {

class TempDataFolder {
public:
    TempDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "rg-data-XXXXXX").string();
        // mkdtemp replaces the six X characters inside the string itself, so the folder name is
        // taken from the pattern only after the call.
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        folder_ = pattern;
    }
    ~TempDataFolder() {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::string& Path() const { return folder_; }
    std::string File(const std::string& name) const { return folder_ + "/" + name; }

    void Write(const std::string& name, const std::string& text) const {
        // Binary mode keeps the bytes as given.
        std::ofstream out(File(name), std::ios::binary);
        out << text;
    }
    std::string Read(const std::string& name) const { return ReadFile(File(name)); }

    // Copies every file of the shipped data folder here.
    void CopyShippedData() const {
        std::filesystem::copy(ShippedDataFolder(), folder_, std::filesystem::copy_options::recursive |
                                                            std::filesystem::copy_options::overwrite_existing);
    }

    static std::string ShippedDataFolder() { return platform::AssetDir() + "/data"; }

    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::string folder_;
};

}  // namespace rg::testing
