#pragma once
// The designers' data check behind "caramora --check-data": loads every table as the game would and
// reports, table by table, what must be fixed before the data can ship.

#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace Caramora {

class DataManager;

class DataCheck {
public:
    // What the backend's catalog says of the tables (content folder, override folder): every product
    // and theme without a catalog item, and every item without one. Supplied by whoever knows the
    // backend; absent, the catalog is not checked.
    using CatalogCheck = std::function<std::vector<std::string>(const std::filesystem::path& contentDir,
                                                                const std::filesystem::path& overrides)>;

    // `dataDir` empty: the built-in tables alone; otherwise its JsonData/ overrides apply as in the
    // game. Returns the process exit code: 0 when nothing needs fixing, 1 otherwise.
    static int Run(const std::filesystem::path& contentDir, const std::filesystem::path& dataDir,
                   std::ostream& out, const CatalogCheck& catalog = {});

    // Every game variable the game's code reads.
    static const std::vector<std::string_view>& RequiredGameVars();

private:
    using Problems = std::map<std::string, std::vector<std::string>>;

    static void CheckGameVars(const DataManager& data, Problems& problems);
    static void CheckLootTables(DataManager& data, Problems& problems);
    static void CheckReferences(DataManager& data, Problems& problems);
    static void CheckQuests(DataManager& data, Problems& problems);
    static void CheckRequiredRecords(DataManager& data, Problems& problems);
    static void CheckAccidents(DataManager& data, Problems& problems);
    static int Report(const Problems& problems, std::ostream& out);
};

}  // namespace Caramora
