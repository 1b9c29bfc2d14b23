#include "src/scenes/ContractPopupPrefab.h"

#include "src/contracts/ContractPopup.h"
#include "src/contracts/SweetChoiceUI.h"
#include "src/core/Utils.h"
#include "src/scenes/PopupFrame.h"

namespace Caramora {
namespace {

using eng::Object;
using eng::Vec2;
using UB = UiBuilder;

constexpr Vec2 kPanelSize{1000, 620};
constexpr Vec2 kChoiceSize{280, 470};
// Upright the current contract sits above the choices, each as wide as the choices side by side.
constexpr Vec2 kUprightPanelSize{680, 1120};
constexpr Vec2 kUprightColumnSize{620, 470};
constexpr float kUprightColumnTop = -130;
constexpr eng::Color kCard{1, 1, 1, 1};
constexpr eng::Color kGlow{1, 0.84f, 0.3f, 1};
constexpr eng::Color kTrack{0.86f, 0.8f, 0.74f, 1};
constexpr eng::Color kCover{0.99f, 0.95f, 0.88f, 0.92f};
constexpr eng::Color kFactoryTint{0.97f, 0.83f, 0.62f, 1};
// The tint the sweets' hue shifts turn from: the first sweet's apple red (its shift is 0).
constexpr eng::Color kSweetTint{0.93f, 0.3f, 0.36f, 1};

// A key without a translation gives an empty text, not the key itself.
std::string Text(const char* key) {
    return Orlu::Utils::GetTranslation(key).value_or("");
}

// Keeps the sprite's proportions inside the given box and lets touches through to what lies
// beneath. The rounded sprite is a starting value; StatGroup, for one, replaces it at once.
eng::ui::Image& Picture(Object& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
    auto& image = UB::Panel(UB::Node(parent, name, anchor, position, size), UiColors::kWhite, "rounded");
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

eng::ui::Text& Line(Object& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                    const std::string& text, float fontSize) {
    return UB::Label(UB::Node(parent, name, anchor, position, size), "Text", text, fontSize, UiColors::kInk);
}

// A ROP or SV group: an icon and the one text the choice display finds inside.
Object& StatGroup(Object& card, const char* name, float x, const char* icon) {
    // The icon's 34 units and the value's 92 leave 4 of the group's 130 free.
    Object& group = UB::Node(card, name, {0.5f, 0}, {x, 120}, {130, 44});
    Picture(group, "Icon", {0, 0.5f}, {0, 0}, {34, 34}).sprite = icon;
    auto& value =
        UB::Label(UB::Node(group, "Value", {1, 0.5f}, {0, 0}, {92, 44}), "Text", "", 22, UiColors::kInk);
    value.horizontalAlign = eng::ui::HorizontalAlign::Left;
    return group;
}

// Builds one sweet card, `x` units from the panel's centre. The glow is 20 units larger than the
// card in both directions, so a rim of 10 shows on each side.
SweetChoiceUI& Choice(Object& panel, const char* name, float x, const std::shared_ptr<eng::Material>& tint) {
    Object& root = UB::Node(panel, name, PopupFrame::kCentre, {x, 0}, kChoiceSize);
    // First, so it glows from behind the card.
    auto& glow = UB::Panel(UB::Node(root, "Glow", PopupFrame::kCentre, {}, kChoiceSize + Vec2{20, 20}), kGlow,
                           "rounded");
    glow.raycastTarget = false;
    UB::Panel(UB::Fill(root, "Card"), kCard, "rounded").raycastTarget = false;
    auto& choice = root.AddComponent<SweetChoiceUI>();
    choice.m_glow = &glow;
    choice.m_title = &Line(root, "Title", {0.5f, 1}, {0, -16}, {kChoiceSize.x - 20, 44}, "", 28);
    choice.m_picture = &Picture(root, "Picture", {0.5f, 1}, {0, -66}, {110, 110});
    choice.m_description =
        &Line(root, "Description", {0.5f, 1}, {0, -184}, {kChoiceSize.x - 30, 110}, "", 20);
    choice.m_ropGroup = &StatGroup(root, "ROP", -66, "clock");
    choice.m_svGroup = &StatGroup(root, "SV", 66, "coin");
    auto& buy = UB::MakeButton(root, "PurchaseButton", {0.5f, 0}, {0, 22}, {230, 76}, UiColors::kConfirm, "");
    choice.m_purchaseButton = &buy;
    choice.m_purchaseButtonImage = buy.gameObject().GetComponent<eng::ui::Image>();
    // Relies on MakeButton naming its caption child "Text"; a new name there needs the same change
    // here.
    choice.m_priceText = buy.gameObject().FindChild("Text")->GetComponent<eng::ui::Text>();
    choice.m_uiHueShiftMaterial = tint;
    return choice;
}

// A panel over the choices that catches their touches, with one message.
Object& Overlay(Object& choices, const char* name, const char* key) {
    Object& overlay = UB::Fill(choices, name);
    UB::Panel(overlay, kCover, "rounded");
    // A card of its own under the message, so it never reads over the faded choices behind it.
    Object& card = UB::Node(overlay, "MessageCard", PopupFrame::kCentre, {}, {500, 170});
    UB::Panel(card, kCard, "rounded");
    Line(card, "Message", PopupFrame::kCentre, {}, {460, 150}, Text(key), 30);
    return overlay;
}

// The current sweet and level, the net worth against the next contract and the factory it moves to.
void CurrentContract(Object& panel, ContractPopup& popup) {
    Object& column = UB::Node(panel, "CurrentContract", {0, 0.5f}, {30, -50}, {320, 470});
    column.GetComponent<eng::ui::RectTransform>()->PlaceUpright({0.5f, 1}, {0, kUprightColumnTop},
                                                                kUprightColumnSize);
    UB::Panel(column, kCard, "rounded").raycastTarget = false;
    popup.m_contractLevelText = &Line(column, "Level", {0.5f, 1}, {0, -12}, {280, 44}, "", 32);
    popup.m_currentSweetPicture = &Picture(column, "SweetPicture", {0.5f, 1}, {0, -60}, {110, 110});
    popup.m_currentSweetName = &Line(column, "SweetName", {0.5f, 1}, {0, -176}, {290, 40}, "", 26);
    popup.m_netWorthText = &Line(column, "NetWorth", {0.5f, 1}, {0, -216}, {300, 56}, "", 20);
    Object& bar = UB::Node(column, "ProgressBar", {0.5f, 1}, {0, -276}, {280, 26});
    UB::Panel(bar, kTrack, "rounded").raycastTarget = false;
    auto& fill = UB::Panel(UB::Fill(bar, "Fill"), UiColors::kConfirm);
    fill.raycastTarget = false;
    popup.m_progressBar = &fill;
    Object& factory = UB::Node(column, "FactoryPanel", {0.5f, 0}, {0, 10}, {290, 150});
    popup.m_factoryPanel = &factory;
    popup.m_factoryPicture = &Picture(factory, "FactoryPicture", {0.5f, 1}, {0, 0}, {84, 84});
    popup.m_factoryPicture->color = kFactoryTint;
    Line(factory, "Message", {0.5f, 0}, {0, 0}, {290, 60}, Text("POPUPS/CONTRACT/NEXT_FACTORY"), 20);
}

void Choices(Object& panel, ContractPopup& popup) {
    Object& choices = UB::Node(panel, "Choices", {1, 0.5f}, {-30, -50}, {620, 470});
    choices.GetComponent<eng::ui::RectTransform>()->PlaceUpright(
        {0.5f, 1}, {0, kUprightColumnTop - kUprightColumnSize.y - 20}, kUprightColumnSize);
    Object& single = UB::Fill(choices, "SinglePanel");
    popup.m_singleChoicePanel = &single;
    popup.m_singleChoice = &Choice(single, "SingleChoice", 0, popup.m_uiHueShiftMaterial);
    Object& two = UB::Fill(choices, "DoublePanel");
    popup.m_doubleChoicePanel = &two;
    popup.m_firstChoice = &Choice(two, "FirstChoice", -152, popup.m_uiHueShiftMaterial);
    popup.m_secondChoice = &Choice(two, "SecondChoice", 152, popup.m_uiHueShiftMaterial);
    // The set-up shows the panel that fits the offer.
    single.SetActive(false);
    two.SetActive(false);
    popup.m_choicesCover = &Overlay(choices, "Cover", "POPUPS/CONTRACT/NET_WORTH_SHORT");
    Object& owned = Overlay(choices, "AllContractsOwned", "POPUPS/CONTRACT/ALL_OWNED");
    owned.SetActive(false);
    popup.m_allContractsOwnedPanel = &owned;
}

}  // namespace

void ContractPopupPrefab::Build(eng::Object& root) {
    auto& popup = PopupFrame::Build<ContractPopup>(root, kPanelSize);
    Object& panel = *popup.m_PopupTransform.Get();
    panel.GetComponent<eng::ui::RectTransform>()->PlaceUpright({}, kUprightPanelSize);
    popup.m_HeaderText->gameObject().Parent()->GetComponent<eng::ui::RectTransform>()->PlaceUpright(
        {0, -50}, {kUprightPanelSize.x - 60, 70});
    popup.m_HeaderText->text = Text("POPUPS/CONTRACT/TITLE");
    // The popup opens without texts of its own: no body, and one button that closes it.
    popup.m_BodyText->gameObject().Parent()->SetActive(false);
    popup.m_ConfirmButton->gameObject().SetActive(false);
    popup.m_CancelButton->gameObject().GetComponent<eng::ui::RectTransform>()->Place({1, 1}, {-20, -20},
                                                                                     {150, 60});
    popup.m_CancelButtonText->text = Text("POPUPS/CONTRACT/CLOSE");
    popup.m_uiHueShiftMaterial = eng::Material::Create("UIHueShift", kSweetTint);
    CurrentContract(panel, popup);
    Choices(panel, popup);
}

}  // namespace Caramora
