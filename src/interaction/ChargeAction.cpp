#include "src/interaction/ChargeAction.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/MeshRenderer.h"
#include "src/interaction/TapController.h"
#include "src/interaction/WorldEffects.h"
#include "src/interaction/WorldReward.h"
#include "src/persistence/Stats.h"
#include "src/staff/StaffModifiers.h"

namespace Caramora {
namespace {

using IncrementType = StaffModifiers::IncrementType;

// The tables below are indexed by the rarity's number, so their entries must keep the order of the
// Rarity values.
constexpr const char* kChanceUids[] = {"UID_CHARGE_COMMON_CHANCE", "UID_CHARGE_RARE_CHANCE",
                                       "UID_CHARGE_EPIC_CHANCE", "UID_CHARGE_LEGENDARY_CHANCE"};
constexpr const char* kRewardUids[] = {"UID_CHARGE_COMMON_REWARD_MULT", "UID_CHARGE_RARE_REWARD_MULT",
                                       "UID_CHARGE_EPIC_REWARD_MULT", "UID_CHARGE_LEGENDARY_REWARD_MULT"};
constexpr const char* kEfficiencyUids[] = {"UID_EFFICIENCY_TAP_COMMON", "UID_EFFICIENCY_TAP_RARE",
                                           "UID_EFFICIENCY_TAP_EPIC", "UID_EFFICIENCY_TAP_LEGENDARY"};
constexpr int Stats::*kRarityStats[] = {&Stats::m_commonChargedObjectTaps, &Stats::m_rareChargedObjectTaps,
                                        &Stats::m_epicChargedObjectTaps,
                                        &Stats::m_legendaryChargedObjectTaps};
// The material property that makes a copy draw with the outline shader.
constexpr const char* kOutlineShader = "_Outline";

// None gives a null pointer, and OnInteract then counts the tap by rarity alone.
int Stats::*TypeStatistic(ChargeAction::Type type) {
    switch (type) {
        case ChargeAction::Type::Tree:
            return &Stats::m_chargedTreeTaps;
        case ChargeAction::Type::Car:
            return &Stats::m_chargedCarTaps;
        case ChargeAction::Type::Person:
            return &Stats::m_chargedPeopleTaps;
        case ChargeAction::Type::Duck:
            return &Stats::m_chargedDuckTaps;
        case ChargeAction::Type::Sheep:
            return &Stats::m_chargedSheepTaps;
        case ChargeAction::Type::None:
            break;
    }
    return nullptr;
}

}  // namespace

std::vector<eng::Handle<ChargeAction>>& ChargeAction::Registry() {
    static eng::SessionValue<std::vector<eng::Handle<ChargeAction>>> registry;
    return registry.Get();
}

std::vector<ChargeAction*> ChargeAction::GetChargeActions() {
    std::vector<ChargeAction*> out;
    for (const auto& h : Registry())
        if (ChargeAction* a = h.Get()) out.push_back(a);
    return out;
}

eng::Color ChargeAction::RarityColour(Rarity rarity) {
    switch (rarity) {
        case Rarity::COMMON:
            return {1, 1, 1, 1};
        case Rarity::RARE:
            return {0, 1, 0, 1};
        case Rarity::EPIC:
            return {1, 0, 1, 1};
        case Rarity::LEGENDARY:
            return {1, 0.6f, 0.3f, 1};
        case Rarity::Count:
            break;
    }
    eng::Log::Error("Colour Map Failed to Retrive a Colour");
    return {0, 0, 0, 1};
}

ChargeAction::SharedResources& ChargeAction::Shared() {
    static eng::SessionValue<SharedResources> shared;
    SharedResources* s = &shared.Get();
    if (s->m_ready) return *s;
    s->m_ready = true;
    s->m_cooldownTime = WorldReward::GameVar("UID_CHARGE_COOLDOWN_TIME");
    s->m_maxChargeTime = WorldReward::GameVar("UID_CHARGE_MAX_TIME");
    s->m_chargeChance = WorldReward::GameVar("UID_CHARGE_CHANCE");
    for (int i = 0; i < 4; ++i) {
        s->m_chanceList[static_cast<std::size_t>(i)] = WorldReward::GameVar(kChanceUids[i]);
        s->m_rewardMap[static_cast<Rarity>(i)] = WorldReward::GameVar(kRewardUids[i]);
    }
    return *s;
}

void ChargeAction::Awake() {
    InteractAction::Awake();
    Registry().emplace_back(this);
    MakeOutlineCopies();
}

void ChargeAction::OnDestroy() {
    Uncharge();
    std::erase_if(Registry(), [this](const eng::Handle<ChargeAction>& h) { return !h || h.Get() == this; });
    InteractAction::OnDestroy();
}

void ChargeAction::OnDisable() {
    Uncharge();
    // Clearing the flag makes the next SetIsInGrowZone(true) count as a fresh entry, which can
    // charge the object again.
    m_isInGrowZone = false;
    m_chargeTimeRemaining = 0;
    m_cooldownTimeRemaining = 0;
}

void ChargeAction::MakeOutlineCopies() {
    m_renderers.clear();
    std::vector<eng::Object*> stack{&gameObject()};
    while (!stack.empty()) {
        eng::Object* o = stack.back();
        stack.pop_back();
        for (eng::MeshRenderer* r : o->GetComponents<eng::MeshRenderer>()) m_renderers.push_back(r);
        for (int i = o->ChildCount() - 1; i >= 0; --i) stack.push_back(o->GetChild(i));
    }
    auto& map = Shared().m_outlineMaterialMap;
    for (eng::MeshRenderer* r : m_renderers) {
        m_originalSharedMaterials.push_back(r->sharedMaterial);
        if (!r->sharedMaterial) {
            eng::Log::Error("Outline Material Must Not Be Null");
            // The null entry keeps the list in step with m_renderers; AttemptToChargeObject skips
            // it.
            m_outlineSharedMaterials.push_back(nullptr);
            continue;
        }
        // Copies are keyed by source material, so three renderers with one material share one
        // copy.
        auto& copy = map[r->sharedMaterial.get()];
        if (!copy) {
            copy = std::make_shared<eng::Material>(*r->sharedMaterial);
            copy->SetFloat(kOutlineShader, 1);
        }
        m_outlineSharedMaterials.push_back(copy);
    }
}

void ChargeAction::SetOutline(eng::Color colour, float opacity) {
    for (eng::MeshRenderer* r : m_renderers) {
        r->outlineColor = colour;
        r->outlineOpacity = opacity;
    }
}

// Acts on the change of the flag, not on its value: an object that stays in the zone gets no
// second try, even once its cooldown ends.
void ChargeAction::SetIsInGrowZone(bool flag) {
    const bool was = m_isInGrowZone;
    m_isInGrowZone = flag;
    if (!was && flag && m_cooldownTimeRemaining <= 0) AttemptToChargeObject();
    if (was && !flag) {
        const float m =
            StaffModifiers::Bounded(IncrementType::OBJECT_CHARGE_DURATION, "OBJECT_CHARGE_DURATION");
        // A maximum of 3 seconds and a modifier of 0.5 give 4.5 seconds of charge after leaving.
        m_chargeTimeRemaining = Shared().m_maxChargeTime * (1 + m);
    }
}

Rarity ChargeAction::PickRarity(float r, const std::array<float, 4>& chances, float shift, bool shifted,
                                Rarity previous) {
    const float common = chances[0];
    float sum = 0;
    for (std::size_t i = 0; i < chances.size(); ++i) {
        float chance = chances[i];
        // Chances 0.6, 0.25, 0.1 and 0.05 with a shift of 0.3 become 0.42, 0.31, 0.16 and 0.11,
        // still 1 in all; a roll of 0.5 is then RARE, where unshifted it would be COMMON.
        if (shifted) chance = i == 0 ? common * (1 - shift) : chance + shift * common / 3;
        sum += chance;
        if (r < sum) return static_cast<Rarity>(i);
    }
    return previous;
}

void ChargeAction::AttemptToChargeObject() {
    if (m_isCharged) return;
    const SharedResources& shared = Shared();
    const bool lesson = s_tutorialRunning.Get() && m_requiredForFtue;
    if (!lesson && eng::Random::Scenery().Value() > shared.m_chargeChance) return;
    const float r = eng::Random::Scenery().Value();
    const float m = StaffModifiers::Bounded(IncrementType::ANIMAL_CHARGE_RARITY, "ANIMAL_CHARGE_RARITY");
    const bool animal = m_type == Type::Duck || m_type == Type::Sheep;
    m_rarity = PickRarity(r, shared.m_chanceList, m, animal, m_rarity);
    const eng::Color colour = RarityColour(m_rarity);
    SetOutline(colour, 1);
    for (std::size_t i = 0; i < m_renderers.size(); ++i)
        if (m_outlineSharedMaterials[i]) m_renderers[i]->sharedMaterial = m_outlineSharedMaterials[i];
    eng::Object& sparkles = WorldEffects::Sparkles(gameObject(), colour);
    eng::Object& rays = WorldEffects::Rays(gameObject(), colour, 1);
    m_particleSystems = {&sparkles, &rays};
    m_isCharged = true;
}

// Also runs from OnDisable and OnDestroy on objects without a charge, so each step must cope with
// nothing to undo. It leaves m_rarity and both timers alone.
void ChargeAction::Uncharge() {
    m_isCharged = false;
    if (eng::Object* arrow = m_ftueArrow.Get()) eng::Runtime::Get().Destroy(*arrow);
    m_ftueArrow = nullptr;
    for (std::size_t i = 0; i < m_renderers.size() && i < m_originalSharedMaterials.size(); ++i)
        m_renderers[i]->sharedMaterial = m_originalSharedMaterials[i];
    SetOutline({}, 0);
    for (const auto& effect : m_particleSystems)
        if (eng::Object* o = effect.Get()) eng::Runtime::Get().Destroy(*o);
    m_particleSystems.clear();
}

void ChargeAction::Update() {
    Tick(eng::Time::deltaTime());
}

void ChargeAction::Tick(float dt) {
    if (InTappingLesson()) {
        AttemptToChargeObject();
        m_chargeTimeRemaining = Shared().m_maxChargeTime;
    }
    if (!s_permChargeFlag.Get() && m_chargeTimeRemaining > 0) m_chargeTimeRemaining -= dt;
    if (m_cooldownTimeRemaining > 0) m_cooldownTimeRemaining -= dt;
    if (m_isInGrowZone || !m_isCharged) return;
    if (m_chargeTimeRemaining > 0)
        SetOutline(RarityColour(m_rarity), m_chargeTimeRemaining / Shared().m_maxChargeTime);
    else
        Uncharge();
}

// The tutorial's tapping lesson lights up the objects it points at as soon as the player taps, however
// far the zone has grown: a new player's taps hardly move it.
bool ChargeAction::InTappingLesson() const {
    return s_tutorialRunning.Get() && s_permChargeFlag.Get() && m_requiredForFtue && !m_isCharged &&
           m_cooldownTimeRemaining <= 0 && TapController::GetFactoryVisualPowerRatio() > 0;
}

void ChargeAction::OnInteract() {
    if (!m_isCharged || m_cooldownTimeRemaining > 0) return;
    // Inside the zone the time left is not tested, because it is set on leaving and may still be
    // zero.
    if (!m_isInGrowZone && m_chargeTimeRemaining <= kMinChargeLeft) return;
    if (int Stats::*statistic = TypeStatistic(m_type)) WorldReward::Count(statistic);
    const auto rarity = static_cast<std::size_t>(m_rarity);
    WorldReward::Count(kRarityStats[rarity]);
    WorldReward::CountEfficiency(kEfficiencyUids[rarity]);
    PayReward();
    Uncharge();
    // The cooldown starts with the tap, even inside the zone. To charge again the object needs a
    // fresh entry into the zone with the cooldown over.
    m_cooldownTimeRemaining = Shared().m_cooldownTime;
}

void ChargeAction::PayReward() {
    const auto& rewards = Shared().m_rewardMap;
    const auto it = rewards.find(m_rarity);
    double amount = 0;
    if (it == rewards.end())
        eng::Log::Error("Reward Map Invalid");
    else
        amount = WorldReward::BaseMoney() * it->second *
                 static_cast<double>(eng::Random::Scenery().Range(0.9f, 1.1f));
    WorldReward::Pay(amount, transform().Position() + m_bounds.m_position, RarityColour(m_rarity));
}

void ChargeAction::ShowFtueArrow() {
    // An arrow still alive is kept, so repeated calls do not stack arrows; Uncharge destroys it.
    if (!m_ftueArrow) m_ftueArrow = &WorldEffects::Arrow(gameObject());
}

void ChargeAction::ResetCooldowns() {
    // This clears the wait but charges nothing: an object already in the zone still has to leave
    // and re-enter.
    for (ChargeAction* a : GetChargeActions()) a->m_cooldownTimeRemaining = 0;
}

}  // namespace Caramora
