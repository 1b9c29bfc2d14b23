#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

#include "server/ClientApi.h"

namespace Caramora::Server {

// A stand-in for Google Play on desktops: lists the catalog's real-money products and "sells" them by
// issuing receipts signed like Google Play's (SHA1withRSA over the purchase JSON) with the server's own
// sandbox key, wrapped the way the game's store service hands receipts over.
class SandboxStore {
public:
    SandboxStore(ServerContext& context, const ClientApi& api) : m_context(context), m_api(api) {}

    // GET /sandbox/store/products
    HttpReply Products() const;
    // POST /sandbox/store/purchase {"ProductId"}; needs the buyer's session ticket.
    HttpReply Purchase(const std::string& body, const std::string& ticket) const;

private:
    nlohmann::json Receipt(const nlohmann::json& item) const;
    static nlohmann::json Product(const nlohmann::json& item, const std::string& currency);

    ServerContext& m_context;
    const ClientApi& m_api;
};

}  // namespace Caramora::Server
