#pragma once

#include <nlohmann/json_fwd.hpp>

#include "server/AccountStore.h"
#include "server/ClientApi.h"
#include "server/DisplayNameRules.h"

namespace Caramora::Server {

// Login by Android device id or custom id, linking a custom id, account information, display name
// and avatar URL.
class AccountApi {
public:
    explicit AccountApi(ServerContext& context);

    void Register(ClientApi& api);

    static nlohmann::json TitleInfo(const Account& account);

private:
    nlohmann::json Login(const Call& call, const char* idField, const char* kind, const char* origination);
    nlohmann::json InfoPayload(SqlConnection& db, const Account& account, const nlohmann::json& parameters);
    nlohmann::json AccountInfo(SqlConnection& db, const Account& account, bool own);
    nlohmann::json GetAccountInfo(const Call& call);
    nlohmann::json LinkCustomId(const Call& call);
    nlohmann::json UpdateDisplayName(const Call& call);
    nlohmann::json UpdateAvatarUrl(const Call& call);

    ServerContext& m_context;
    DisplayNameRules m_nameRules;
};

}  // namespace Caramora::Server
