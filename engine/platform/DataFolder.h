#pragma once
// The writable per-install folder (saves, preferences, logs). All file access of the game goes
// through here; names are relative and may not climb out of the folder.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class DataFolder {
public:
    explicit DataFolder(std::filesystem::path root);
    // $XDG_DATA_HOME/caramora, or ~/.local/share/caramora.
    static std::filesystem::path DefaultRoot();

    const std::filesystem::path& Root() const { return m_root; }
    // Absolute path of a relative name; empty when the name is absolute or climbs out with "..".
    std::filesystem::path PathOf(const std::string& name) const;

    bool Exists(const std::string& name) const;
    std::optional<std::string> Read(const std::string& name) const;
    // Temporary file in the same folder, flushed, renamed over the old one, folder flushed: a crash
    // leaves either the old or the new content, never a torn file.
    // `ownerOnly` files (they hold the device's identifier) are readable by their owner alone.
    bool WriteAtomic(const std::string& name, const std::string& bytes, bool ownerOnly = false) const;
    bool Rename(const std::string& from, const std::string& to) const;
    bool Remove(const std::string& name) const;
    std::vector<std::string> List() const;

private:
    std::filesystem::path m_root;
};

}  // namespace eng
