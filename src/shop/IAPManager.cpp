#include "src/shop/IAPManager.h"

#include "engine/core/Runtime.h"
#include "engine/platform/SandboxStore.h"
#include "src/core/GlobalController.h"
#include "src/core/StateReport.h"
#include "src/data/DataManager.h"
#include "src/economy/CurrencyManager.h"
#include "src/online/BaaSManager.h"
#include "src/persistence/ProfileManager.h"
#include "src/ui/LoadingIndicatorPopup.h"

namespace Caramora {
namespace {

constexpr const char* kStateReportName = "shop";
// The application the store's receipts must be for.
constexpr const char* kPackageName = "com.orlu.caramora";

eng::ProductType TypeOf(CRDataTypes::eIapProductType type) {
    switch (type) {
        case CRDataTypes::eIapProductType::NON_CONSUMABLE:
            return eng::ProductType::NonConsumable;
        case CRDataTypes::eIapProductType::SUBSCRIPTION:
            return eng::ProductType::Subscription;
        default:
            return eng::ProductType::Consumable;
    }
}

}  // namespace

void IAPManager::Awake() {
    GlobalController::Register(*this);
    StateReport::SetProvider(kStateReportName, [this](nlohmann::json& state) {
        nlohmann::json items = nlohmann::json::array();
        // The provider is registered in Awake but the handler is created in Start, so a report
        // taken in between lists an empty inventory.
        if (m_PlayFabPurchaseManager)
            for (const nlohmann::json& item : m_PlayFabPurchaseManager->Inventory())
                items.push_back(item.value("ItemId", std::string()));
        state["inventory"] = items;
        if (const ProfileManager* profile = GlobalController::ProfileManager()) {
            state["themeCurrent"] = profile->State().themeCurrent;
            state["scientistThemeCurrent"] = profile->State().scientistThemeCurrent;
        }
    });
}

// Without a phone's store, the desktop buys from our backend's sandbox store. A page in the browser
// does not: its server keeps the sandbox store switched off unless it is the desktop's embedded one,
// and the page would only ask for products that are not there.
void IAPManager::InstallDesktopStore() {
#if defined(__EMSCRIPTEN__)
    constexpr bool kBrowser = true;
#else
    constexpr bool kBrowser = false;
#endif
    if (kBrowser || eng::StorePurchasing::Installed() || PlayFabClient::Settings().IsOffline()) return;
    eng::SandboxStore::Settings settings;
    settings.baseUrl = PlayFabClient::Settings().baseUrl;
    settings.ticket = [] {
        BaaSManager* backend = GlobalController::BaaSManager();
        return backend ? backend->Client().SessionTicket() : std::string();
    };
    settings.http = []() -> eng::HttpClient& { return eng::Runtime::Get().Http(); };
    settings.packageName = kPackageName;
    settings.receiptsFile = eng::Runtime::Get().GetDataFolder().Root() / "store" / "receipts.json";
    eng::StorePurchasing::Install(std::make_unique<eng::SandboxStore>(std::move(settings)));
}

void IAPManager::Start() {
    if (DataManager* data = GlobalController::DataManager()) m_IAPDataList = data->GetCopyIAPs();
    m_PlayFabPurchaseManager = std::make_unique<Orlu::PlayFabPurchaseHandler>();
    m_StorePurchaseManager = std::make_unique<Orlu::StorePurchaseHandler>();
    for (const IAPData& product : m_IAPDataList)
        m_StorePurchaseManager->AddProduct(product.m_iapIdString, TypeOf(product.m_iapProductType));
    InstallDesktopStore();
    m_PlayFabPurchaseManager->Initialise();
    m_StorePurchaseManager->Initialise();
    m_StorePurchaseManager->OnPurchaseFailedEvent = [this](const std::string& reason) {
        StorePurchaseFailed(reason);
    };
    m_StorePurchaseManager->OnPurchaseSucceeded = [this](const eng::Product& purchase,
                                                         const Orlu::StoreReceipt& receipt) {
        StorePurchaseSuccess(purchase, receipt);
    };
    BaaSManager* backend = GlobalController::BaaSManager();
    if (backend && backend->IsClientLoggedIn()) {
        LoadBackendData();
    } else if (backend) {
        backend->OnPlayfabLoginReturned.Add({this, &IAPManager::LoadBackendData});
        m_listeningForLogin = true;
    }
}

void IAPManager::OnDestroy() {
    StateReport::RemoveProvider(kStateReportName);
    if (BaaSManager* backend = GlobalController::BaaSManager(); backend && m_listeningForLogin)
        backend->OnPlayfabLoginReturned.Remove({this, &IAPManager::LoadBackendData});
    // The store keeps calling its listener: it must not call a handler that is gone.
    if (m_StorePurchaseManager) m_StorePurchaseManager->OnPurchaseSucceeded = nullptr;
    if (m_StorePurchaseManager) m_StorePurchaseManager->OnPurchaseFailedEvent = nullptr;
}

// Also runs as the login listener, which is added only after Start has created the handler it
// uses.
void IAPManager::LoadBackendData() {
    m_PlayFabPurchaseManager->RetrieveStore();
    m_PlayFabPurchaseManager->RetrieveCatalog();
    m_PlayFabPurchaseManager->GetUserInventoryRequest();
}

void IAPManager::BuyProduct(const std::string& productid) {
    m_StorePurchaseManager->BuyProductByStoreID(productid);
}

// Titles and real-money prices come from the store side, while bundle amounts, premium prices and
// ownership come from the backend side. The two load separately, so one can have data while the
// other has none yet.
std::string IAPManager::GetLocalizedTitle(const std::string& productId) const {
    return m_StorePurchaseManager->GetLocalizedTitle(productId);
}

std::string IAPManager::GetLocalizedPrice(const std::string& productId) const {
    return m_StorePurchaseManager->GetCostLocalisedString(productId);
}

int IAPManager::GetBundleCurrencyRewardAmount(const std::string& productId) const {
    return m_PlayFabPurchaseManager->GetBundleHardCurrencyRewardByID(productId);
}

int IAPManager::GetHardCurrencyPurchasePrice(const std::string& productId) const {
    return m_PlayFabPurchaseManager->GetHardCurrencyPurchasePrice(productId);
}

bool IAPManager::DoesOwnVirtualGood(const std::string& productId) const {
    return m_PlayFabPurchaseManager->DoesOwnItemByID(productId);
}

void IAPManager::PurchaseVirtualGood(const std::string& productId) {
    m_PlayFabPurchaseManager->PurchaseVirtualGood(productId);
}

// Reloads the store and the catalog too, not just the inventory, so it costs three requests.
void IAPManager::UpdateUserInventory() {
    LoadBackendData();
}

void IAPManager::AddHardCurrencyTemp(int amount) {
    // A negative amount is passed on as well; only 0 is dropped, which saves a pointless request.
    if (amount != 0) m_PlayFabPurchaseManager->AddHardCurrency(amount);
}

void IAPManager::RestoreIOSPurchases() {
    m_StorePurchaseManager->RestorePurchases();
}

// Nothing is credited here. The receipt goes to the backend for validation, and the new balance
// reaches the wallet through InventoryUpdated.
void IAPManager::StorePurchaseSuccess(const eng::Product& args, const Orlu::StoreReceipt& receipt) {
    eng::Log::Info("IAPManager::StorePurchaseSuccess : " + args.definition.id);
    m_PlayFabPurchaseManager->ValidatePurchaseItem(args, receipt);
}

void IAPManager::StorePurchaseFailed(const std::string& errorString) {
    // A failure in the store never gets as far as the backend, so the loading popup is closed here
    // and doesn't depend on the purchase handler's failure callback.
    LoadingIndicatorPopup::CloseIfOpen();
    eng::Log::Info("IAPManager::StorePurchaseFailed : " + errorString);
}

}  // namespace Caramora
