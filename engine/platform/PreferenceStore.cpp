/*
 * Keeps typed preferences in a map in memory, backed by one JSON file. The constructor loads the
 * file, getters and setters work on the map alone, and Save writes it back when the dirty flag is
 * set.
 */
#include "engine/platform/PreferenceStore.h"

#include <nlohmann/json.hpp>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"

namespace eng {

// A null folder gives a store that lives in memory only, as Load and Save then return at once.
// Otherwise the folder must outlive the store, which keeps the bare pointer.
PreferenceStore::PreferenceStore(const DataFolder* folder) : m_folder(folder) {
    Load();
}

void PreferenceStore::Load() {
    if (!m_folder) return;
    const auto text = m_folder->Read(kFileName);
    if (!text) return;
    // With exceptions turned off, broken text gives a discarded value, which is not an object and
    // so takes the warning path.
    const auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object()) {
        Log::Warning(std::string("Ignoring unreadable preferences file ") + kFileName);
        return;
    }
    // Each value is stored as {"i": n}, {"f": x} or {"s": text} so the type survives the round trip.
    for (const auto& [key, v] : doc.items()) {
        // An entry of no known shape is skipped, and the next file written leaves it out.
        if (v.contains("i") && v["i"].is_number_integer())
            m_values[key] = v["i"].get<int>();
        else if (v.contains("f") && v["f"].is_number())
            m_values[key] = v["f"].get<float>();
        else if (v.contains("s") && v["s"].is_string())
            m_values[key] = v["s"].get<std::string>();
    }
}

template <class T>
T PreferenceStore::Get(const std::string& key, const T& fallback) const {
    const auto it = m_values.find(key);
    if (it == m_values.end()) return fallback;
    // No conversion between types: after SetInt("a", 1), GetFloat("a", 5) returns the fallback 5.
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return fallback;
}

int PreferenceStore::GetInt(const std::string& key, int fallback) const {
    return Get(key, fallback);
}
float PreferenceStore::GetFloat(const std::string& key, float fallback) const {
    return Get(key, fallback);
}
std::string PreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
    return Get(key, fallback);
}

void PreferenceStore::Set(const std::string& key, Value value) {
    m_values[key] = std::move(value);
    m_dirty = true;
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    Set(key, value);
}
void PreferenceStore::SetFloat(const std::string& key, float value) {
    Set(key, value);
}
void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

void PreferenceStore::DeleteKey(const std::string& key) {
    // Erasing an absent key removes nothing and so doesn't cause a write.
    m_dirty |= m_values.erase(key) != 0;
}

void PreferenceStore::DeleteAll() {
    m_dirty |= !m_values.empty();
    m_values.clear();
}

void PreferenceStore::Save() {
    if (!m_folder || !m_dirty) return;
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : m_values) {
        if (const int* i = std::get_if<int>(&value))
            doc[key] = {{"i", *i}};
        else if (const float* f = std::get_if<float>(&value))
            doc[key] = {{"f", *f}};
        else
            doc[key] = {{"s", std::get<std::string>(value)}};
    }
    // A failed write leaves the flag set, so the next Save tries again.
    if (m_folder->WriteAtomic(kFileName, doc.dump(2), true)) m_dirty = false;
}

}  // namespace eng
