#include "src/interaction/BiPlane.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Quat.h"
#include "src/audio/AudioManager.h"
#include "src/core/GlobalController.h"
#include "src/interaction/SceneryRandom.h"
#include "src/interaction/WorldEffects.h"
#include "src/interaction/WorldReward.h"
#include "src/persistence/Stats.h"

namespace Caramora {
namespace {

// The gentle bob (world units a second at its peak) and roll (degrees a second) of a flying plane.
constexpr float kBob = 0.5f;
constexpr float kRoll = 5;

}  // namespace

void BiPlane::SetupProperties(eng::Vec3 start, eng::Vec3 direction, float distance) {
    m_startPosition = start;
    m_travelDir = direction;
    m_travelDist = distance;
    transform().SetPosition(start);
    transform().SetRotation(eng::Quat::LookRotation(direction, {0, 1, 0}));
    WorldEffects::Sparkles(gameObject(), WorldEffects::kGold);
    if (const eng::AudioSource* engine = m_planeSfxAudioSource.Get()) m_startingVolume = engine->Volume();
    m_ready = true;
}

void BiPlane::Update() {
    BeepAction::Update();
    if (!m_ready) return;
    const float dt = eng::Time::deltaTime();
    const float t = eng::Time::time();
    if (eng::AudioSource* engine = m_planeSfxAudioSource.Get())
        if (const AudioManager* audio = GlobalController::AudioManager())
            engine->SetVolume(m_startingVolume * audio->GetSFXVolume());
    eng::Transform& tf = transform();
    tf.SetPosition(tf.Position() + m_travelDir * (dt * kSpeed) +
                   eng::Vec3{0, 1, 0} * (std::sin(2 * t) * dt * kBob));
    tf.SetRotation(tf.Rotation() * eng::Quat::AngleAxis(std::cos(t) * dt * kRoll, {0, 0, 1}));
    if ((tf.Position() - m_startPosition).Length() > m_travelDist) eng::Runtime::Get().Destroy(gameObject());
}

void BiPlane::OnInteract() {
    if (gameObject().IsDestroyed()) return;
    Beep(m_sound);
    const double spread = 1 + static_cast<double>(m_random->Range(-0.1f, 0.1f));
    WorldReward::PayVisitor(&Stats::m_planeTaps, "UID_EFFICIENCY_TAP_PLANE", "UID_PLANE_REWARD_MULTIPLIER",
                            spread, transform().Position() + m_bounds.m_position, WorldReward::kWhite);
    eng::Runtime::Get().Destroy(gameObject());
}

}  // namespace Caramora
