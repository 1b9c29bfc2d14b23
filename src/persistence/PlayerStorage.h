#pragma once
// The game's one save store: a class-wide map from key to a typed value, kept in memory and written
// to one file in the data folder. A value is serialised when it is set (later changes to the
// original are not seen) and read back as a fresh copy, only as the type it was written as.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/TypeName.h"
#include "engine/platform/DateTime.h"
#include "src/persistence/Base64.h"
#include "src/persistence/SaveCodec.h"
#include "src/persistence/SaveFileGenerations.h"

namespace Orlu {

class PlayerStorage {
public:
    static constexpr const char* kSaveFileName = "playerdataV2.bin";

    static bool HasKey(const std::string& key);

    template <class T>
    static void Set(const std::string& key, const T& value) {
        StoreEncoded(key, Base64::Encode(SaveValue::Encode(value)));
    }
    // An absent date-time is refused, as an absent object is.
    static void Set(const std::string& key, const std::optional<eng::DateTime>& value);

    // `value` := the stored T, or `def_value` when the key is absent or holds something else.
    template <class T>
    static void Get(const std::string& key, T& value, const T& def_value) {
        const std::string* stored = Lookup(key);
        if (!stored) {
            value = def_value;
            return;
        }
        if (!DecodeStored(*stored, value)) {
            LogUnreadable(key, eng::TypeName<T>());
            value = def_value;
        } else if constexpr (std::is_same_v<T, std::optional<eng::DateTime>>) {
            if (!value) LogNullStored(key);
        }
    }

    // `value` := the T held by one stored (encoded) entry; false when it holds something else.
    template <class T>
    static bool DecodeStored(const std::string& stored, T& value) {
        const auto bytes = Base64::Decode(stored);
        return bytes && SaveValue::Decode(*bytes, value);
    }

    // Writes the whole map to the save file; false when the file could not be written.
    static bool Save();
    // Replaces the map with the save file's (or its backup's), if there is one that decodes and that
    // `check` accepts; returns the files set aside on the way.
    static std::vector<SaveFileGenerations::Dropped> Load(const SaveFileGenerations::Check& check = {});
    // The save file's text for the map as it stands (what Save() writes).
    static std::string EncodedText();
    // Takes `map` (already checked and lifted to the current version) as the store, setting the save
    // files there were aside under `reason`, and writes it; false when the write failed.
    static bool Adopt(SaveFileFormat::Map map, std::string_view reason);
    static void DeleteAll();
    static void Remove(const std::string& key);
    static std::string GetSaveFilePath();
    // Renames the save file and its backup aside, keeping them, before the store starts afresh.
    static void SetAsideSaveFiles(std::string_view reason);
    static std::size_t Count();

private:
    static void StoreEncoded(const std::string& key, std::string encoded);
    // Logs the early-read error; absent when the key is not stored.
    static const std::string* Lookup(const std::string& key);
    static void LogUnreadable(const std::string& key, const std::string& type);
    static void LogNullStored(const std::string& key);
};

}  // namespace Orlu
