#include "src/interaction/RamAction.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "src/interaction/SceneryRandom.h"
#include "src/interaction/WorldEffects.h"
#include "src/interaction/WorldReward.h"
#include "src/persistence/Stats.h"

namespace Caramora {
namespace {

// The glow and rays stand a little above the ram's feet.
constexpr eng::Vec3 kEffectsOffset{0, 0.2f, 0};

}  // namespace

std::vector<eng::Handle<RamAction>>& RamAction::Registry() {
    static eng::SessionValue<std::vector<eng::Handle<RamAction>>> registry;
    return registry.Get();
}

std::vector<RamAction*> RamAction::GetRamActions() {
    std::vector<RamAction*> out;
    for (const auto& h : Registry())
        if (RamAction* r = h.Get()) out.push_back(r);
    return out;
}

void RamAction::Awake() {
    BeepAction::Awake();
    WorldEffects::Glow(gameObject()).transform().localPosition = kEffectsOffset;
    WorldEffects::Rays(gameObject(), WorldEffects::kYellow, 1).transform().localPosition = kEffectsOffset;
    Registry().emplace_back(this);
}

void RamAction::OnDestroy() {
    std::erase_if(Registry(), [this](const eng::Handle<RamAction>& h) { return !h || h.Get() == this; });
    BeepAction::OnDestroy();
}

void RamAction::OnInteract() {
    if (!HasRecord() || m_ramDataRef >= static_cast<int>(m_records->size())) {
        eng::Log::Error("m_ramDataRef is null OnInteract()");
        return;
    }
    Beep(m_sound);
    const double spread = 1 + static_cast<double>(m_random->Range(-0.1f, 0.1f));
    WorldReward::PayVisitor(&Stats::m_goldenRamTaps, "UID_EFFICIENCY_TAP_RAM",
                            "UID_GOLD_RAM_REWARD_MULTIPLIER", spread,
                            transform().Position() + m_bounds.m_position, WorldReward::kOrange);
    (*m_records)[static_cast<std::size_t>(m_ramDataRef)].m_maxLifeTime = -1;
    DropRecord();
}

}  // namespace Caramora
