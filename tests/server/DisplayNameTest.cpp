#include <gtest/gtest.h>

#include "server/DisplayNameRules.h"
#include "tests/server/TestServer.h"

namespace Caramora::Server::Testing {
namespace {

struct NameCase {
    const char* label;
    std::string name;
    int status;
    const char* error;
};

class DisplayNameTest : public ::testing::Test {
protected:
    Reply SetName(const std::string& name, const std::string& ticket) {
        return m_server.Client().Post("/Client/UpdateUserTitleDisplayName", {{"DisplayName", name}}, ticket);
    }

    TestServer m_server;
};

std::string Marks(int count) {
    std::string marks;
    for (int i = 0; i < count; ++i) marks += "\u0301";
    return marks;
}

TEST_F(DisplayNameTest, NamesMustShowAsThemselves) {
    const std::vector<NameCase> cases = {
        // Markup another player's board would draw.
        {"colour tag", "<color=red>ADMIN", 400, "InvalidParams"},
        {"sprite tags", "<sprite=0><sprite=1>", 400, "InvalidParams"},
        {"transparent colour", "<color=#00000000>hide", 400, "InvalidParams"},
        {"line break tag", "Top<br>Dog", 400, "InvalidParams"},
        // Controls and separators.
        {"C1 next line", "Candy\u0085Man", 400, "InvalidParams"},
        {"C1 control sequence introducer", "Candy\u009BMan", 400, "InvalidParams"},
        {"line separator", "Candy\u2028Man", 400, "InvalidParams"},
        {"paragraph separator", "Candy\u2029Man", 400, "InvalidParams"},
        // Names that show blank.
        {"spaces", "     ", 400, "InvalidParams"},
        {"ideographic spaces", "\u3000\u3000\u3000", 400, "InvalidParams"},
        {"braille blanks", "\u2800\u2800\u2800", 400, "InvalidParams"},
        {"lone combining marks", "\u0301\u0302\u0303", 400, "InvalidParams"},
        // Characters that draw nothing.
        {"musical formatting", "Candy\U0001D173Man", 400, "InvalidParams"},
        {"variation selector supplement", "Candy\U000E0100Man", 400, "InvalidParams"},
        {"hangul filler", "\u3164\u3164\u3164", 400, "InvalidParams"},
        {"a letter piled with marks", "Za" + Marks(24) + "lgo", 400, "InvalidParams"},
        // A bot's name, as spelt or in another case or with look-alike letters (Cyrillic "е").
        {"a bot's exact name", "CaramelQueen", 400, "NameNotAvailable"},
        {"a bot's name in other case", "caramelqueen", 400, "NameNotAvailable"},
        {"a bot's name with look-alikes", "CaramelQu\u0435\u0435n", 400, "NameNotAvailable"},
        // Names that stay allowed.
        {"plain", "JollyGuru007", 200, ""},
        {"spaces inside", "Mr Toffee", 200, ""},
        {"accents", "Crème Brûlée", 200, ""},
        {"a few stacked marks", "Tie\u0302\u0301ng", 200, ""},
        {"ideographs", "\u7CD6\u679C\u738B", 200, ""},
        {"a heart made of text", "Candy 3", 200, ""},
    };
    const auto [ticket, id] = m_server.Client().Login("namer");
    for (const auto& c : cases) {
        const Reply reply = SetName(c.name, ticket);
        EXPECT_EQ(reply.status, c.status) << c.label << ": " << reply.text;
        if (c.status != 200) {
            EXPECT_EQ(reply.body.value("error", ""), c.error) << c.label;
        }
    }
}

TEST_F(DisplayNameTest, AnotherPlayersNameCannotBeCopied) {
    const auto [first, firstId] = m_server.Client().Login("first");
    const auto [second, secondId] = m_server.Client().Login("second");
    ASSERT_EQ(SetName("Gobstopper", first).status, 200);
    const Reply copied = SetName("Gobstopper", second);
    EXPECT_EQ(copied.status, 400) << copied.text;
    EXPECT_EQ(copied.body.value("error", ""), "NameNotAvailable");
    // Keeping one's own name is no copy.
    EXPECT_EQ(SetName("Gobstopper", first).status, 200);
}

TEST(DisplayNameRulesTest, SkeletonsMatchWhatReadsAlike) {
    EXPECT_EQ(DisplayNameRules::Skeleton("Toffee"), DisplayNameRules::Skeleton("TOFFEE"));
    EXPECT_EQ(DisplayNameRules::Skeleton("paypal"), DisplayNameRules::Skeleton("p\u0430ypal"));
    EXPECT_NE(DisplayNameRules::Skeleton("Toffee"), DisplayNameRules::Skeleton("Taffy"));
    const DisplayNameRules rules({"MintMogul"});
    EXPECT_TRUE(rules.Reserved("mintmogul"));
    EXPECT_FALSE(rules.Reserved("MintMogul2"));
}

}  // namespace
}  // namespace Caramora::Server::Testing
