/*
 * Finds the game's content: prefab builders in a map filled by RegisterPrefab, and text files
 * below one root folder. What is missing comes back as null, an empty list or an empty optional.
 */
#include "engine/platform/Resources.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace eng {
namespace fs = std::filesystem;

Resources::Resources(fs::path contentRoot) : m_root(std::move(contentRoot)) {}

fs::path Resources::DefaultContentRoot() {
    // An empty variable counts as unset; a set one is used without checking that the folder
    // exists.
    if (const char* env = std::getenv("CARAMORA_CONTENT_DIR"); env && *env) return env;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Two steps up from the binary: /opt/game/bin/app looks for /opt/game/content.
        const fs::path beside = exe.parent_path().parent_path() / "content";
        if (fs::is_directory(beside, ec)) return beside;
    }
    return CARAMORA_SOURCE_CONTENT_DIR;
}

void Resources::RegisterPrefab(const std::string& path, Prefab prefab) {
    m_prefabs[path] = std::move(prefab);
}

const Prefab* Resources::LoadPrefab(const std::string& path) const {
    const auto it = m_prefabs.find(path);
    // The pointer stays valid while other paths are registered, since map entries don't move.
    return it == m_prefabs.end() ? nullptr : &it->second;
}

std::vector<std::string> Resources::PrefabsIn(const std::string& folder) const {
    // The closing slash keeps "Buildings/Cars" from matching "Buildings/CarsOld/Van". An empty
    // folder lists the paths without any slash.
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    std::vector<std::string> paths;
    for (auto it = m_prefabs.lower_bound(prefix); it != m_prefabs.end() && it->first.starts_with(prefix);
         ++it)
        if (it->first.find('/', prefix.size()) == std::string::npos && it->first.size() > prefix.size())
            paths.push_back(it->first);
    return paths;
}

std::optional<std::string> Resources::LoadText(const std::string& path) const {
    if (path.empty() || path.find("..") != std::string::npos) return std::nullopt;
    // The first extension that exists wins, so a .json hides a .txt of the same name. The empty
    // one lets a caller give the full file name.
    for (const char* ext : {".json", ".txt", ".csv", ""}) {
        const fs::path file = m_root / (path + ext);
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) continue;
        std::ifstream in(file, std::ios::binary);
        if (!in) continue;
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    return std::nullopt;
}

}  // namespace eng
