// Every picture the interface can show is one the build paints: the icon paths of every shipped table,
// and the sprite of every image on every page of a running game.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Image.h"
#include "src/boot/Game.h"
#include "src/core/GlobalController.h"
#include "src/ui/FullScreenMenuContainer.h"
#include "src/ui/MenuManager.h"
#include "tests/common/TestRuntime.h"

namespace {

namespace fs = std::filesystem;

const char* const kJobIconFolder = "JobIcons/";

bool Painted(const fs::path& content, const std::string& name) {
    return fs::exists(content / "Sprites" / (eng::ui::Image::SpriteName(name) + ".png"));
}

// Every "…ICON_PATH" cell of every table; jobs name theirs inside the job icon folder.
std::set<std::string> TableIcons(const fs::path& content) {
    std::set<std::string> names;
    for (const auto& file : fs::directory_iterator(content / "JsonData")) {
        std::ifstream in(file.path());
        const nlohmann::json rows = nlohmann::json::parse(in, nullptr, false);
        if (!rows.is_array()) continue;
        const bool jobs = file.path().stem() == "MiniQuestsV2";
        for (const auto& row : rows) {
            if (!row.is_object()) continue;
            for (const auto& [column, value] : row.items()) {
                const bool icon =
                    column.size() >= 9 && column.compare(column.size() - 9, 9, "ICON_PATH") == 0;
                if (!icon || !value.is_string() || value == "" || value == "REMOVE") continue;
                names.insert(jobs ? kJobIconFolder + value.get<std::string>() : value.get<std::string>());
            }
        }
    }
    return names;
}

std::set<std::string> ShownSprites(eng::Runtime& runtime) {
    std::set<std::string> names;
    for (const eng::ui::Image* image : runtime.FindObjectsOfType<eng::ui::Image>()) {
        if (!image->sprite.empty()) names.insert(image->sprite);
        // A job's rarity trim lies over its icon: shown without its picture it is a blank square.
        EXPECT_FALSE(image->gameObject().Name() == "Trim" && image->sprite.empty()) << "a bare trim is shown";
    }
    return names;
}

TEST(Pictures, EveryTableIconIsPainted) {
    const fs::path content = eng::Resources::DefaultContentRoot();
    const std::set<std::string> icons = TableIcons(content);
    ASSERT_GT(icons.size(), 50u);
    for (const std::string& name : icons) EXPECT_TRUE(Painted(content, name)) << name;
    for (const char* promised : {"Sprites/Shop/GEMS_SMALL", "Sprites/Themes/LAVA", "JobIcons/restock_sugar"})
        EXPECT_TRUE(icons.count(promised)) << promised;
}

TEST(Pictures, EveryImageOnEveryPageIsPainted) {
    testing_support::TestRuntime rt;
    Caramora::Game::Boot(*rt);
    rt.Frames(120);
    std::set<std::string> shown = ShownSprites(*rt);
    const std::pair<int, int> pages[] = {
        {Caramora::eUpgradesMenu, 0}, {Caramora::eUpgradesMenu, 1}, {Caramora::eUpgradesMenu, 2},
        {Caramora::eQuestsMenu, 0},   {Caramora::eQuestsMenu, 1},   {Caramora::eCompeteMenu, 0},
        {Caramora::eCompeteMenu, 1},  {Caramora::eShopMenu, 0},     {Caramora::eShopMenu, 1}};
    for (const auto& [group, page] : pages) {
        Caramora::FullScreenMenuContainer::Show(Caramora::FullScreenMenuArgs(group, page));
        rt.Frames(10);
        shown.merge(ShownSprites(*rt));
        if (Caramora::MenuManager* menus = Caramora::GlobalController::MenuManager())
            menus->RemoveFullScreenMenuFromStack();
        rt.Frames(2);
    }
    ASSERT_GT(shown.size(), 10u);
    const fs::path content = eng::Resources::DefaultContentRoot();
    for (const std::string& name : shown) EXPECT_TRUE(Painted(content, name)) << name;
}

}  // namespace
