/*
 * Keeps two generations of a save under a main and a backup name. Load tries the main file and
 * then the backup, both through LoadGeneration, which renames a rejected file aside and records it
 * in the dropped list. Write moves the main file to the backup name before putting the new text in
 * place. The folder is held by reference, so it must outlive this object.
 */
#include "src/persistence/SaveFileGenerations.h"

#include <fmt/format.h>

#include "engine/core/Runtime.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"

namespace Orlu {

SaveFileGenerations::SaveFileGenerations(const eng::DataFolder& folder, std::string fileName)
    : m_folder(folder), m_fileName(std::move(fileName)) {}

SaveFileGenerations::Loaded SaveFileGenerations::Load(const Check& check) const {
    Loaded loaded;
    loaded.map = LoadGeneration(m_fileName, check, loaded.dropped);
    // The backup is tried both when the main file is absent and when it was rejected.
    if (loaded.map || !m_folder.Exists(BackupName())) return loaded;
    loaded.map = LoadGeneration(BackupName(), check, loaded.dropped);
    if (loaded.map)
        eng::Log::Warning("Loaded the previous save generation " + m_folder.PathOf(BackupName()).string());
    return loaded;
}

std::optional<SaveFileFormat::Map> SaveFileGenerations::LoadGeneration(const std::string& name,
                                                                       const Check& check,
                                                                       std::vector<Dropped>& dropped) const {
    // A missing file is not a dropped one: no map and an empty dropped list mean that neither
    // generation was found.
    if (!m_folder.Exists(name)) return std::nullopt;
    const auto text = m_folder.Read(name);
    SaveFileFormat::Map map;
    // A file that exists but yields no text counts as damaged.
    const auto status = text ? SaveFileFormat::Decode(*text, map) : SaveFileFormat::Status::Damaged;
    std::optional<std::string> refused;
    if (status == SaveFileFormat::Status::Ok) {
        // The check may alter the map, and the altered map is what gets returned; the file itself
        // is not rewritten here.
        refused = check ? check(map) : std::nullopt;
        if (!refused) return map;
    } else {
        const bool damaged = status == SaveFileFormat::Status::Damaged;
        eng::Log::Error(fmt::format("Save file {} {}", m_folder.PathOf(name).string(),
                                    damaged ? "is damaged" : "has a format this version cannot read"));
        refused = damaged ? "damaged" : "unreadable";
    }
    dropped.push_back({*refused, SetAside(name, *refused)});
    return std::nullopt;
}

bool SaveFileGenerations::Write(const SaveFileFormat::Map& map) const {
    // Encoding comes before any rename, so the files stay as they are until the new text is ready.
    // After a load fell back to the backup, the rejected main file has normally been moved away,
    // so the rename is skipped and the good backup survives this write.
    const std::string text = SaveFileFormat::Encode(map);
    // The rename keeps the last good file as the backup; until the new file is in place the backup
    // is what a load finds.
    if (m_folder.Exists(m_fileName) && !m_folder.Rename(m_fileName, BackupName()))
        eng::Log::Warning("Cannot keep the previous save generation of " +
                          m_folder.PathOf(m_fileName).string());
    // Runs even when the rename failed; the result reports only whether the new file was written.
    return m_folder.WriteAtomic(m_fileName, text);
}

void SaveFileGenerations::SetAside(std::string_view reason) const {
    for (const std::string& name : {m_fileName, BackupName()})
        if (m_folder.Exists(name)) SetAside(name, reason);
}

std::string SaveFileGenerations::SetAside(const std::string& name, std::string_view reason) const {
    const eng::DateTime now = eng::Runtime::Get().GetClock().UtcNow();
    const std::string stem = fmt::format("{}.{}-{:04}{:02}{:02}T{:02}{:02}{:02}Z", name, reason, now.Year(),
                                         now.Month(), now.Day(), now.Hour(), now.Minute(), now.Second());
    std::string aside = stem;
    // Two drops within the same second would share a stem, so later ones get -2, -3 and so on
    // until a free name is found.
    for (int n = 2; m_folder.Exists(aside); ++n) aside = fmt::format("{}-{}", stem, n);
    if (!m_folder.Rename(name, aside)) {
        eng::Log::Error("Cannot move the dropped save file " + m_folder.PathOf(name).string() + " aside");
        // The file did not move, so its original path is what the caller gets as the place it is
        // kept.
        return m_folder.PathOf(name).string();
    }
    eng::Log::Warning("Kept the dropped save file as " + m_folder.PathOf(aside).string());
    return m_folder.PathOf(aside).string();
}

}  // namespace Orlu
