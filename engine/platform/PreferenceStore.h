#pragma once
// The per-device key/value preferences (ints, floats, texts), kept as one small JSON file in the
// data folder and written on Save() and when the application pauses or quits.

#include <map>
#include <string>
#include <variant>

namespace eng {

class DataFolder;

class PreferenceStore {
public:
    static constexpr const char* kFileName = "preferences.json";

    explicit PreferenceStore(const DataFolder* folder);

    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const { return m_values.count(key) != 0; }
    void DeleteKey(const std::string& key);
    void DeleteAll();
    void Save();

private:
    using Value = std::variant<int, float, std::string>;
    void Load();
    template <class T>
    T Get(const std::string& key, const T& fallback) const;
    void Set(const std::string& key, Value value);

    const DataFolder* m_folder;
    std::map<std::string, Value> m_values;
    bool m_dirty = false;
};

}  // namespace eng
