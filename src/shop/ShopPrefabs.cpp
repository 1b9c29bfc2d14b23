/*
 * Builds the shop's row templates in code. Each builder places the root, adds its panels, texts
 * and buttons, and, for the two entry templates, stores pointers to those parts in the entry
 * component, which fills them in later. Register ties builders to resource paths, and the Setup
 * methods hand the same paths to the pages, so both sides must use the shared constants. The
 * themes row has no path: the page gets its builder directly.
 */
#include "src/shop/ShopPrefabs.h"

#include "engine/ui/LayoutGroup.h"
#include "src/core/Utils.h"
#include "src/shop/CustomisationEntry.h"
#include "src/shop/IAPCurrencyEntry.h"
#include "src/ui/UiBuilder.h"

namespace Caramora {
namespace {

using eng::Object;
using eng::Vec2;
using UB = UiBuilder;

constexpr Vec2 kPackSize{720, 120};
// Two cells take 708 of the row's 720 units, which leaves the gap of 12 that BuildThemesRow works
// out; a cell wider than 360 would make that gap negative.
constexpr Vec2 kCellSize{354, 300};
constexpr eng::Color kCard{1, 1, 1, 0.85f};
constexpr eng::Color kPicture{0.95f, 0.8f, 0.9f, 1};

// The entry's pointers lead to objects under this same root, so the children must stay in place
// for as long as the entry is used.
void BuildCurrencyEntry(Object& root) {
    root.AddComponent<eng::ui::RectTransform>().Place({0.5f, 0.5f}, {}, kPackSize);
    UB::Panel(root, kCard, "rounded");
    auto& entry = root.AddComponent<IAPCurrencyEntry>();
    auto& image = UB::Panel(UB::At(root, "Icon", 16, 14, {92, 92}), UiColors::kWhite, "gem");
    image.preserveAspect = true;
    image.raycastTarget = false;
    entry.m_image = &image;
    entry.m_title = &UB::TextAt(root, "Title", 124, 14, {340, 46}, 30, UiColors::kInk);
    entry.m_amount = &UB::TextAt(root, "Amount", 124, 64, {340, 42}, 28, UiColors::kInk);
    auto& button = UB::MakeButton(root, "BuyButton", {1, 0.5f}, {-20, 0}, {220, 80}, UiColors::kConfirm, "");
    entry.m_button = &button;
    // The button is made with an empty label, and its text object is found by the name "Text". The
    // result is used without a null test, so MakeButton has to keep creating a child of that name.
    entry.m_price = button.gameObject().FindChild("Text")->GetComponent<eng::ui::Text>();
    entry.m_price->fontSize = 26;
}

void BuildCustomisationEntry(Object& root) {
    root.AddComponent<eng::ui::RectTransform>().Place({0.5f, 0.5f}, {}, kCellSize);
    UB::Panel(root, kCard, "rounded");
    auto& entry = root.AddComponent<CustomisationEntry>();
    // The picture is centred in the cell by its offset: (354 - 160) / 2 = 97.
    auto& picture = UB::Panel(UB::At(root, "Picture", 97, 12, {160, 110}), kPicture, "rounded");
    picture.raycastTarget = false;
    entry.m_picture = &picture;
    entry.m_title =
        &UB::TextAt(root, "Title", 10, 128, {334, 40}, 26, UiColors::kInk, eng::ui::HorizontalAlign::Center);
    // The lines are stacked by hand: the title starts at 128 and is 40 high, so this one starts at
    // 168, and 28 further on the efficiency line starts at 196. Changing one height means moving
    // those after it. The entry gets the line's object as well as its text, so it can hide the
    // whole line.
    Object& contract = UB::At(root, "ContractReq", 10, 168, {334, 28});
    entry.m_contractReqObject = &contract;
    entry.m_contractReqText = &UB::Label(contract, "Text", "", 20, CustomisationEntry::kBlack);
    Object& efficiency = UB::At(root, "EfficiencyReq", 10, 196, {334, 28});
    entry.m_efficiencyReqObject = &efficiency;
    entry.m_efficiencyReqText = &UB::Label(efficiency, "Text", "", 20, CustomisationEntry::kBlack);
    auto& button = UB::MakeButton(root, "Button", {0.5f, 0}, {0, 12}, {240, 62}, UiColors::kBar, "");
    entry.m_button = &button;
    // This is the image on the button's own object, so the entry can restyle the button itself
    // along with its price.
    entry.m_pricePicture = button.gameObject().GetComponent<eng::ui::Image>();
    entry.m_priceText = button.gameObject().FindChild("Text")->GetComponent<eng::ui::Text>();
    entry.m_priceText->fontSize = 26;
}

// This template has no entry component, and its label is looked up once, when the template is
// built.
void BuildRestorePurchases(Object& root) {
    root.AddComponent<eng::ui::RectTransform>().Place({0.5f, 0.5f}, {}, {kPackSize.x, 90});
    UB::MakeButton(root, "Button", {0.5f, 0.5f}, {}, {360, 70}, UiColors::kBar,
                   Orlu::Utils::TranslationOrKey("SHOP/RESTORE_PURCHASES"));
}

void BuildThemesRow(Object& root) {
    root.AddComponent<eng::ui::RectTransform>().Place({0.5f, 0.5f}, {}, {kPackSize.x, kCellSize.y});
    auto& cells = root.AddComponent<eng::ui::HorizontalLayoutGroup>();
    // 720 - 2 * 354 = 12, so two cells and the gap fill the row exactly.
    cells.spacing = kPackSize.x - 2 * kCellSize.x;
    cells.controlChildCrossSize = false;
}

}  // namespace

void ShopPrefabs::Register(eng::Resources& resources) {
    resources.RegisterPrefab(kCurrencyEntry, &BuildCurrencyEntry);
    resources.RegisterPrefab(kCustomisationEntry, &BuildCustomisationEntry);
    resources.RegisterPrefab(kRestorePurchases, &BuildRestorePurchases);
}

void ShopPrefabs::SetupCurrencyPage(FullScreenSubMenuCurrency& page) {
    page.m_entryPrefabPath = kCurrencyEntry;
    page.m_restorePrefabPath = kRestorePurchases;
}

void ShopPrefabs::SetupThemesPage(FullScreenSubMenuThemes& page) {
    page.m_entryPrefabPath = kCustomisationEntry;
    // Given as a function and not as a path, which is why Register has no line for the row.
    page.m_rowPrefab = &BuildThemesRow;
    page.m_cellSize = kCellSize;
}

}  // namespace Caramora
