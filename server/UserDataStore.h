#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "server/SqlConnection.h"

namespace Caramora::Server {

// The title's and the publisher's key/value data of each player, with PlayFab's per-player data version.
class UserDataStore {
public:
    enum class Scope : int { kUser = 0, kPublisher = 1 };

    struct Record {
        std::string value;
        std::string permission;
        int64_t updatedMs = 0;
    };

    UserDataStore(SqlConnection& db, Scope scope) : m_db(db), m_scope(static_cast<int>(scope)) {}

    // All records, or those of `keys` when given; only "Public" ones when `publicOnly`.
    std::map<std::string, Record> Get(int64_t accountId, const std::vector<std::string>& keys,
                                      bool publicOnly);
    int64_t Version(int64_t accountId);
    // Writes the present values, removes the absent ones, and returns the new data version.
    int64_t Update(int64_t accountId, const std::map<std::string, std::optional<std::string>>& changes,
                   const std::string& permission, int64_t nowMs);

private:
    SqlConnection& m_db;
    int m_scope;
};

}  // namespace Caramora::Server
