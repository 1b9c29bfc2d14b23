#pragma once
// The save file on disk and its previous generation. A save moves the current file to the backup
// name and writes the new one atomically, so a crash at any moment leaves a good file under one of
// the two names. A file that does not decode is logged with its path and renamed aside (never
// overwritten or deleted); loading then falls back to the backup.

#include <optional>
#include <string>
#include <string_view>

#include "src/persistence/SaveFileFormat.h"

namespace eng {
class DataFolder;
}

namespace Orlu {

class SaveFileGenerations {
public:
    static constexpr std::string_view kBackupSuffix = ".bak";

    SaveFileGenerations(const eng::DataFolder& folder, std::string fileName);

    std::string BackupName() const { return m_fileName + std::string(kBackupSuffix); }
    // The newest generation that decodes; absent when neither file exists or decodes.
    std::optional<SaveFileFormat::Map> Load() const;
    bool Write(const SaveFileFormat::Map& map) const;
    // Renames both generations aside under "<name>.<reason>-<UTC time>" (reason: why they were dropped).
    void SetAside(std::string_view reason) const;

private:
    std::optional<SaveFileFormat::Map> LoadGeneration(const std::string& name) const;
    void SetAside(const std::string& name, std::string_view reason) const;

    const eng::DataFolder& m_folder;
    std::string m_fileName;
};

}  // namespace Orlu
