// The English texts service and the filling of named parameters.

#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "src/data/JsonLocalisation.h"
#include "tests/data/TempContent.h"

namespace Caramora {
namespace {

TEST(JsonLocalisationTest, TranslatesKnownKeysOnly) {
    // Raw string literals keep the JSON readable without escaped quotes. The parameter in the
    // second text comes back unfilled, because Translate only looks a key up and FillParameters is
    // a separate step.
    const auto texts = JsonLocalisation::FromText(R"({"POPUPS/OK": "OK", "A/B": "Level {VAR1}"})", "test");
    EXPECT_EQ(texts->Translate("POPUPS/OK", true), "OK");
    EXPECT_EQ(texts->Translate("A/B", false), "Level {VAR1}");
    // An unknown key gives no value at all, not the key itself or an empty text, so a caller has
    // to handle the empty optional.
    EXPECT_EQ(texts->Translate("POPUPS/NOPE", true), std::nullopt);
}

TEST(JsonLocalisationTest, BrokenFilesAreLoggedAndGiveNoTexts) {
    const eng::CapturingLogSink log;
    EXPECT_TRUE(JsonLocalisation::FromText("{", "en")->Texts().empty());
    EXPECT_TRUE(JsonLocalisation::FromText("[]", "en")->Texts().empty());
    // One bad entry does not spoil the file: the number under A is dropped and the text under B
    // stays, so one text is left.
    EXPECT_EQ(JsonLocalisation::FromText(R"({"A": 1, "B": "b"})", "en")->Texts().size(), 1u);
    const data_tests::TempContent temp;
    // The fresh temporary folder holds no Localisation folder, so the load fails, yet it still
    // returns an object with no texts instead of null. Four loads have now gone wrong, which gives
    // the four errors counted below.
    EXPECT_TRUE(JsonLocalisation::LoadLanguage(eng::Resources(temp.ContentDir()), "fr")->Texts().empty());
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 4);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Localisation file Localisation/fr.json is missing"));
}

TEST(JsonLocalisationTest, FillParametersReplacesNamedValues) {
    const std::map<std::string, std::string> values{
        {"VAR1", "Dispenser"}, {"VAR2", "3"}, {"VALUE", "<sprite=1> 5 K"}};
    EXPECT_EQ(JsonLocalisation::FillParameters("Upgrade {VAR1} to level {VAR2}", values),
              "Upgrade Dispenser to level 3");
    EXPECT_EQ(JsonLocalisation::FillParameters("You earned {VALUE}!", values), "You earned <sprite=1> 5 K!");
    // A name that is not in the map keeps its braces, and a brace that is never closed is left as
    // written even though VAR2 has a value.
    EXPECT_EQ(JsonLocalisation::FillParameters("{UNKNOWN} and {VAR2", values), "{UNKNOWN} and {VAR2");
    EXPECT_EQ(JsonLocalisation::FillParameters("", values), "");
}

TEST(JsonLocalisationTest, ShippedEnglishTextsLoad) {
    const eng::CapturingLogSink log;
    const auto texts =
        JsonLocalisation::LoadLanguage(eng::Resources(data_tests::TempContent::ShippedContentDir()), "en");
    // Without a lower bound on the size, an empty table would let the loop below pass without
    // checking a single text.
    EXPECT_GT(texts->Texts().size(), 100u);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
    for (const auto& [key, text] : texts->Texts()) EXPECT_FALSE(text.empty()) << key;
}

}  // namespace
}  // namespace Caramora
