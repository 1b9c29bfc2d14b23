#pragma once
// The save file on disk and its previous generation. A save moves the current file to the backup
// name and writes the new one atomically, so a crash at any moment leaves a good file under one of
// the two names. A file that does not decode, or that the caller's check refuses, is logged with its
// path and renamed aside (never overwritten or deleted); loading then falls back to the backup.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    // Why a decoded map cannot be used (the set-aside name's reason); absent when it can. It may lift
    // an accepted map to the current meaning (a migration).
    using Check = std::function<std::optional<std::string>(SaveFileFormat::Map&)>;
    struct Dropped {
        std::string reason;
        std::string keptAs;  // the path the file was moved to
    };
    struct Loaded {
        std::optional<SaveFileFormat::Map> map;  // the newest generation that decodes and passes the check
        std::vector<Dropped> dropped;            // the generations set aside on the way
    };
    Loaded Load(const Check& check = {}) const;
    bool Write(const SaveFileFormat::Map& map) const;
    // Renames both generations aside under "<name>.<reason>-<UTC time>" (reason: why they were dropped).
    void SetAside(std::string_view reason) const;

private:
    std::optional<SaveFileFormat::Map> LoadGeneration(const std::string& name, const Check& check,
                                                      std::vector<Dropped>& dropped) const;
    std::string SetAside(const std::string& name, std::string_view reason) const;

    const eng::DataFolder& m_folder;
    std::string m_fileName;
};

}  // namespace Orlu
