#pragma once
// Scenery that becomes charged (trees, cars, people, ducks, sheep): when the grow zone around the
// factory reaches it, it may charge with a rarity, shows an outline in the rarity's colour with
// sparkles and rays, and pays a reward when tapped. Outside the zone the charge fades out.

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/platform/SessionValue.h"
#include "src/data/Rarity.h"
#include "src/interaction/InteractAction.h"

namespace eng {
class Material;
class MeshRenderer;
}  // namespace eng

namespace Caramora {

class ChargeAction : public InteractAction {
public:
    enum class Type { None = 0, Tree = 1, Car = 2, Person = 3, Duck = 4, Sheep = 5 };
    static constexpr const char* kOutlineColour = "_OutlineColour";
    static constexpr const char* kOutlineOpacity = "_OutlineOpacity";
    // Charge left, in seconds, below which a charged object outside the zone no longer pays.
    static constexpr float kMinChargeLeft = 0.0001f;

    struct SharedResources {
        float m_cooldownTime = 10;
        float m_maxChargeTime = 3;
        float m_chargeChance = 0.25f;
        std::array<float, 4> m_chanceList{};
        std::map<Rarity, double> m_rewardMap;
        // The outline copy of each source material, shared by every charge object.
        std::map<const eng::Material*, std::shared_ptr<eng::Material>> m_outlineMaterialMap;
        bool m_ready = false;
    };

    static inline eng::SessionValue<bool> s_permChargeFlag{false};
    static inline eng::SessionValue<bool> s_enableInteractions{true};
    static eng::Color RarityColour(Rarity rarity);
    static SharedResources& Shared();

    Type m_type = Type::None;
    bool m_requiredForFtue = false;

    void Awake() override;
    void OnDestroy() override;
    void OnDisable() override;
    void Update() override;
    void OnInteract() override;
    bool InteractionsEnabled() const override { return s_enableInteractions.Get(); }

    void SetIsInGrowZone(bool flag);
    void ShowFtueArrow();
    static void ResetCooldowns();
    static std::vector<ChargeAction*> GetChargeActions();
    // The registry itself, for per-frame passes that must not allocate.
    static const std::vector<eng::Handle<ChargeAction>>& All() { return Registry(); }

    // The rarity a roll r in [0, 1) falls on; ducks and sheep move `shift` of the common chance to the
    // rarer kinds in equal thirds. A roll past the chances' sum keeps `previous`.
    static Rarity PickRarity(float r, const std::array<float, 4>& chances, float shift, bool shifted,
                             Rarity previous);

    bool IsCharged() const { return m_isCharged; }
    bool IsInGrowZone() const { return m_isInGrowZone; }
    Rarity GetRarity() const { return m_rarity; }
    float ChargeTimeRemaining() const { return m_chargeTimeRemaining; }
    float CooldownTimeRemaining() const { return m_cooldownTimeRemaining; }
    // One frame of `dt` seconds (what Update runs).
    void Tick(float dt);

private:
    static std::vector<eng::Handle<ChargeAction>>& Registry();
    void AttemptToChargeObject();
    bool InTappingLesson() const;
    void Uncharge();
    void MakeOutlineCopies();
    void SetOutline(eng::Color colour, float opacity);
    void PayReward();

    std::vector<eng::MeshRenderer*> m_renderers;
    std::vector<std::shared_ptr<eng::Material>> m_originalSharedMaterials;
    std::vector<std::shared_ptr<eng::Material>> m_outlineSharedMaterials;
    std::vector<eng::Handle<eng::Object>> m_particleSystems;
    eng::Handle<eng::Object> m_ftueArrow;
    bool m_isInGrowZone = false;
    float m_chargeTimeRemaining = 0;
    float m_cooldownTimeRemaining = 0;
    Rarity m_rarity = Rarity::COMMON;
    bool m_isCharged = false;
};

}  // namespace Caramora
