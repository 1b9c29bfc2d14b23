#include "src/staff/StaffManagementEntryUI.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/ui/RectTransform.h"
#include "src/core/GlobalController.h"
#include "src/core/Utils.h"
#include "src/staff/ChangeStaffSettingAction.h"
#include "src/staff/StaffEffectSense.h"
#include "src/staff/StaffManager.h"

namespace Caramora {
namespace {

using Type = StaffManagementData::Type;
using EffectType = StaffManagementData::IncrementEffectType;

void SetText(eng::ui::Text* label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace

const std::array<const char*, 7> StaffManagementEntryUI::m_rateLocStrings{
    "STAFF_MANAGEMENT/UID_RATE_E_HIGH", "STAFF_MANAGEMENT/UID_RATE_V_HIGH",
    "STAFF_MANAGEMENT/UID_RATE_HIGH",   "STAFF_MANAGEMENT/UID_RATE_NEUTRAL",
    "STAFF_MANAGEMENT/UID_RATE_LOW",    "STAFF_MANAGEMENT/UID_RATE_V_LOW",
    "STAFF_MANAGEMENT/UID_RATE_E_LOW"};
const std::array<const char*, 7> StaffManagementEntryUI::m_valueLocStrings{
    "STAFF_MANAGEMENT/UID_VALUE_E_LOW", "STAFF_MANAGEMENT/UID_VALUE_V_LOW",
    "STAFF_MANAGEMENT/UID_VALUE_LOW",   "STAFF_MANAGEMENT/UID_VALUE_NEUTRAL",
    "STAFF_MANAGEMENT/UID_VALUE_HIGH",  "STAFF_MANAGEMENT/UID_VALUE_V_HIGH",
    "STAFF_MANAGEMENT/UID_VALUE_E_HIGH"};

void StaffManagementEntryUI::Start() {
    if (auto* add = m_addButton.Get())
        m_addListener = add->onClick.AddListener([this] { OnAddButtonPress(); });
    if (auto* minus = m_minusButton.Get())
        m_minusListener = minus->onClick.AddListener([this] { OnMinusButtonPress(); });
}

// The listeners capture this, so they must not outlast the row; a button or slider that is already
// gone is skipped.
void StaffManagementEntryUI::OnDestroy() {
    if (auto* add = m_addButton.Get()) add->onClick.RemoveListener(m_addListener);
    if (auto* minus = m_minusButton.Get()) minus->onClick.RemoveListener(m_minusListener);
    if (auto* slider = m_slider.Get()) slider->onValueChanged.RemoveListener(m_sliderListener);
}

int StaffManagementEntryUI::MinIncrement() const {
    return m_data.MinIncrement();
}

int StaffManagementEntryUI::MaxIncrement() const {
    return m_data.MaxIncrement();
}

void StaffManagementEntryUI::InitEntry(const StaffManagementData& data) {
    m_data = data;
    SetText(m_title.Get(), data.m_title);
    SetText(m_leftDescription.Get(), Orlu::Utils::TranslationOrKey(data.m_minusEffectDesc));
    SetText(m_rightDescription.Get(), Orlu::Utils::TranslationOrKey(data.m_positiveEffectDesc));
    if (auto* icon = m_icon.Get()) icon->sprite = data.m_iconPath;
    const StaffManager* staff = GlobalController::StaffManager();
    m_incrementIdx = staff ? staff->GetIncrement(data.m_uid) : 0;
    // A stored increment outside the record's range is pulled to the nearest end before it reaches
    // the slider. For a record of neither type it stays as stored.
    if (data.m_type == Type::MID_POINT || data.m_type == Type::INCREASE_ONLY) {
        m_incrementIdx = std::clamp(m_incrementIdx, MinIncrement(), MaxIncrement());
        // Half() rounds down, so 5 increments give marks for 4 steps, which keeps the centre on a
        // whole step.
        if (data.m_type == Type::MID_POINT)
            BuildMarks(Half() * 2, true, false);
        else
            BuildMarks(data.m_increments, true, true);
    } else {
        eng::Log::Error("Invalid Staff Management Type");
    }
    if (auto* slider = m_slider.Get()) {
        slider->minValue = static_cast<float>(MinIncrement());
        slider->maxValue = static_cast<float>(MaxIncrement());
        slider->wholeNumbers = true;
        slider->SetValue(static_cast<float>(m_incrementIdx), false);
        // Taking off the earlier listener first keeps a second InitEntry from leaving two that
        // both handle each move.
        slider->onValueChanged.RemoveListener(m_sliderListener);
        m_sliderListener = slider->onValueChanged.AddListener([this](float v) { OnValueChanged(v); });
    }
    UpdateUI();
}

// Marks run evenly along the slider; for a centred slider the outermost on each side stand out, for
// an increase-only one every mark but the first.
void StaffManagementEntryUI::BuildMarks(int count, bool shownMiddle, bool shownRight) {
    eng::Object* container = m_marksContainer.Get();
    if (container) {
        // A slider of count steps needs count + 1 marks: with 4 the anchors are 0, 0.25, 0.5, 0.75
        // and 1. With 0 the single mark goes to the middle, which also avoids dividing by zero.
        for (int i = 0; i <= count; ++i) {
            const bool outer = m_data.m_type == Type::MID_POINT ? (i == 0 || i == count) : i == 0;
            eng::Object& mark = container->CreateChild(fmt::format("Mark{}", i));
            auto& rect = mark.AddComponent<eng::ui::RectTransform>();
            const float x = count > 0 ? static_cast<float>(i) / static_cast<float>(count) : 0.5f;
            rect.anchorMin = rect.anchorMax = {x, 0.5f};
            rect.sizeDelta = {4, outer ? 30.0f : 30.0f * kMinorMarkHeight};
            auto& image = mark.AddComponent<eng::ui::Image>();
            image.color = outer ? eng::Color{1, 1, 1, 1} : kMinorMarkColour;
        }
    }
    if (auto* middle = m_middleMark.Get()) middle->SetActive(shownMiddle);
    if (auto* right = m_rightMark.Get()) right->SetActive(shownRight);
}

void StaffManagementEntryUI::OnAddButtonPress() {
    SetIncrement(m_incrementIdx + 1);
}

void StaffManagementEntryUI::OnMinusButtonPress() {
    SetIncrement(m_incrementIdx - 1);
}

// SetIncrement moves the slider itself, and the flag keeps a change event raised by that from
// starting another SetIncrement. The value is a float, so it is rounded: 1.9999 becomes 2, where a
// plain cast would give 1.
void StaffManagementEntryUI::OnValueChanged(float value) {
    if (!m_settingSlider) SetIncrement(static_cast<int>(std::lround(value)));
}

// Buttons and slider both end here. The action runs before any member changes, so when it is
// refused the index and the labels keep their earlier values.
void StaffManagementEntryUI::SetIncrement(int value) {
    // Without a staff manager the row still follows the player's hand; it has nothing to keep.
    if (GlobalController::StaffManager() && !ChangeStaffSettingAction(m_data, value).Run()) return;
    m_incrementIdx = value;
    if (auto* slider = m_slider.Get()) {
        m_settingSlider = true;
        slider->SetValue(static_cast<float>(value));
        m_settingSlider = false;
    }
    UpdateUI();
}

int StaffManagementEntryUI::Steps() const {
    const int i = std::abs(m_incrementIdx);
    if (i == 0) return 0;
    if (m_data.m_type == Type::MID_POINT) return std::min(i, 3);
    const int reach = std::max(1, m_data.m_increments);
    return std::clamp((3 * i + reach - 1) / reach, 1, 3);
}

std::string StaffManagementEntryUI::IntText(bool right) const {
    const int i = m_incrementIdx;
    if (m_data.m_type == Type::INCREASE_ONLY) return fmt::format("{}{}", right ? '+' : '-', i);
    return right && i >= 0 ? fmt::format("+{}", i) : fmt::format("{}", i);
}

StaffManagementEntryUI::Reading StaffManagementEntryUI::Read(EffectType type,
                                                             StaffManagementData::IncrementType effect,
                                                             float perIncrement, bool right) const {
    const StaffEffectSense sense = StaffEffectSense::Of(effect);
    const float change = perIncrement * static_cast<float>(m_incrementIdx);
    const int steps = change == 0 ? 0 : Steps();
    // +1: the named quantity rises; -1: it falls.
    const int direction = (change > 0) == sense.followsModifier ? 1 : -1;
    const bool good = (direction > 0) == sense.moreIsGood;
    const eng::Color colour = steps == 0 ? kNeutralColour : (good ? m_greenColour : m_redColour);
    const auto word = [](const std::array<const char*, 7>& words, int index) {
        return Orlu::Utils::TranslationOrKey(words[static_cast<std::size_t>(std::clamp(index, 0, 6))]);
    };
    switch (type) {
        case EffectType::VALUE:
            return {word(m_valueLocStrings, 3 + (good ? steps : -steps)), colour};
        case EffectType::RATE:
            return {word(m_rateLocStrings, 3 - direction * steps), colour};
        case EffectType::INT:
            return {IntText(right), colour};
        case EffectType::INVALID:
            break;
    }
    return {"", colour};
}

void StaffManagementEntryUI::UpdateUI() {
    if (m_data.m_type != Type::MID_POINT && m_data.m_type != Type::INCREASE_ONLY) {
        eng::Log::Error("Invalid Staff Management Type");
        return;
    }
    const auto show = [](eng::ui::Text* label, const Reading& reading) {
        if (!label) return;
        label->text = reading.text;
        label->color = reading.colour;
    };
    show(m_leftLabel.Get(),
         Read(m_data.m_incrementEffectType1, m_data.m_incrementType1, m_data.m_perTapIncrement1, false));
    show(m_rightLabel.Get(),
         Read(m_data.m_incrementEffectType2, m_data.m_incrementType2, m_data.m_perTapIncrement2, true));
    const int i = m_incrementIdx;
    if (auto* minus = m_minusButton.Get()) minus->interactable = i > MinIncrement();
    if (auto* add = m_addButton.Get()) add->interactable = i < MaxIncrement();
}

}  // namespace Caramora
