#pragma once
// One button of the notice column: its kind sets the icon and the colour; a second raising of the
// same kind counts on the button instead of adding one. A press runs the raiser's action, then the
// removal. Idle buttons (back in the pool) have the kind eDefault and no press handler.

#include <array>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/CRDataTypes.h"

namespace Caramora {

class IngameNotificationEntry : public eng::Component {
public:
    using Type = CRDataTypes::eIngameNotificationTypes;
    static constexpr std::size_t kTypeCount = static_cast<std::size_t>(Type::eDefault);

    // The button colour of a kind (the idle kind keeps whatever it had).
    static eng::Color ColourOf(Type type);

    void SetType(Type type);
    // The press action (may be empty) runs first, then the removal with this button.
    void SetCallback(std::function<void()> pressed, std::function<void(IngameNotificationEntry&)> remove);
    void IncrementCount();
    Type GetEntryNotificationType() const { return m_notificationType; }
    int Counter() const { return m_counter; }
    // Pressing the button, as the pointer does.
    void Press();

    void OnDisable() override;

    eng::Handle<eng::ui::Button> m_button;
    eng::Handle<eng::ui::Image> m_ButtonImage;
    eng::Handle<eng::ui::Image> m_iconImage;
    eng::Handle<eng::ui::Text> m_iconText;
    eng::Handle<eng::Object> m_counterObject;
    eng::Handle<eng::ui::Text> m_counterText;
    // Per kind, by its number: the icon's sprite and the word beside it.
    std::array<std::string, kTypeCount> m_icons;
    std::array<std::string, kTypeCount> m_captions;

private:
    void ShowCounter();

    Type m_notificationType = Type::eDefault;
    int m_counter = 0;
};

}  // namespace Caramora
