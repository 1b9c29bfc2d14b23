// The shop in a small running game against a scripted backend and a store of the test's own: a premium
// pack bought end to end, a theme bought with premium currency (and a purchase the backend refuses),
// the balance read from inventory answers, and the entries' texts.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Scene.h"
#include "src/core/ConnectionManager.h"
#include "src/core/GlobalController.h"
#include "src/online/BaaSManager.h"
#include "src/online/BackendSettings.h"
#include "src/scenes/WorldPrefabs.h"
#include "src/shop/CustomisationEntry.h"
#include "src/shop/IAPCurrencyEntry.h"
#include "src/shop/IAPManager.h"
#include "src/shop/ShopPrefabs.h"
#include "src/shop/ThemeScenery.h"
#include "src/ui/GenericPopup.h"
#include "src/ui/LoadingIndicatorPopup.h"
#include "tests/common/PlayFabAnswers.h"
#include "tests/economy/EconomyWorld.h"

namespace Caramora {
namespace {

using nlohmann::json;
using testing_support::PlayFabFailure;
using testing_support::PlayFabOk;

// A store that sells one pack at once: its receipts are Google Play's shape, numbered.
class FakeStore : public eng::StorePurchasing, eng::StoreController, eng::StoreExtensionProvider {
public:
    // The backend's catalog in Shop::Answer uses this id too, so the store's price and the
    // backend's gem amount meet in one shop entry.
    static constexpr const char* kPack = "com.caramora.gems_medium";

    // Answers the listener before returning, so the store is ready as soon as it is asked. This
    // one object serves as both the controller and the extension provider. The listener is kept as
    // a plain pointer and must outlive the purchases.
    void Initialize(eng::StoreListener& listener, std::vector<eng::ProductDefinition> products) override {
        m_listener = &listener;
        for (const auto& definition : products) {
            // The reference is good until the next emplace_back, which may move the products; it
            // is not used beyond this round.
            eng::Product& product = m_products.emplace_back();
            product.definition = definition;
            product.availableToPurchase = definition.id == kPack;
            // The title ends in the app's name in brackets, as Google Play writes it, so that the
            // entry has something to strip.
            product.metadata = {"Pouch of Gems (Caramora)", "", "4.99 USD", 4.99, "USD"};
        }
        listener.OnInitialized(*this, *this);
    }
    bool ValidateReceipt(const std::string& receipt) const override {
        // Goes by the Store field alone; the made-up signature is not looked at.
        return json::parse(receipt, nullptr, false).value("Store", "") == "GooglePlay";
    }
    const std::vector<eng::Product>& Products() const override { return m_products; }
    // Delivers the purchase within the call. An id that is not on the list does nothing.
    void InitiatePurchase(const std::string& productId) override {
        for (eng::Product& product : m_products) {
            if (product.definition.id != productId) continue;
            // The running number makes each sale's order id new (GPA.1, then GPA.2), so two sales
            // never share a receipt.
            const json purchase = {{"productId", productId}, {"orderId", "GPA." + std::to_string(++m_sold)}};
            // JSON packed as text inside JSON: the receipt holds Payload as a string, which in
            // turn holds the purchase as a string. A reader has to parse three times to reach the
            // order id.
            const json payload = {{"json", purchase.dump()}, {"signature", "c2ln"}};
            product.receipt = json{
                {"Store", "GooglePlay"},
                {"TransactionID", purchase["orderId"]},
                {"Payload",
                 payload.dump()}}.dump();
            product.hasReceipt = true;
            answers.push_back(m_listener->ProcessPurchase(product));
        }
    }
    // Delivers stored receipts again unchanged, with the old order id, even if they were answered
    // with Complete before. The backend can therefore recognise them as used.
    void RestoreTransactions(std::function<void(bool)> done) override {
        for (const eng::Product& product : m_products)
            if (product.hasReceipt) answers.push_back(m_listener->ProcessPurchase(product));
        done(true);
    }

    // What the game replied to each delivery, in order. The store records it without acting on it.
    std::vector<eng::PurchaseProcessingResult> answers;

private:
    eng::StoreListener* m_listener = nullptr;
    std::vector<eng::Product> m_products;
    int m_sold = 0;
};

class Shop : public ::testing::Test {
protected:
    static constexpr const char* kBase = "https://backend.test";

    Shop() {
        // Address, request handler and store are in place before the managers are created, so
        // their first requests and store lookups already meet the test's own.
        BackendSettings::OwnServer(kBase).Apply();
        world.Test().Http().SetHandler([this](const eng::HttpRequest& request) { return Answer(request); });
        auto fake = std::make_unique<FakeStore>();
        // Taken before the move, after which the installed store owns the object and the fixture
        // just looks at it.
        store = fake.get();
        eng::StorePurchasing::Install(std::move(fake));
        eng::Scene& scene = *world.Test()->Scenes().ActiveScene();
        scene.CreateObject("ConnectionManager").AddComponent<Orlu::ConnectionManager>();
        backend = &scene.CreateObject("BaaSManager").AddComponent<BaaSManager>();
        shop = &scene.CreateObject("IAPManager").AddComponent<IAPManager>();
        // The second contract, which Lava asks for.
        world.Profile().SetContractAndChoice(
            1, *world.Data().GetSweetFromUID(world.Data().GetCopyContractByIndex(1)->m_sweetA), true);
        // Waits at most 30 frames for the connection and the catalog request. Running out is not
        // an error here, so a test that depends on the login asserts it itself.
        for (int frame = 0; frame < 30 && !(Orlu::ConnectionManager::IsConnected() && catalogSent); ++frame)
            world.Frames(1);
    }
    // The settings are not part of the fixture, so they are put back for the tests that follow.
    ~Shop() override { BackendSettings::Offline().Apply(); }

    // Plays the backend. Calls are recorded by name and body, and their effects are kept in
    // balance, inventory and redeemed, which later inventory answers report. A call not named
    // below succeeds with empty data.
    eng::HttpResponse Answer(const eng::HttpRequest& request) {
        return testing_support::AnswerPlayFab(
            request, kBase, calls, [this](const std::string& call, const json& body) {
                if (call == "GetCatalogItems") {
                    // Set while the answer is being made, so the game may still have to handle the
                    // catalog when this turns true.
                    catalogSent = true;
                    return PlayFabOk(
                        {{"Catalog",
                          {{{"ItemId", FakeStore::kPack},
                            {"Bundle", {{"BundledVirtualCurrencies", {{"HC", 550}}}}}},
                           {{"ItemId", "UID_LAVA"}, {"VirtualCurrencyPrices", {{"HC", 300}}}}}}});
                }
                if (call == "GetUserInventory")
                    return PlayFabOk({{"Inventory", inventory}, {"VirtualCurrency", {{"HC", balance}}}});
                if (call == "ValidateGooglePlayPurchase") {
                    // The insert fails for a receipt seen before, so the refusal comes before the
                    // gems are added: a receipt sent twice raises the balance by 550 and not by
                    // 1100.
                    if (!redeemed.insert(body["ReceiptJson"].get<std::string>()).second)
                        return PlayFabFailure(400, "ReceiptAlreadyUsed", 1022,
                                              "This receipt has already been redeemed.");
                    balance += 550;
                    return PlayFabOk({{"Fulfillments", json::array()}});
                }
                if (call == "StartPurchase") {
                    // Refuses at the first of the three purchase steps, before money or goods have
                    // moved.
                    if (refuseStart) return PlayFabFailure(400, "ItemNotFound", 1047, "No such item");
                    return PlayFabOk({{"OrderId", "O1"},
                                      {"PaymentOptions",
                                       {{{"Currency", "HC"}, {"ProviderName", "Title"}, {"Price", 300}}}}});
                }
                // Payment takes the gems and confirmation hands over the theme, as separate calls.
                // A client that left one out would show up as a wrong balance or a missing item.
                if (call == "PayForPurchase") balance -= 300;
                if (call == "ConfirmPurchase") inventory.push_back({{"ItemId", "UID_LAVA"}});
                return PlayFabOk(json::object());
            });
    }

    // The prefab must add an Entry component, as the result is dereferenced unchecked. The
    // reference lasts until the row is destroyed.
    template <class Entry>
    Entry& Make(const char* prefab, const std::string& name) {
        // Made switched off and woken once whole, as a page makes its rows.
        eng::Object& row = world.Test()->Scenes().ActiveScene()->CreateObject(name);
        row.SetActive(false);
        (*world.Test()->GetResources().LoadPrefab(prefab))(row);
        row.SetActive(true);
        return *row.GetComponent<Entry>();
    }
    const IAPData& Pack() {
        for (const IAPData& product : world.Data().GetCopyIAPs())
            if (product.m_iapIdString == FakeStore::kPack) return product;
        throw std::logic_error("no pack");
    }
    const TerrainThemeData& Lava() {
        for (const TerrainThemeData& theme : world.Data().GetTerrainThemeData())
            if (theme.m_uid == "UID_LAVA") return theme;
        throw std::logic_error("no lava");
    }
    int Calls(const std::string& name) const {
        int count = 0;
        for (const auto& [call, body] : calls) count += call == name;
        return count;
    }
    bool Loading() { return world.Menus().IsMenuInStack<LoadingIndicatorPopup>(); }

    economy_tests::EconomyWorld world;
    FakeStore* store = nullptr;
    BaaSManager* backend = nullptr;
    IAPManager* shop = nullptr;
    // The balance on the backend's side. Changing it does not touch the player's wallet until the
    // game reads the inventory again.
    int balance = 0;
    json inventory = json::array();
    std::set<std::string> redeemed;
    bool refuseStart = false;
    bool catalogSent = false;
    testing_support::PlayFabCalls calls;
};

TEST_F(Shop, APackIsBoughtValidatedAndCountedOnceWhateverTheStoreDeliversAgain) {
    ASSERT_TRUE(backend->IsClientLoggedIn());
    auto& entry = Make<IAPCurrencyEntry>(ShopPrefabs::kCurrencyEntry, "Pack");
    entry.Setup(Pack());
    world.Frames(1);
    EXPECT_EQ(entry.m_title.Get()->text, "Pouch of Gems ");
    EXPECT_EQ(entry.m_price.Get()->text, "4.99 USD");
    EXPECT_EQ(entry.m_amount.Get()->text, "<sprite=0> 550");

    entry.m_button.Get()->onClick.Invoke();
    EXPECT_EQ(store->answers, std::vector{eng::PurchaseProcessingResult::Complete});
    EXPECT_TRUE(Loading()) << "the loading popup shows until the backend has answered";
    world.Frames(3);
    EXPECT_FALSE(Loading());
    EXPECT_EQ(world.Wallet().GetCurrentPremiumCurrencyAmount(), 550);
    const auto validation = std::find_if(
        calls.begin(), calls.end(), [](const auto& c) { return c.first == "ValidateGooglePlayPurchase"; });
    ASSERT_NE(validation, calls.end()) << "the purchase was never sent for validation";
    const auto& validate = validation->second;
    EXPECT_EQ(validate["PurchasePrice"], 499);
    EXPECT_EQ(validate["CurrencyCode"], "USD");

    shop->RestoreIOSPurchases();
    world.Frames(3);
    EXPECT_EQ(Calls("ValidateGooglePlayPurchase"), 2);
    EXPECT_EQ(world.Wallet().GetCurrentPremiumCurrencyAmount(), 550);
}

TEST_F(Shop, ThemesAreBoughtWithTheBackendsBalanceAndWornOnceOwned) {
    eng::Scene& scene = *world.Test()->Scenes().ActiveScene();
    // Buying a theme also puts it on, so the island and its theme manager have to be in the scene.
    WorldPrefabs::Water(scene.CreateObject("Water"), json::object());
    WorldPrefabs::Island(scene.CreateObject("Island"), json::object());
    ThemeScenery::Build(scene, json::object(), json::object());
    balance = 300;
    // Brings the 300 gems set on the backend into the wallet; without them the entry's button
    // would stay disabled.
    shop->UpdateUserInventory();
    world.Frames(3);
    // The refusal has to come first: after a sale Lava is owned and the balance is 0, which leaves
    // nothing to refuse.
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "the backend refuses" : "the backend sells");
        refuseStart = refused;
        auto& entry = Make<CustomisationEntry>(ShopPrefabs::kCustomisationEntry, "Lava");
        entry.SetupAsIslandTheme(Lava());
        world.Frames(1);
        EXPECT_EQ(entry.m_priceText.Get()->text, "<sprite=0> 300");
        ASSERT_TRUE(entry.m_button.Get()->interactable);
        entry.m_button.Get()->onClick.Invoke();
        // The first click just opens the confirmation, and the purchase starts with the second.
        auto* confirm = dynamic_cast<GenericPopup*>(world.Menus().GetTopMenu());
        ASSERT_NE(confirm, nullptr);
        confirm->m_ConfirmButton.Get()->onClick.Invoke();
        EXPECT_TRUE(entry.PurchasingContent());
        EXPECT_TRUE(Loading());
        world.Frames(4);
        EXPECT_FALSE(Loading());
        EXPECT_FALSE(entry.PurchasingContent());
        // After the refusal the old state must be whole: not owned, default theme, 300 gems. After
        // the sale Lava is owned and worn, and 300 - 300 leaves 0.
        EXPECT_EQ(shop->DoesOwnVirtualGood("UID_LAVA"), !refused);
        EXPECT_EQ(world.Profile().State().themeCurrent, refused ? "UID_DEFAULT" : "UID_LAVA");
        EXPECT_EQ(world.Wallet().GetCurrentPremiumCurrencyAmount(), refused ? 300 : 0);
        EXPECT_EQ(entry.m_priceText.Get()->text, refused ? "<sprite=0> 300" : "Active");
        // Each round gets a new row, and the frame after this lets the old one go first.
        world.Test()->Destroy(entry.gameObject());
        world.Frames(1);
    }
}

TEST_F(Shop, TheBalanceFollowsInventoryAnswersThatNameIt) {
    Orlu::PlayFabPurchaseHandler& handler = *shop->PlayFab();
    // Hands the answers straight to the handler, with no request in between, so their exact shape
    // is under control.
    handler.OnUserInventory({{"Inventory", json::array()}, {"VirtualCurrency", {{"HC", 120}}}});
    EXPECT_EQ(Orlu::PlayFabPurchaseHandler::HardCurrencyAmount(), 120);
    // An answer that names another currency, or none, says nothing about the gems. Reading it as 0
    // would wipe the balance the player sees.
    handler.OnUserInventory({{"Inventory", json::array()}, {"VirtualCurrency", {{"GC", 5}}}});
    EXPECT_EQ(Orlu::PlayFabPurchaseHandler::HardCurrencyAmount(), 120);
    handler.OnUserInventory({{"Inventory", json::array()}});
    EXPECT_EQ(Orlu::PlayFabPurchaseHandler::HardCurrencyAmount(), 120);
    EXPECT_EQ(world.Wallet().GetCurrentPremiumCurrencyAmount(), 120);
    // Lava is in the catalog with a price but without a bundle; an id the catalog does not have
    // gives 0 as well.
    EXPECT_EQ(shop->GetBundleCurrencyRewardAmount("UID_LAVA"), 0) << "no bundle";
    EXPECT_EQ(shop->GetHardCurrencyPurchasePrice("no such item"), 0);
}

TEST_F(Shop, DefaultThemesNeedNoPurchaseAndUnownedOnesWaitForTheBackend) {
    auto& island = Make<CustomisationEntry>(ShopPrefabs::kCustomisationEntry, "Default");
    island.SetupAsIslandTheme(world.Data().GetTerrainThemeData().front());
    auto& scientist = Make<CustomisationEntry>(ShopPrefabs::kCustomisationEntry, "Scientist");
    scientist.SetupAsScientistTheme(world.Data().GetScientistThemeData().front());
    auto& lava = Make<CustomisationEntry>(ShopPrefabs::kCustomisationEntry, "Lava");
    lava.SetupAsIslandTheme(Lava());
    // With another look worn, the default scientist is owned but not in use, which is the case
    // that shows "Apply". The default island is worn already and shows "Active".
    world.Profile().State().scientistThemeCurrent = "UID_SCIENTIST_THEME_CHEF";
    world.Frames(1);
    EXPECT_EQ(island.m_priceText.Get()->text, "Active");
    EXPECT_FALSE(island.m_button.Get()->interactable);
    EXPECT_EQ(scientist.m_priceText.Get()->text, "Apply");
    EXPECT_TRUE(scientist.m_button.Get()->interactable);
    EXPECT_EQ(lava.m_priceText.Get()->text, "<sprite=0> 300");
    EXPECT_FALSE(lava.m_button.Get()->interactable) << "no premium currency yet";
    // The balance is 0 against a price of 300, so the price turns red and the button is disabled.
    EXPECT_EQ(lava.m_priceText.Get()->color, CustomisationEntry::kRed);

    scientist.m_button.Get()->onClick.Invoke();
    // Takes effect on the click itself: a default theme needs neither a confirmation nor an answer
    // from the backend.
    EXPECT_EQ(world.Profile().State().scientistThemeCurrent, "UID_SCIENTIST_THEME_DEFAULT");

    BackendSettings::Offline().Apply();
    world.Profile().State().themeCurrent = "UID_DEFAULT";
    auto& offline = Make<CustomisationEntry>(ShopPrefabs::kCustomisationEntry, "Offline");
    BaaSManager* before = GlobalController::BaaSManager();
    // The manager is taken away too, not just the settings, and a frame passes before the entry is
    // set up, so that it finds no backend at all.
    world.Test()->Destroy(before->gameObject());
    world.Frames(1);
    offline.SetupAsIslandTheme(Lava());
    world.Frames(1);
    // Takes the place of the price, since an unowned theme cannot be bought without the backend.
    EXPECT_EQ(offline.m_priceText.Get()->text, "Offline");
    EXPECT_FALSE(offline.m_button.Get()->interactable);
}

}  // namespace
}  // namespace Caramora
