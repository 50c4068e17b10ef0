#pragma once
// Fixtures for the game core tests: a saved-values store in a fresh temporary folder attached as
// the game's store, and a scoped time zone.

#include "core/GamePrefs.h"

#include "platform/KeyValueStore.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace rg::testing {

class TempPrefs {
public:
    TempPrefs() {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "rg-core-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        folder_ = pattern;
        auto opened = platform::KeyValueStore::Open(folder_);
        if (!opened.store) ADD_FAILURE() << opened.error;
        store_ = std::move(opened.store);
        attachment_.emplace(*store_);
    }
    ~TempPrefs() {
        attachment_.reset();
        store_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    TempPrefs(const TempPrefs&) = delete;
    TempPrefs& operator=(const TempPrefs&) = delete;

    platform::KeyValueStore& store() { return *store_; }

private:
    std::string folder_;
    std::unique_ptr<platform::KeyValueStore> store_;
    std::optional<GamePrefs::Attachment> attachment_;
};

// Sets TZ for its lifetime ("ICT-7" is UTC+7 all year; POSIX rules need no zone files).
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz) {
        if (const char* old = ::getenv("TZ")) previous_ = old;
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    ~ScopedTimeZone() {
        if (previous_) {
            ::setenv("TZ", previous_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> previous_;
};

}  // namespace rg::testing
