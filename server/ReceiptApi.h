#pragma once

#include <nlohmann/json_fwd.hpp>

#include "server/ClientApi.h"

namespace Caramora::Server {

// ValidateGooglePlayPurchase: checks a Google Play receipt's signature with the configured public key and
// grants the bought catalog item once per receipt.
class ReceiptApi {
public:
    explicit ReceiptApi(ServerContext& context) : m_context(context) {}

    void Register(ClientApi& api);

private:
    nlohmann::json Validate(const Call& call);
    static nlohmann::json ReadPurchase(const std::string& receiptJson);

    ServerContext& m_context;
};

}  // namespace Caramora::Server
