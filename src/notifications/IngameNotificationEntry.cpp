#include "src/notifications/IngameNotificationEntry.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"

namespace Caramora {
namespace {

constexpr eng::Color kRed{0.82f, 0.24f, 0.29f, 1};
constexpr eng::Color kOrange{0.98f, 0.5f, 0.08f, 1};
constexpr eng::Color kBlue{0.24f, 0.43f, 0.82f, 1};
constexpr eng::Color kGreen{0, 0.8f, 0.15f, 1};

}  // namespace

eng::Color IngameNotificationEntry::ColourOf(Type type) {
    switch (type) {
        case Type::eAccidentReport:
        case Type::eTransportLimitReached:
            return kRed;
        case Type::eSugarOverdriveReached:
        case Type::eNoInternet:
            return kOrange;
        case Type::eFeedbackRequest:
            return kGreen;
        default:
            return kBlue;
    }
}

void IngameNotificationEntry::SetType(Type type) {
    m_notificationType = type;
    m_counter = 0;
    IncrementCount();
    if (type == Type::eDefault) {
        eng::Log::Error("IngameNotificationEntry: a notice was given the idle kind");
        return;
    }
    // Named by its kind, so a script can find it in the column.
    gameObject().SetName(Orlu::EnumName(type));
    const auto index = static_cast<std::size_t>(type);
    if (auto* icon = m_iconImage.Get()) icon->sprite = m_icons[index];
    if (auto* caption = m_iconText.Get()) caption->text = m_captions[index];
    if (auto* image = m_ButtonImage.Get()) image->color = ColourOf(type);
}

void IngameNotificationEntry::SetCallback(std::function<void()> pressed,
                                          std::function<void(IngameNotificationEntry&)> remove) {
    eng::ui::Button* button = m_button.Get();
    if (!button) return;
    button->onClick.RemoveAllListeners();
    if (pressed) button->onClick.AddListener(std::move(pressed));
    if (remove) button->onClick.AddListener([this, remove = std::move(remove)] { remove(*this); });
}

void IngameNotificationEntry::IncrementCount() {
    ++m_counter;
    ShowCounter();
}

void IngameNotificationEntry::ShowCounter() {
    if (auto* counter = m_counterObject.Get()) counter->SetActive(m_counter > 1);
    if (auto* text = m_counterText.Get()) text->text = std::to_string(m_counter);
}

void IngameNotificationEntry::Press() {
    if (eng::ui::Button* button = m_button.Get()) button->onClick.Invoke();
}

void IngameNotificationEntry::OnDisable() {
    m_notificationType = Type::eDefault;
    if (eng::ui::Button* button = m_button.Get()) button->onClick.RemoveAllListeners();
}

}  // namespace Caramora
