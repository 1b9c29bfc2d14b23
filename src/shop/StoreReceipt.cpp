/*
 * Splits a receipt into its fields once, on construction, and keeps the raw text beside them. The
 * Google payload is JSON held inside a string, so it is parsed separately on each request.
 */
#include "src/shop/StoreReceipt.h"

#include <nlohmann/json.hpp>

namespace Orlu {
namespace {

// A missing key and a value that is not text both read as an empty string.
std::string TextOf(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

StoreReceipt::StoreReceipt(std::string receiptJson) : m_ReceiptJson(std::move(receiptJson)) {
    // The last argument turns parse exceptions off: malformed text gives a discarded value, which
    // fails the object test below.
    const auto parsed = nlohmann::json::parse(m_ReceiptJson, nullptr, false);
    if (!parsed.is_object()) return;
    m_Receipt = {TextOf(parsed, "Store"), TextOf(parsed, "TransactionID"), TextOf(parsed, "Payload")};
}

std::optional<StoreReceipt::SGooglePayload> StoreReceipt::GetGooglePayload() const {
    if (m_Receipt.Store != kGooglePlay) return std::nullopt;
    const auto payload = nlohmann::json::parse(m_Receipt.Payload, nullptr, false);
    if (!payload.is_object()) return std::nullopt;
    // A payload object lacking either key still gives a result, with that field empty, so callers
    // should also test IsEmpty.
    return SGooglePayload{TextOf(payload, "json"), TextOf(payload, "signature")};
}

std::string StoreReceipt::GetApplePayload() const {
    return m_Receipt.Store == kAppleAppStore ? m_Receipt.Payload : std::string();
}

}  // namespace Orlu
