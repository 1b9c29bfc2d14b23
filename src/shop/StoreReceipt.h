#pragma once
// A store receipt as the store purchasing service hands it over: {"Store", "TransactionID", "Payload"};
// for Google Play the payload itself holds the purchase JSON and its signature.

#include <optional>
#include <string>

namespace Orlu {

class StoreReceipt {
public:
    struct Receipt {
        std::string Store;
        std::string TransactionID;
        std::string Payload;
    };
    struct SGooglePayload {
        std::string json;
        std::string signature;
        bool IsEmpty() const { return json.empty() || signature.empty(); }
    };

    static constexpr const char* kGooglePlay = "GooglePlay";
    static constexpr const char* kAppleAppStore = "AppleAppStore";

    StoreReceipt() = default;
    // Text that is not such an object leaves every field empty.
    explicit StoreReceipt(std::string receiptJson);

    // Absent unless the store is Google Play and the payload reads as {json, signature}.
    std::optional<SGooglePayload> GetGooglePayload() const;
    // The payload for Apple's store; empty for any other.
    std::string GetApplePayload() const;
    const std::string& GetStoreName() const { return m_Receipt.Store; }
    const std::string& TransactionID() const { return m_Receipt.TransactionID; }
    const std::string& ToString() const { return m_ReceiptJson; }

private:
    std::string m_ReceiptJson;
    Receipt m_Receipt;
};

}  // namespace Orlu
