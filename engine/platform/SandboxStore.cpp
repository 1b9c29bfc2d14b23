/*
 * Acts as an app store on top of an HTTP backend and reports outcomes to a listener. Initialize
 * must come first: its answer builds the product list in which purchases and restores look up
 * their products. Receipts are kept in memory and, when a file is set, on disk, where the
 * constructor finds them again for RestoreTransactions. A purchase the listener answers with
 * Pending is queued and delivered again after the next successful product answer. The HTTP
 * callbacks hold a bare `this`, so the store must outlive any callback still to come.
 */
#include "engine/platform/SandboxStore.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"

namespace eng {
namespace {

using nlohmann::json;

constexpr double kTimeoutSeconds = 15;
constexpr size_t kMaxKeptBytes = 1 << 20;

// The backend's envelope {code, status, data}: the data of a 200 answer, or null.
json DataOf(const HttpResponse& response) {
    // Null stands for each kind of failure, be it a failed request, another status, a body that is
    // not JSON or data that is not an object, so callers need just one test.
    if (response.Failed() || response.status != 200) return nullptr;
    const json body = json::parse(response.body, nullptr, false);
    return body.is_object() && body.contains("data") && body["data"].is_object() ? body["data"] : json();
}

std::string TextOf(const json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

SandboxStore::SandboxStore(Settings settings) : m_settings(std::move(settings)) {
    LoadKept();
}

void SandboxStore::Initialize(StoreListener& listener, std::vector<ProductDefinition> products) {
    // Only the address is kept, so the listener must live as long as the store may call it.
    m_listener = &listener;
    m_definitions = std::move(products);
    HttpRequest request;
    request.url = m_settings.baseUrl + "/sandbox/store/products";
    request.timeoutSeconds = kTimeoutSeconds;
    m_settings.http().Send(std::move(request), [this](const HttpResponse& response) { OnProducts(response); });
}

void SandboxStore::OnProducts(const HttpResponse& response) {
    const json data = DataOf(response);
    // The null test has to come first, because value() throws on anything but an object.
    if (data.is_null() || !data.value("Products", json()).is_array()) {
        m_listener->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
        return;
    }
    // The list is rebuilt from scratch, so pointers from an earlier Find are invalid after this.
    m_products.clear();
    // The list follows the order of the definitions. A product the backend doesn't offer is still
    // listed, but without metadata.
    for (const ProductDefinition& definition : m_definitions) {
        Product& product = m_products.emplace_back();
        product.definition = definition;
        for (const json& offered : data["Products"]) {
            if (!offered.is_object() || TextOf(offered, "ProductId") != definition.id) continue;
            product.availableToPurchase = true;
            product.metadata = {TextOf(offered, "Title"), TextOf(offered, "Description"),
                                TextOf(offered, "LocalizedPriceString"),
                                offered.value("LocalizedPrice", 0.0), TextOf(offered, "IsoCurrencyCode")};
        }
        // Receipts are kept in order of purchase, so with several for one product the newest is
        // the one that stays.
        for (const auto& [id, receipt] : m_kept)
            if (id == definition.id) product.hasReceipt = true, product.receipt = receipt;
    }
    m_listener->OnInitialized(*this, *this);
    // Deliver may append to m_pending, so the loop runs over a list moved out of it. A purchase
    // that is still Pending then waits for the next product answer instead of being delivered
    // again in this loop.
    auto pending = std::move(m_pending);
    m_pending.clear();
    for (const auto& [id, receipt] : pending)
        if (Product* product = Find(id)) product->receipt = receipt, Deliver(*product);
}

void SandboxStore::InitiatePurchase(const std::string& productId) {
    HttpRequest request;
    request.method = "POST";
    request.url = m_settings.baseUrl + "/sandbox/store/purchase";
    request.headers = {{"Content-Type", "application/json"}, {"X-Authorization", m_settings.ticket()}};
    request.body = json{{"ProductId", productId}}.dump();
    request.timeoutSeconds = kTimeoutSeconds;
    // The id is captured by value because the answer may arrive after the caller's string is gone.
    m_settings.http().Send(std::move(request),
                           [this, productId](const HttpResponse& response) { OnReceipt(productId, response); });
}

void SandboxStore::OnReceipt(const std::string& productId, const HttpResponse& response) {
    // Looked up again by id, as the product list may have been rebuilt while the request was under
    // way.
    Product* product = Find(productId);
    if (!product) return;
    const json data = DataOf(response);
    const std::string receipt = data.is_null() ? std::string() : TextOf(data, "Receipt");
    if (receipt.empty()) {
        // A failed request with status 0 reports PurchasingUnavailable; a 500, or a 200 without a
        // receipt, reports ProductUnavailable.
        m_listener->OnPurchaseFailed(*product, response.Failed() && response.status == 0
                                                   ? PurchaseFailureReason::PurchasingUnavailable
                                                   : PurchaseFailureReason::ProductUnavailable);
        return;
    }
    product->receipt = receipt;
    product->hasReceipt = true;
    // Kept and saved before delivery, so if the game stops while the listener handles the
    // purchase, a later restore can still find the receipt.
    m_kept.emplace_back(productId, receipt);
    SaveKept();
    Deliver(*product);
}

void SandboxStore::Deliver(Product& product) {
    if (m_listener->ProcessPurchase(product) == PurchaseProcessingResult::Pending)
        m_pending.emplace_back(product.definition.id, product.receipt);
}

void SandboxStore::RestoreTransactions(std::function<void(bool)> done) {
    // Loops over a copy, since the listener is called from here and a new receipt added to m_kept
    // meanwhile would invalidate the iterators.
    for (const auto& [id, receipt] : std::vector(m_kept))
        if (Product* product = Find(id)) product->receipt = receipt, Deliver(*product);
    if (done) done(true);
}

// The receipt is JSON packed in strings, three layers deep: the outer object holds Payload, that
// holds json, and that holds productId and packageName. A layer that is missing or unreadable
// parses to a non-object and ends in false.
bool SandboxStore::ValidateReceipt(const std::string& receipt) const {
    const json wrapped = json::parse(receipt, nullptr, false);
    if (!wrapped.is_object() || TextOf(wrapped, "Store") != "GooglePlay") return false;
    const json payload = json::parse(TextOf(wrapped, "Payload"), nullptr, false);
    if (!payload.is_object() || TextOf(payload, "signature").empty()) return false;
    const json purchase = json::parse(TextOf(payload, "json"), nullptr, false);
    if (!purchase.is_object()) return false;
    const std::string productId = TextOf(purchase, "productId");
    bool known = false;
    for (const ProductDefinition& definition : m_definitions) known = known || definition.id == productId;
    // An empty package name in the settings accepts a receipt for any package.
    return known && (m_settings.packageName.empty() || TextOf(purchase, "packageName") == m_settings.packageName);
}

// The pointer is good only until OnProducts rebuilds the list.
Product* SandboxStore::Find(const std::string& id) {
    for (Product& product : m_products)
        if (product.definition.id == id) return &product;
    return nullptr;
}

void SandboxStore::LoadKept() {
    std::error_code error;
    // A file above 1048576 bytes is ignored. When file_size fails it returns the largest possible
    // value, so that case ends here too.
    if (m_settings.receiptsFile.empty() || !std::filesystem::is_regular_file(m_settings.receiptsFile, error) ||
        std::filesystem::file_size(m_settings.receiptsFile, error) > kMaxKeptBytes)
        return;
    std::ifstream in(m_settings.receiptsFile);
    const json kept = json::parse(in, nullptr, false);
    if (!kept.is_array()) {
        Log::Warning("The store's kept receipts are unreadable; restoring will find none");
        return;
    }
    for (const json& entry : kept)
        if (entry.is_object()) m_kept.emplace_back(TextOf(entry, "ProductId"), TextOf(entry, "Receipt"));
}

void SandboxStore::SaveKept() const {
    if (m_settings.receiptsFile.empty()) return;
    json kept = json::array();
    for (const auto& [id, receipt] : m_kept) kept.push_back({{"ProductId", id}, {"Receipt", receipt}});
    std::error_code error;
    std::filesystem::create_directories(m_settings.receiptsFile.parent_path(), error);
    // Written beside the real file and then renamed over it, so a write that fails leaves the
    // earlier receipts in place. The inner block closes the stream before the rename.
    const auto temporary = m_settings.receiptsFile.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << kept.dump();
        if (!out) return Log::Warning("The store could not keep a receipt on disk");
    }
    std::filesystem::rename(temporary, m_settings.receiptsFile, error);
}

}  // namespace eng
