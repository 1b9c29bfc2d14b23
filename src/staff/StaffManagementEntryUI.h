#pragma once
// One row of the staff screen: the setting's icon and title, what each side affects, and a slider of
// whole increments between the two sides' current ratings, with add and minus buttons. Moving it
// stores the increment with the staff manager, effective at once.

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/data/StaffManagementData.h"

namespace Caramora {

class StaffManagementEntryUI : public eng::Component {
public:
    // Values run from the worst to the best; rates from the highest to the lowest.
    static const std::array<const char*, 7> m_rateLocStrings;
    static const std::array<const char*, 7> m_valueLocStrings;
    static constexpr eng::Color kMinorMarkColour{0.2f, 0.2f, 0.2f, 1};
    static constexpr float kMinorMarkHeight = 0.8f;
    static constexpr eng::Color kNeutralColour{0.6f, 0.6f, 0.6f, 1};

    void Start() override;
    void OnDestroy() override;

    void InitEntry(const StaffManagementData& data);
    void OnAddButtonPress();
    void OnMinusButtonPress();
    void OnValueChanged(float value);
    void UpdateUI();
    int GetIncrementIndex() const { return m_incrementIdx; }

    // Set up in the scene.
    eng::Handle<eng::ui::Text> m_title;
    // What each side affects, and its rating at the current increment.
    eng::Handle<eng::ui::Text> m_leftDescription;
    eng::Handle<eng::ui::Text> m_rightDescription;
    eng::Handle<eng::ui::Text> m_leftLabel;
    eng::Handle<eng::ui::Text> m_rightLabel;
    eng::Handle<eng::ui::Image> m_icon;
    eng::Handle<eng::ui::Slider> m_slider;
    eng::Handle<eng::ui::Button> m_addButton;
    eng::Handle<eng::ui::Button> m_minusButton;
    eng::Handle<eng::Object> m_marksContainer;
    eng::Handle<eng::Object> m_middleMark;
    eng::Handle<eng::Object> m_rightMark;
    eng::Color m_greenColour{0.2f, 0.75f, 0.3f, 1};
    eng::Color m_redColour{0.85f, 0.25f, 0.25f, 1};

private:
    int Half() const { return m_data.m_increments / 2; }
    int MinIncrement() const;
    int MaxIncrement() const;
    void SetIncrement(int value);
    void BuildMarks(int count, bool shownMiddle, bool shownRight);
    // One side's reading at the current increment: its words (or number) and its colour. The words
    // follow what the effect does to the quantity the side names, green when that is good for the
    // player, red when it is bad, grey while the slider leaves it alone.
    struct Reading {
        std::string text;
        eng::Color colour;
    };
    Reading Read(StaffManagementData::IncrementEffectType type, StaffManagementData::IncrementType effect,
                 float perIncrement, bool right) const;
    // How far the quantity has moved: 0 untouched, 1 to 3 ever further (the slider's reach in thirds).
    int Steps() const;
    std::string IntText(bool right) const;

    StaffManagementData m_data;
    int m_incrementIdx = 0;
    int m_addListener = 0;
    int m_minusListener = 0;
    int m_sliderListener = 0;
    bool m_settingSlider = false;
};

}  // namespace Caramora
