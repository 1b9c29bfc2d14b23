/*
 * Holds the save in memory as a map from key to encoded text. Setting, removing and clearing
 * change only this map; Save writes the whole of it through SaveFileGenerations, and Load or Adopt
 * replaces it whole. Load or Adopt should come before the first lookup, which otherwise logs an
 * error.
 */
#include "src/persistence/PlayerStorage.h"

#include <fmt/format.h>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/platform/SessionValue.h"
#include "src/persistence/SaveFileGenerations.h"

namespace Orlu {
namespace {

struct StorageState {
    std::map<std::string, std::string> m_storage;
    bool m_loadCalled = false;
};

StorageState& State() {
    static eng::SessionValue<StorageState> state;
    return state.Get();
}

SaveFileGenerations Files() {
    return SaveFileGenerations(eng::Runtime::Get().GetDataFolder(), PlayerStorage::kSaveFileName);
}

}  // namespace

bool PlayerStorage::HasKey(const std::string& key) {
    return State().m_storage.contains(key);
}

// An absent date is logged and not stored, so the key keeps whatever value it had before.
void PlayerStorage::Set(const std::string& key, const std::optional<eng::DateTime>& value) {
    if (!value) {
        eng::Log::Error(fmt::format("Set_Internal: {} has null arg", key));
        return;
    }
    StoreEncoded(key, Base64::Encode(SaveValue::Encode(value)));
}

void PlayerStorage::StoreEncoded(const std::string& key, std::string encoded) {
    State().m_storage.insert_or_assign(key, std::move(encoded));
}

// The pointer leads into the map itself: use it before the key is set again or removed, or the map
// is replaced. Null means the key is absent.
const std::string* PlayerStorage::Lookup(const std::string& key) {
    StorageState& state = State();
    if (!state.m_loadCalled) eng::Log::Error("PlayerStorage.Get called before playerstorage load");
    const auto it = state.m_storage.find(key);
    return it == state.m_storage.end() ? nullptr : &it->second;
}

void PlayerStorage::LogUnreadable(const std::string& key, const std::string& type) {
    eng::Log::Error(fmt::format("Get_Internal: {} does not hold a {}", key, type));
}

void PlayerStorage::LogNullStored(const std::string& key) {
    eng::Log::Error(fmt::format("Get_Internal: {} has null returned from storage", key));
}

bool PlayerStorage::Save() {
    return Files().Write(State().m_storage);
}

std::vector<SaveFileGenerations::Dropped> PlayerStorage::Load(const SaveFileGenerations::Check& check) {
    StorageState& state = State();
    state.m_loadCalled = true;
    auto loaded = Files().Load(check);
    // When no save file was usable the map stays as it was, yet the load counts as done, so later
    // lookups do not log an error.
    if (loaded.map) state.m_storage = std::move(*loaded.map);
    return std::move(loaded.dropped);
}

std::string PlayerStorage::EncodedText() {
    return SaveFileFormat::Encode(State().m_storage);
}

bool PlayerStorage::Adopt(SaveFileFormat::Map map, std::string_view reason) {
    StorageState& state = State();
    state.m_loadCalled = true;
    // The present files are set aside before Save writes the adopted map, so the progress being
    // replaced is dealt with first. The result tells whether that write succeeded; the map in
    // memory is replaced either way.
    Files().SetAside(reason);
    state.m_storage = std::move(map);
    return Save();
}

// Clears memory only; the files keep their contents until the next Save.
void PlayerStorage::DeleteAll() {
    State().m_storage.clear();
}

void PlayerStorage::Remove(const std::string& key) {
    State().m_storage.erase(key);
}

std::string PlayerStorage::GetSaveFilePath() {
    return eng::Runtime::Get().GetDataFolder().PathOf(kSaveFileName).string();
}

void PlayerStorage::SetAsideSaveFiles(std::string_view reason) {
    Files().SetAside(reason);
}

std::size_t PlayerStorage::Count() {
    return State().m_storage.size();
}

}  // namespace Orlu
