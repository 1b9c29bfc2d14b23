/*
 * Each frame eases a stored power towards the square of the tap controller's visual power, turns
 * it into a radius and tells the live charge actions whether they lie within it. While it exists
 * it also supplies a count of charged objects to the state report.
 */
#include "src/interaction/GrowZone.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "src/core/StateReport.h"
#include "src/interaction/ChargeAction.h"
#include "src/interaction/TapController.h"

namespace Caramora {
namespace {

constexpr const char* kStateReportName = "chargedObjects";

float SmoothStep(float from, float to, float t) {
    t = eng::Mathf::Clamp01(t);
    t = -2 * t * t * t + 3 * t * t;
    return to * t + from * (1 - t);
}

}  // namespace

void GrowZone::Awake() {
    // The charged objects by kind and by rarity, for --state-out.
    StateReport::SetProvider(kStateReportName, [](nlohmann::json& state) {
        constexpr const char* kTypes[] = {"None", "Tree", "Car", "Person", "Duck", "Sheep"};
        nlohmann::json byType = nlohmann::json::object(), byRarity = nlohmann::json::object();
        int total = 0;
        for (const ChargeAction* a : ChargeAction::GetChargeActions()) {
            if (!a->IsCharged()) continue;
            ++total;
            // The enum value indexes kTypes directly, so the names must keep the enum's order and
            // cover all its values.
            const std::string type = kTypes[static_cast<int>(a->m_type)];
            const std::string rarity = Orlu::EnumName(a->GetRarity());
            byType[type] = byType.value(type, 0) + 1;
            byRarity[rarity] = byRarity.value(rarity, 0) + 1;
        }
        state["chargedObjects"] = {{"total", total},
                                   {"byKind", byType},
                                   {"byRarity", byRarity},
                                   {"chargeable", ChargeAction::GetChargeActions().size()}};
    });
}

void GrowZone::OnDestroy() {
    StateReport::RemoveProvider(kStateReportName);
}

float GrowZone::Radius() const {
    // Power above 1 is kept in the field but clamped here before it reaches the curve.
    return eng::Mathf::LerpUnclamped(m_minRadius, m_maxRadius, m_curve(eng::Mathf::Clamp01(m_factoryPower)));
}

void GrowZone::Update() {
    Advance(TapController::GetFactoryVisualPowerRatio(), eng::Time::deltaTime());
}

void GrowZone::Advance(float visualPower, float dt) {
    // A frame of 0.1 s gives t = 0.3 and an eased weight of 0.27 - 0.054 = 0.216 of the gap; from
    // a third of a second on, the target is reached at once.
    m_factoryPower = SmoothStep(m_factoryPower, visualPower * visualPower, kFollowRate * dt);
    const float radius = Radius();
    for (const auto& handle : ChargeAction::All())
        if (ChargeAction* action = handle.Get())
            action->SetIsInGrowZone((action->transform().Position() - m_centre).Length() <= radius);
}

}  // namespace Caramora
