#include "src/hud/Celebration.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Random.h"
#include "engine/ui/RectTransform.h"
#include "src/core/EventManager.h"
#include "src/core/EventNames.h"
#include "src/core/GlobalController.h"
#include "src/core/Utils.h"
#include "src/data/JsonLocalisation.h"
#include "src/persistence/ProfileManager.h"

namespace Caramora {
namespace {

using Orlu::Events::EventCallback;
using Orlu::Events::EventManager;

constexpr float kGravity = -900;  // canvas units per second squared
const eng::Color kColours[] = {
    {1, 0.4f, 0.6f, 1}, {1, 0.85f, 0.3f, 1}, {0.4f, 0.8f, 1, 1}, {0.5f, 0.9f, 0.5f, 1}};

}  // namespace

void Celebration::Start() {
    EventManager::Instance().RegisterListener(EventNames::m_ContractUpgraded,
                                              EventCallback(this, &Celebration::ContractTaken));
    // Remembered at the start so the first upgrade has something to compare with; left at -1, any
    // factory index from 0 up would look new.
    m_factoryIndex = ProfileManager::CurrentContractFactoryIndex();
    // The colours repeat in turn: with four of them, piece 4 gets the first again.
    for (std::size_t i = 0; i < m_confetti.size(); ++i)
        if (eng::ui::Image* piece = m_confetti[i].Get()) piece->color = kColours[i % std::size(kColours)];
    gameObject().SetActive(true);
    if (eng::ui::Text* banner = m_banner.Get()) banner->gameObject().SetActive(false);
    for (auto& piece : m_confetti)
        if (eng::ui::Image* p = piece.Get()) p->gameObject().SetActive(false);
}

void Celebration::OnDestroy() {
    EventManager::Instance().UnregisterListener(EventNames::m_ContractUpgraded,
                                                EventCallback(this, &Celebration::ContractTaken));
}

void Celebration::ContractTaken(const Orlu::Events::EventArg&) {
    const int factory = ProfileManager::CurrentContractFactoryIndex();
    // Compared before the stored index is overwritten on the next line.
    const bool newFactory = factory != m_factoryIndex;
    m_factoryIndex = factory;
    const ProfileManager* profile = GlobalController::ProfileManager();
    const std::string level = profile ? std::to_string(profile->GetContractLevel()) : "";
    Play(newFactory ? Orlu::Utils::TranslationOrKey("CELEBRATION/NEW_FACTORY")
                    : JsonLocalisation::FillParameters(Orlu::Utils::TranslationOrKey("CELEBRATION/CONTRACT"),
                                                       {{"LEVEL", level}}));
}

void Celebration::Play(const std::string& text) {
    m_age = 0;
    if (eng::ui::Text* banner = m_banner.Get()) {
        banner->text = text;
        banner->gameObject().SetActive(true);
    }
    m_flights.clear();
    for (auto& piece : m_confetti) {
        const float angle = eng::Random::Scenery().Range(0.15f, 0.85f) * std::numbers::pi_v<float>;
        const float speed = eng::Random::Scenery().Range(380.0f, 720.0f);
        m_flights.push_back({{std::cos(angle) * speed, std::sin(angle) * speed}});
        if (eng::ui::Image* p = piece.Get()) {
            p->gameObject().GetComponent<eng::ui::RectTransform>()->anchoredPosition = {};
            p->gameObject().SetActive(true);
        }
    }
}

void Celebration::Update() {
    if (m_age < 0) return;
    m_age += static_cast<float>(eng::Runtime::Get().DeltaTime());
    const bool over = m_age >= kSeconds;
    // Full until 1.5 s, half at 1.75 s, gone at 2 s.
    const float fade = std::clamp((kSeconds - m_age) / 0.5f, 0.0f, 1.0f);
    if (eng::ui::Text* banner = m_banner.Get()) {
        // Pops past its size and settles.
        float pop = 1;
        // The quarter sine reaches 1.15 at 0.25 s, where the straight line takes over without a
        // jump and comes down to 1 at 0.4 s.
        if (m_age < 0.25f)
            pop = 1.15f * std::sin(m_age / 0.25f * std::numbers::pi_v<float> / 2);
        else if (m_age < 0.4f)
            pop = 1.15f - 0.15f * (m_age - 0.25f) / 0.15f;
        banner->gameObject().transform().localScale = {pop, pop, 1};
        banner->color.a = fade;
        banner->gameObject().SetActive(!over);
    }
    for (std::size_t i = 0; i < m_confetti.size() && i < m_flights.size(); ++i) {
        eng::ui::Image* piece = m_confetti[i].Get();
        if (!piece) continue;
        const Flight& f = m_flights[i];
        piece->gameObject().GetComponent<eng::ui::RectTransform>()->anchoredPosition = {
            f.velocity.x * m_age, f.velocity.y * m_age + 0.5f * kGravity * m_age * m_age};
        piece->color.a = fade;
        piece->gameObject().SetActive(!over);
    }
    // Reset last, since the pass that hides everything must run before the early return takes
    // effect.
    if (over) m_age = -1;
}

}  // namespace Caramora
