#pragma once
// The game's door to the player's saved values. The app opens the key-value store for its data
// folder and attaches it for the run (`GamePrefs::Attachment prefs(store);` in main); game code
// then reads and writes through the static calls below, and tests attach a store of their own.
// With no store attached, reads give the default and writes are dropped with a warning, so a
// missing store never crashes the game.

#include "platform/KeyValueStore.h"

#include <string>
#include <string_view>

namespace rg {

class GamePrefs {
public:
    // Attaches a store for its lifetime; the one attached before comes back when it ends.
    class Attachment {
    public:
        explicit Attachment(platform::KeyValueStore& store);
        ~Attachment();
        Attachment(const Attachment&) = delete;
        Attachment& operator=(const Attachment&) = delete;

    private:
        platform::KeyValueStore* previous_;
    };

    // The attached store, or null.
    static platform::KeyValueStore* Store();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    // Writes the changes to disk now; false when that failed or no store is attached.
    static bool Flush();
};

}  // namespace rg
