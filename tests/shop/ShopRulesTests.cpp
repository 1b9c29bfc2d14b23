// The shop's rules that need no running game: the store title's clean-up, the price sent for
// validation, reading receipts of both stores, what unlocks a theme, and the themes page's cells.

#include <gtest/gtest.h>

#include "src/shop/FullScreenSubMenuThemes.h"
#include "src/shop/PlayFabPurchaseHandler.h"
#include "src/shop/StorePurchaseHandler.h"
#include "src/shop/StoreReceipt.h"
#include "src/shop/ThemeOffer.h"

namespace Caramora {
namespace {

using Orlu::StorePurchaseHandler;
using Orlu::StoreReceipt;

// Each opening parenthesis with a matching close is cut together with its group, and no trimming
// follows, so the blank in front survives in "Pouch of Gems ". In the third case the blanks on
// both sides of "(big)" remain, which gives two in a row. A title that is nothing but a group ends
// up empty, and a parenthesis without its partner is left as it stands.
TEST(StoreTitle, ParenthesisedGroupsAreRemovedAndTheBlankBeforeThemStays) {
    const struct {
        const char* store;
        const char* shown;
    } cases[] = {
        {"Pouch of Gems (Caramora)", "Pouch of Gems "},
        {"Pouch of Gems", "Pouch of Gems"},
        // The shortest match: two groups go one by one, the text between them stays.
        {"Gems (big) and more (Caramora)", "Gems  and more "},
        {"(Caramora)", ""},
        {"Unclosed (group", "Unclosed (group"},
    };
    for (const auto& c : cases) EXPECT_EQ(StorePurchaseHandler::CleanTitle(c.store), c.shown) << c.store;
}

// The receipt is JSON nested three deep: the store's envelope holds Payload as a string, and
// Payload in turn holds json as a string, hence the growing runs of backslashes. The request must
// carry the innermost text with one level of quoting undone at each step.
TEST(ValidationRequest, CarriesTheGooglePayloadTheCurrencyAndTheLocalPriceInHundredths) {
    const StoreReceipt receipt(R"({"Store":"GooglePlay","TransactionID":"GPA.1",)"
                               R"("Payload":"{\"json\":\"{\\\"productId\\\":\\\"p\\\"}\",\"signature\":\"c2ln\"}"})");
    const struct {
        double price;
        long long sent;
    } cases[] = {{0.99, 99}, {4.99, 499}, {19.99, 1999}, {0, 0}};
    // The price has to be rounded, not cut off: 19.99 * 100 in double falls just below 1999, so
    // truncation would send 1998. A price of 0 is sent as 0.
    for (const auto& c : cases) {
        eng::Product product;
        product.metadata.localizedPrice = c.price;
        product.metadata.isoCurrencyCode = "EUR";
        const auto request = Orlu::PlayFabPurchaseHandler::ValidationRequest(product, receipt);
        EXPECT_EQ(request["PurchasePrice"], c.sent) << c.price;
        EXPECT_EQ(request["CurrencyCode"], "EUR");
        EXPECT_EQ(request["ReceiptJson"], R"({"productId":"p"})");
        EXPECT_EQ(request["Signature"], "c2ln");
    }
}

TEST(StoreReceipts, EachStoresPayloadIsReadOnlyForThatStore) {
    const StoreReceipt google(R"({"Store":"GooglePlay","TransactionID":"GPA.7",)"
                              R"("Payload":"{\"json\":\"{}\",\"signature\":\"sig\"}"})");
    EXPECT_EQ(google.GetStoreName(), "GooglePlay");
    EXPECT_EQ(google.TransactionID(), "GPA.7");
    // Stops the test here if there is no payload, because the next lines dereference it.
    ASSERT_TRUE(google.GetGooglePayload());
    EXPECT_EQ(google.GetGooglePayload()->json, "{}");
    EXPECT_EQ(google.GetGooglePayload()->signature, "sig");
    EXPECT_FALSE(google.GetGooglePayload()->IsEmpty());
    EXPECT_EQ(google.GetApplePayload(), "");

    // An Apple payload is opaque text and is handed back unparsed. The Google accessor gives
    // nothing for this receipt, just as the Apple one gave an empty string for the Google receipt
    // above.
    const StoreReceipt apple(R"({"Store":"AppleAppStore","TransactionID":"1000","Payload":"MIIT..."})");
    EXPECT_EQ(apple.GetApplePayload(), "MIIT...");
    EXPECT_FALSE(apple.GetGooglePayload());
    // What the backend is sent for an Apple receipt: an empty Google payload, which it refuses.
    const auto request = Orlu::PlayFabPurchaseHandler::ValidationRequest(eng::Product{}, apple);
    EXPECT_EQ(request["ReceiptJson"], "");
    EXPECT_EQ(request["Signature"], "");

    // Unreadable input may yield either no Google payload or an empty one; both pass. The last
    // text is a valid envelope around an unreadable payload. ToString must still return the
    // original text unchanged, whatever the parsing made of it.
    for (const char* text : {"", "not json", "[1,2]", R"({"Store":"GooglePlay","Payload":"not json"})"}) {
        const StoreReceipt broken(text);
        EXPECT_FALSE(broken.GetGooglePayload() && !broken.GetGooglePayload()->IsEmpty()) << text;
        EXPECT_EQ(broken.ToString(), text);
    }
    // A payload with JSON but no signature counts as empty. The extra parentheses keep the
    // preprocessor from splitting the macro argument at the comma inside the braces.
    EXPECT_TRUE((StoreReceipt::SGooglePayload{"{}", ""}.IsEmpty()));
}

TEST(ThemeRequirements, RankContractAndCurrency) {
    // Rank 1 is the best; -1 means never ranked (or no requirement).
    const struct {
        int best;
        int required;
        bool met;
    } ranks[] = {{1, 5, true}, {3, 5, true}, {5, 5, true}, {6, 5, false}, {-1, 5, false},
                 {-1, -1, true}, {40, -1, true}};
    // A lower rank is better and the limit is inclusive: 5 meets 5, 6 does not. A best of -1 must
    // be caught before the comparison, since -1 is numerically below 5 and would otherwise pass. A
    // requirement of -1 lets everyone through, ranked or not.
    for (const auto& c : ranks)
        EXPECT_EQ(ThemeOffer::MeetsEfficiencyRank(c.best, c.required), c.met) << c.best << " for " << c.required;
    const struct {
        int level;
        int required;
        bool met;
    } contracts[] = {{1, -1, true}, {1, 2, false}, {2, 2, true}, {9, 2, true}, {1, 0, true}};
    // Contract levels compare the other way round, higher being better, also with an inclusive
    // limit. Requirements of -1 and 0 both pass at level 1.
    for (const auto& c : contracts)
        EXPECT_EQ(ThemeOffer::MeetsContractLv(c.level, c.required), c.met) << c.level << " for " << c.required;
    // The exact price is enough. A negative balance fails even against a price of 0, so a free
    // theme is no special case.
    EXPECT_TRUE(ThemeOffer::MeetsHardCurrency(300, 300));
    EXPECT_FALSE(ThemeOffer::MeetsHardCurrency(299, 300));
    EXPECT_TRUE(ThemeOffer::MeetsHardCurrency(0, 0));
    EXPECT_FALSE(ThemeOffer::MeetsHardCurrency(-1, 0));
}

TEST(ThemesPage, AnOddNumberOfIslandThemesIsFollowedByOneEmptyCell) {
    using Cell = FullScreenSubMenuThemes::Cell;
    // Island cells come first and the filler rounds them up to an even count: 3 islands + 1 filler
    // = 4, then the scientists start. With 2 or 0 islands there is no filler, and an odd number of
    // scientists gets none at the end.
    EXPECT_EQ(FullScreenSubMenuThemes::Cells(3, 2),
              (std::vector<Cell>{Cell::Island, Cell::Island, Cell::Island, Cell::Filler, Cell::Scientist,
                                 Cell::Scientist}));
    EXPECT_EQ(FullScreenSubMenuThemes::Cells(2, 1), (std::vector<Cell>{Cell::Island, Cell::Island, Cell::Scientist}));
    EXPECT_EQ(FullScreenSubMenuThemes::Cells(0, 1), (std::vector<Cell>{Cell::Scientist}));
}

}  // namespace
}  // namespace Caramora
