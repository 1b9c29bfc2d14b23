#pragma once
// The desktop's store: the sandbox store that our backend serves (/sandbox/store/...). It lists the
// products with their titles and prices, "sells" one by asking the backend for a receipt signed the
// way Google Play signs them, and keeps every receipt it issued: restoring delivers them all again
// (consumables too, so that a test of the backend's once-only redemption needs no phone). A purchase
// answered pending is delivered again at the next start.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/HttpClient.h"
#include "engine/platform/StorePurchasing.h"

namespace eng {

class SandboxStore : public StorePurchasing, StoreController, StoreExtensionProvider {
public:
    struct Settings {
        std::string baseUrl;                       // the backend, no trailing slash
        std::function<std::string()> ticket;       // the buyer's session, sent as X-Authorization
        std::function<HttpClient&()> http;         // the runtime's client
        std::string packageName;                   // the application a receipt must be for
        std::filesystem::path receiptsFile;        // kept receipts; empty: kept for the run only
    };

    explicit SandboxStore(Settings settings);

    void Initialize(StoreListener& listener, std::vector<ProductDefinition> products) override;
    bool ValidateReceipt(const std::string& receipt) const override;
    const std::vector<Product>& Products() const override { return m_products; }
    void InitiatePurchase(const std::string& productId) override;
    void RestoreTransactions(std::function<void(bool)> done) override;

private:
    void OnProducts(const HttpResponse& response);
    void OnReceipt(const std::string& productId, const HttpResponse& response);
    void Deliver(Product& product);
    Product* Find(const std::string& id);
    void LoadKept();
    void SaveKept() const;

    Settings m_settings;
    StoreListener* m_listener = nullptr;
    std::vector<ProductDefinition> m_definitions;
    std::vector<Product> m_products;
    std::vector<std::pair<std::string, std::string>> m_kept;     // product id, receipt
    std::vector<std::pair<std::string, std::string>> m_pending;  // answered pending, delivered again
};

}  // namespace eng
