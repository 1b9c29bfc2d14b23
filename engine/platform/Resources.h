#pragma once
// What ships with the game: prefabs (builder functions registered by path) and text assets read
// from the content folder. A missing resource reads as absent.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class Object;

// Fills a freshly created root object with its children and components.
using Prefab = std::function<void(Object& root)>;

class Resources {
public:
    explicit Resources(std::filesystem::path contentRoot);
    // CARAMORA_CONTENT_DIR, else content/ beside the binary's folder, else the source tree's.
    static std::filesystem::path DefaultContentRoot();

    const std::filesystem::path& ContentRoot() const { return m_root; }
    void RegisterPrefab(const std::string& path, Prefab prefab);
    const Prefab* LoadPrefab(const std::string& path) const;
    // The paths of the prefabs directly inside `folder` ("Buildings/Cars" lists "Buildings/Cars/Van" but
    // not "Buildings/Cars/Old/Van"), in path order.
    std::vector<std::string> PrefabsIn(const std::string& folder) const;
    // A text asset by path without extension ("JsonData/Contracts" reads JsonData/Contracts.json).
    std::optional<std::string> LoadText(const std::string& path) const;

private:
    std::filesystem::path m_root;
    std::map<std::string, Prefab> m_prefabs;
};

}  // namespace eng
