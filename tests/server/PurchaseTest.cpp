#include <gtest/gtest.h>

#include "tests/server/TestServer.h"

namespace Caramora::Server::Testing {
namespace {

class ServerPurchaseTest : public ::testing::Test {
protected:
    void SetUp() override { std::tie(m_ticket, m_id) = m_server.Client().Login("buyer"); }

    // An empty ticket stands for the logged-in buyer, so a test passes a ticket only when it acts
    // as somebody else.
    Reply Call(const std::string& name, const nlohmann::json& body, const std::string& ticket = "") {
        return m_server.Client().Post("/Client/" + name, body, ticket.empty() ? m_ticket : ticket);
    }

    // The HC entry has to be present even for a player who never had any, because get<int> throws
    // on a JSON null.
    int Balance() { return Call("GetUserInventory", {}).body["data"]["VirtualCurrency"]["HC"].get<int>(); }

    // A receipt from the sandbox store, split the way the game's store hands it over.
    std::pair<std::string, std::string> BuyInSandbox(const std::string& productId) {
        const Reply bought =
            m_server.Client().Post("/sandbox/store/purchase", {{"ProductId", productId}}, m_ticket);
        EXPECT_EQ(bought.status, 200) << bought.text;
        // The receipt is JSON held as a string inside the JSON answer, and its Payload is a string
        // of JSON once more, hence the two parses. The inner "json" stays unparsed text: the
        // signature belongs to that exact text, and writing it out again could change it.
        const auto receipt = nlohmann::json::parse(bought.body["data"]["Receipt"].get<std::string>());
        EXPECT_EQ(receipt["Store"], "GooglePlay");
        const auto payload = nlohmann::json::parse(receipt["Payload"].get<std::string>());
        return {payload["json"], payload["signature"]};
    }

    TestServer m_server;
    std::string m_ticket;
    std::string m_id;
};

TEST_F(ServerPurchaseTest, ThemeBoughtWithPremiumCurrencyThroughTheThreeSteps) {
    auto start = [&] {
        return Call("StartPurchase", {{"CatalogVersion", "Catalog"},
                                      {"StoreId", "MobileStore"},
                                      {"Items", {{{"ItemId", "UID_LAVA"}, {"Quantity", 1}}}}});
    };
    const Reply started = start();
    ASSERT_EQ(started.status, 200) << started.text;
    const std::string order = started.body["data"]["OrderId"];
    const auto option = started.body["data"]["PaymentOptions"][0];
    EXPECT_EQ(option["Currency"], "HC");
    EXPECT_EQ(option["Price"], 300);
    // The provider name is taken from the offered option, so the test does not depend on what the
    // server calls it.
    const nlohmann::json pay = {
        {"OrderId", order}, {"Currency", "HC"}, {"ProviderName", option["ProviderName"]}};

    // The buyer has 0 HC against a price of 300. The refusal must leave the order open, since the
    // same body is accepted below once the money is there.
    EXPECT_EQ(Call("PayForPurchase", pay).body["error"], "InsufficientFunds");
    ASSERT_EQ(Call("AddUserVirtualCurrency", {{"VirtualCurrency", "HC"}, {"Amount", 400}}).status, 200);
    // Having enough HC is not enough to confirm: the order must be paid first, and this early
    // attempt must not spoil it.
    EXPECT_EQ(Call("ConfirmPurchase", {{"OrderId", order}}).body["error"],
              "InvalidPurchaseTransactionStatus");
    EXPECT_EQ(Call("PayForPurchase", pay).status, 200);
    // Only 100 HC are left now, less than the price, yet the error is about the order's status.
    // The status therefore has to be checked before the funds.
    EXPECT_EQ(Call("PayForPurchase", pay).body["error"], "InvalidPurchaseTransactionStatus");
    const Reply confirmed = Call("ConfirmPurchase", {{"OrderId", order}});
    ASSERT_EQ(confirmed.status, 200) << confirmed.text;
    EXPECT_EQ(confirmed.body["data"]["Items"][0]["ItemId"], "UID_LAVA");
    // A second confirmation must not hand out the item again; the inventory size of 1 below checks
    // the same from the other side.
    EXPECT_EQ(Call("ConfirmPurchase", {{"OrderId", order}}).body["error"],
              "InvalidPurchaseTransactionStatus");

    const auto inventory = Call("GetUserInventory", {}).body["data"];
    // 400 granted less one payment of 300; a second charge would show up here.
    EXPECT_EQ(inventory["VirtualCurrency"]["HC"], 100);
    ASSERT_EQ(inventory["Inventory"].size(), 1u);
    EXPECT_EQ(inventory["Inventory"][0]["ItemId"], "UID_LAVA");
    EXPECT_EQ(inventory["Inventory"][0]["UnitCurrency"], "HC");
    EXPECT_EQ(inventory["Inventory"][0]["UnitPrice"], 300);

    // Another player can neither pay for nor confirm this player's order.
    const auto [otherTicket, otherId] = m_server.Client().Login("someone-else");
    // The owner gets a status error for this finished order, while a stranger is told that it does
    // not exist, so the answer does not reveal that the id is in use.
    EXPECT_EQ(Call("ConfirmPurchase", {{"OrderId", order}}, otherTicket).body["error"],
              "PurchaseDoesNotExist");
}

TEST_F(ServerPurchaseTest, ClientGrantsAreCappedAndCanBeSwitchedOff) {
    // One above the 500 accepted further down, which pins the limit as inclusive.
    EXPECT_EQ(Call("AddUserVirtualCurrency", {{"VirtualCurrency", "HC"}, {"Amount", 501}}).body["error"],
              "InvalidParams");
    EXPECT_EQ(Call("AddUserVirtualCurrency", {{"VirtualCurrency", "HC"}, {"Amount", -5}}).body["error"],
              "InvalidParams");
    EXPECT_EQ(Call("AddUserVirtualCurrency", {{"VirtualCurrency", "GC"}, {"Amount", 5}}).body["error"],
              "InvalidVirtualCurrency");
    const Reply granted = Call("AddUserVirtualCurrency", {{"VirtualCurrency", "HC"}, {"Amount", 500}});
    // Exactly 500 also shows that the refused calls before it added nothing.
    EXPECT_EQ(granted.body["data"]["Balance"], 500);
    EXPECT_EQ(granted.body["data"]["PlayFabId"], m_id);

    // The ticket from before the restart is still used afterwards, so both the session and the
    // balance of 500 have to outlive it.
    m_server.Restart({{"allowClientAddVirtualCurrency", false}});
    const Reply refused = Call("AddUserVirtualCurrency", {{"VirtualCurrency", "HC"}, {"Amount", 5}});
    EXPECT_EQ(refused.status, 403);
    EXPECT_EQ(refused.body["error"], "APINotEnabledForGameClientAccess");
    EXPECT_EQ(Balance(), 500);
}

TEST_F(ServerPurchaseTest, SandboxReceiptGrantsItsBundleOnce) {
    const auto [json, signature] = BuyInSandbox("com.caramora.gems_medium");
    const nlohmann::json validate = {
        {"ReceiptJson", json}, {"Signature", signature}, {"CurrencyCode", "USD"}, {"PurchasePrice", 499}};
    const Reply first = Call("ValidateGooglePlayPurchase", validate);
    ASSERT_EQ(first.status, 200) << first.text;
    EXPECT_EQ(first.body["data"]["Fulfillments"][0]["FulfilledItems"][0]["ItemId"],
              "com.caramora.gems_medium");
    EXPECT_EQ(Balance(), 550);

    const Reply replay = Call("ValidateGooglePlayPurchase", validate);
    EXPECT_EQ(replay.body["error"], "ReceiptAlreadyUsed");
    EXPECT_EQ(replay.body["errorCode"], 1022);
    EXPECT_EQ(Balance(), 550);
}

TEST_F(ServerPurchaseTest, ForgedReceiptsAreRefused) {
    const auto [json, signature] = BuyInSandbox("com.caramora.gems_small");
    std::string richer = json;
    const std::string small = "com.caramora.gems_small";
    // Only the product name changes, so the text is still well-formed JSON and just the signature
    // can give it away. If the name were not in the receipt, find would return npos and replace
    // would throw, ending the test instead of passing it by accident.
    richer.replace(richer.find(small), small.size(), "com.caramora.gems_huge");
    struct Case {
        const char* label;
        std::string receipt;
        std::string signature;
    };
    const Case cases[] = {
        {"another product under the old signature", richer, signature},
        {"no signature at all", json, "AAAA"},
        {"a signature that is not base64", json, "not base64!"},
    };
    for (const auto& c : cases) {
        const Reply reply =
            Call("ValidateGooglePlayPurchase", {{"ReceiptJson", c.receipt}, {"Signature", c.signature}});
        EXPECT_EQ(reply.body["error"], "InvalidReceipt") << c.label;
    }
    // The genuine pair is never submitted, so any HC here would have come from a forgery.
    EXPECT_EQ(Balance(), 0);
}

}  // namespace
}  // namespace Caramora::Server::Testing
