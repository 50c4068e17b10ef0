/*
 * Routes reads and writes of saved values through one process-wide store pointer, which an
 * Attachment sets and later puts back. Each call checks the pointer first, so game code can run
 * before a store is attached.
 */
#include "core/GamePrefs.h"

#include "platform/Log.h"

namespace rg {
namespace {

platform::KeyValueStore* gStore = nullptr;

void WarnDropped(std::string_view key) {
    platform::Log::Warningf("No saved-values store is attached; the value of '{}' is not saved", key);
}

}  // namespace

// Attachments must end in the reverse order of their creation, since each restores the pointer it
// found. The store has to outlive its attachment.
GamePrefs::Attachment::Attachment(platform::KeyValueStore& store) : previous_(gStore) {
    gStore = &store;
}

GamePrefs::Attachment::~Attachment() { gStore = previous_; }

platform::KeyValueStore* GamePrefs::Store() { return gStore; }

int GamePrefs::GetInt(std::string_view key, int defaultValue) {
    return gStore ? gStore->GetInt(key, defaultValue) : defaultValue;
}

void GamePrefs::SetInt(std::string_view key, int value) {
    if (!gStore) return WarnDropped(key);
    gStore->SetInt(key, value);
}

std::string GamePrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return gStore ? gStore->GetString(key, defaultValue) : std::string(defaultValue);
}

void GamePrefs::SetString(std::string_view key, std::string_view value) {
    if (!gStore) return WarnDropped(key);
    gStore->SetString(key, value);
}

bool GamePrefs::HasKey(std::string_view key) { return gStore && gStore->HasKey(key); }

bool GamePrefs::Flush() { return gStore && gStore->Flush(); }

}  // namespace rg
