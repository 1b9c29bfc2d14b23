#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

#include "server/ClientApi.h"

namespace Caramora::Server {

// Catalog, store, inventory and virtual currency, and the virtual-currency purchase flow
// StartPurchase → PayForPurchase → ConfirmPurchase.
class EconomyApi {
public:
    explicit EconomyApi(ServerContext& context) : m_context(context) {}

    void Register(ClientApi& api);

    // The catalog a request names, or the primary one ("Catalog", else the first) when it names none.
    static std::string CatalogName(const ServerConfig& config, const std::optional<std::string>& asked);

private:
    nlohmann::json GetCatalogItems(const Call& call);
    nlohmann::json GetStoreItems(const Call& call);
    nlohmann::json GetUserInventory(const Call& call);
    nlohmann::json StartPurchase(const Call& call);
    nlohmann::json CartItem(const std::string& catalog, const nlohmann::json* store,
                            const std::string& itemId) const;
    nlohmann::json PayForPurchase(const Call& call);
    nlohmann::json ConfirmPurchase(const Call& call);
    nlohmann::json AddUserVirtualCurrency(const Call& call);

    ServerContext& m_context;
};

}  // namespace Caramora::Server
