#include "src/world/SweetBehaviour.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/MeshRenderer.h"
#include "src/contracts/SweetPicture.h"
#include "src/data/SweetData.h"
#include "src/interaction/SweetAction.h"
#include "src/interaction/WorldEffects.h"
#include "src/interaction/WorldReward.h"
#include "src/persistence/Stats.h"
#include "src/staff/StaffModifiers.h"
#include "src/world/ConveyerManager.h"
#include "src/world/FtueGoldenSweet.h"
#include "src/world/SweetSpawnerController.h"

namespace Caramora {
namespace {

// The least chance of gold whatever the staff settings say.
constexpr float kMinGoldChance = 0.01f;
constexpr float kGravity = 9.81f;
constexpr const char* kHsvAdjust = "_HSVAdjust";
constexpr const char* kBaseColor = "_BaseColor";

}  // namespace

// The settings are read on first use and kept in the session value for all sweets to share. The
// chance is given as a percentage: 5 becomes 0.05.
SweetBehaviour::SharedResources& SweetBehaviour::Shared() {
    static eng::SessionValue<SharedResources> shared;
    SharedResources& s = shared.Get();
    if (!s.m_ready) {
        s.m_spawnChance = WorldReward::GameVar("UID_GOLD_SWEET_SPAWN_CHANCE") / 100.0f;
        s.m_rewardIncomeMultiplier = WorldReward::GameVar("UID_GOLD_SWEET_REWARD_MULTIPLIER");
        s.m_ready = true;
    }
    return s;
}

bool SweetBehaviour::TutorialFinished() {
    return !InteractAction::s_tutorialRunning.Get();
}

void SweetBehaviour::Awake() {
    m_renderers.clear();
    // The renderers of the model, in order; the effects added later are not part of it.
    std::vector<eng::Object*> stack{&gameObject()};
    // Children go on the stack last to first, so they come off first to last and parents come
    // before their children. Material lists are matched to this order by index.
    while (!stack.empty()) {
        eng::Object* o = stack.back();
        stack.pop_back();
        if (auto* r = o->GetComponent<eng::MeshRenderer>()) m_renderers.push_back(r);
        for (int i = o->ChildCount() - 1; i >= 0; --i) stack.push_back(o->GetChild(i));
    }
    m_action = gameObject().GetComponent<SweetAction>();
    if (m_action) m_action->m_sb = this;
}

// Makes one gold and one hue entry per renderer. It has to run while the renderers still carry the
// model's own materials, because their colours are the base of the shift; after ApplyMaterials it
// would start from gold or already shifted colours.
SweetBehaviour::MaterialSet SweetBehaviour::BuildMaterialSet(const SweetData& sweet) const {
    MaterialSet set;
    set.m_sweetDataUidLink = sweet.Uid();
    for (const eng::MeshRenderer* r : m_renderers) {
        set.m_goldMaterials.push_back(m_goldMaterial);
        // Each renderer gets its own copy because the colour differs per slot; the gold material
        // is the same for all and is shared.
        auto hue =
            std::make_shared<eng::Material>(m_hueShiftMaterial ? *m_hueShiftMaterial : eng::Material());
        const eng::Color slot = r->sharedMaterial ? r->sharedMaterial->GetColor() : eng::Color{};
        hue->SetColor(kBaseColor, slot);
        hue->SetVector(kHsvAdjust, {sweet.HueShift(), 0, 0});
        // The renderer draws the slot's colour turned by the sweet's hue.
        hue->SetColor(SweetPicture::ShiftHue(slot, sweet.HueShift()));
        set.m_hueMaterials.push_back(std::move(hue));
    }
    return set;
}

void SweetBehaviour::RollForGold() {
    float chance = StaffModifiers::Of(StaffModifiers::IncrementType::GOLDEN_SWEET_ADDITIONAL_CHANCE) +
                   Shared().m_spawnChance;
    if (chance < kMinGoldChance) {
        eng::Log::Error("gold_spawn_chance is now below 1%, setting to 1%");
        chance = kMinGoldChance;
    }
    m_isGold = m_ftueDummy || eng::Random::Scenery().Value() <= chance;
    if (m_action) m_action->m_skipRayCheck = !m_isGold;
}

void SweetBehaviour::Initialise(SweetSpawnerController* spawner, const MaterialSet* materials) {
    m_sweetSpawner = spawner;
    RollForGold();
    if (m_ftueDummy && !m_ftueArrow) m_ftueArrow = &WorldEffects::Arrow(gameObject());
    ApplyMaterials(materials);
    ShowGoldEffects();
}

void SweetBehaviour::ApplyMaterials(const MaterialSet* materials) {
    if (materials) {
        const auto& list = m_isGold ? materials->m_goldMaterials : materials->m_hueMaterials;
        // Stops at the shorter list, so renderers without an entry keep the material they have.
        for (std::size_t i = 0; i < m_renderers.size() && i < list.size(); ++i)
            m_renderers[i]->sharedMaterial = list[i];
        return;
    }
    // Going without a set is expected only for a golden sweet while the tutorial runs. Other cases
    // are logged, and the model is still drawn in gold.
    if (!m_isGold || TutorialFinished()) eng::Log::Error("Must have material sets for non ftue stuff");
    for (eng::MeshRenderer* r : m_renderers) r->sharedMaterial = m_goldMaterial;
}

// Works for a sweet that is initialised again with a different roll: the glow is made once and
// switched on or off, while the rays are made for gold and destroyed when the next roll is
// ordinary.
void SweetBehaviour::ShowGoldEffects() {
    if (!m_glow) m_glow = &WorldEffects::Glow(gameObject());
    m_glow->SetActive(m_isGold);
    if (m_isGold && !m_rays) m_rays = &WorldEffects::Rays(gameObject(), WorldEffects::kYellow, 0.5f);
    if (!m_isGold && m_rays) {
        eng::Runtime::Get().Destroy(*m_rays.Get());
        m_rays = nullptr;
    }
}

// Clears what the last ride left behind; an old m_travelled would put the sweet partway down the
// belt or end it at once.
void SweetBehaviour::PlaceAtStart(eng::Vec3 spawnPosition) {
    transform().SetPosition(spawnPosition);
    transform().SetRotation(eng::Quat::Identity());
    m_travelled = 0;
    m_segment = 0;
    m_fallSpeed = 0;
}

void SweetBehaviour::FixedUpdate() {
    if (!m_ftueDummy) Ride(ConveyerManager::GetSpeed() * eng::Time::fixedDeltaTime());
}

void SweetBehaviour::Ride(float distance) {
    const SweetSpawnerController* spawner = m_sweetSpawner.Get();
    const ConveyerManager* line = spawner ? spawner->Conveyer() : nullptr;
    if (!line || line->Path().size() < 2) {
        // Off any belt a sweet simply falls.
        m_fallSpeed += kGravity * eng::Time::fixedDeltaTime();
        transform().localPosition.y -= m_fallSpeed * eng::Time::fixedDeltaTime();
        return;
    }
    const auto& path = line->Path();
    const auto& lengths = line->PathLengths();
    m_travelled += distance;
    // The end of the path is the drop into the packaging room, where the destroyer waits.
    if (m_travelled >= line->PathLength()) {
        KillObject();
        return;
    }
    // The lengths are distances from the start of the path to each point. With lengths 0, 2 and 5
    // and 3 travelled, this moves on to segment 1, and t below becomes (3 - 2) / 3, a third of the
    // way along. One step can pass several short segments, hence the loop, and its first test
    // keeps m_segment + 1 inside the path.
    while (m_segment + 2 < static_cast<int>(path.size()) && lengths[m_segment + 1] <= m_travelled)
        ++m_segment;
    const float span = lengths[m_segment + 1] - lengths[m_segment];
    // Two points in the same place give a span of 0; using 1 then avoids the division and puts the
    // sweet on the second point.
    const float t = span > 0 ? (m_travelled - lengths[m_segment]) / span : 1;
    transform().SetPosition(path[m_segment] + (path[m_segment + 1] - path[m_segment]) * t);
}

void SweetBehaviour::Update() {
    // Undoes any turn taken over from the sweet, so the glow keeps its orientation in the world.
    if (eng::Object* glow = m_glow.Get()) glow->transform().SetRotation(eng::Quat::Identity());
    if (transform().Position().y < kFallenHeight) KillObject();
}

// A belt sweet leaves its spawner's queue and is switched off, not destroyed, so the object can be
// placed and initialised again. The dummy is destroyed together with its arrow.
void SweetBehaviour::KillObject() {
    if (m_ftueDummy) {
        if (eng::Object* arrow = m_ftueArrow.Get()) eng::Runtime::Get().Destroy(*arrow);
        eng::Runtime::Get().Destroy(gameObject());
        return;
    }
    if (SweetSpawnerController* spawner = m_sweetSpawner.Get()) spawner->DequeueObject(*this);
    gameObject().SetActive(false);
}

void SweetBehaviour::CollectGoldenSweet() {
    if (!m_isGold) return;
    WorldReward::Count(&Stats::m_goldenSweetTaps);
    WorldReward::CountEfficiency("UID_EFFICIENCY_TAP_SWEET");
    // Base money of 200 and a multiplier of 10 pay 2000.
    const double reward = WorldReward::BaseMoney() * Shared().m_rewardIncomeMultiplier;
    const eng::Vec3 at = transform().Position();
    WorldReward::Pay(reward, at, WorldReward::kOrange);
    WorldEffects::Burst(at);
    if (m_ftueDummy) FtueGoldenSweet::s_Collected = true;
    // Comes last because it switches the sweet off, or destroys it if it is the dummy.
    KillObject();
}

}  // namespace Caramora
