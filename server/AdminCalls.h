#pragma once

#include <nlohmann/json_fwd.hpp>

#include "server/AdminApi.h"

namespace Caramora::Server {

class SqlConnection;
struct Account;

// The operator's calls, in the shape of PlayFab's Admin API where it has them: players' accounts, bans,
// title data, and the audit log that every change writes to in the same transaction.
class AdminCalls {
public:
    explicit AdminCalls(ServerContext& context) : m_context(context) {}

    void Register(AdminApi& api);

private:
    nlohmann::json GetUserAccountInfo(const AdminCall& call);
    nlohmann::json BanUsers(const AdminCall& call);
    nlohmann::json RevokeAllBansForUser(const AdminCall& call);
    nlohmann::json GetUserBans(const AdminCall& call);
    nlohmann::json GetTitleData(const AdminCall& call);
    nlohmann::json SetTitleData(const AdminCall& call);
    nlohmann::json GetAuditLog(const AdminCall& call);

    // The account a request names by PlayFabId (or, for the lookup, by display name, custom or device id).
    Account Find(SqlConnection& db, const nlohmann::json& body, bool anyIdentifier);

    ServerContext& m_context;
};

}  // namespace Caramora::Server
