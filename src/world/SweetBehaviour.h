#pragma once
// One sweet of the production line's pool: it rides the line's path at the belts' speed, may be
// golden (then it glows, takes taps and pays a reward), and leaves the line into the packaging
// room at the end of the path.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/math/Vec3.h"
#include "engine/platform/SessionValue.h"
#include "src/interaction/IGoldenSweet.h"

namespace eng {
class Material;
class MeshRenderer;
}  // namespace eng

namespace Caramora {

class SweetData;
class SweetSpawnerController;
class SweetAction;

class SweetBehaviour : public eng::Component, public IGoldenSweet {
public:
    static constexpr const char* c_Object_Destroyer = "ObjectDestroyer";
    // A sweet that falls this low has left the world.
    static constexpr float kFallenHeight = -100;

    // The materials of one kind of sweet, one per material slot of its model in renderer order.
    struct MaterialSet {
        std::string m_sweetDataUidLink;
        std::vector<std::shared_ptr<eng::Material>> m_goldMaterials;
        std::vector<std::shared_ptr<eng::Material>> m_hueMaterials;
    };
    // The golden-sweet settings, read by the first sweet.
    struct SharedResources {
        float m_spawnChance = 0;
        double m_rewardIncomeMultiplier = 0;
        bool m_ready = false;
    };
    static SharedResources& Shared();

    bool m_ftueDummy = false;
    std::shared_ptr<eng::Material> m_goldMaterial;
    std::shared_ptr<eng::Material> m_hueShiftMaterial;

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;

    // Sets the sweet up for a run down the line; without a material set it is the tutorial's golden one.
    void Initialise(SweetSpawnerController* spawner, const MaterialSet* materials);
    void KillObject();
    bool IsGold() const override { return m_isGold; }
    void CollectGoldenSweet() override;
    // The set of this sweet's kind, built from its model.
    MaterialSet BuildMaterialSet(const SweetData& sweet) const;
    // Moves the sweet `distance` along the line from where it is (what each physics step does).
    void Ride(float distance);
    // Puts the sweet at the start of the line.
    void PlaceAtStart(eng::Vec3 spawnPosition);
    float Travelled() const { return m_travelled; }
    eng::Object* FtueArrow() const { return m_ftueArrow.Get(); }

private:
    void RollForGold();
    void ApplyMaterials(const MaterialSet* materials);
    void ShowGoldEffects();
    static bool TutorialFinished();

    eng::Handle<SweetSpawnerController> m_sweetSpawner;
    std::vector<eng::MeshRenderer*> m_renderers;
    SweetAction* m_action = nullptr;
    eng::Handle<eng::Object> m_glow;
    eng::Handle<eng::Object> m_rays;
    eng::Handle<eng::Object> m_ftueArrow;
    bool m_isGold = false;
    float m_travelled = 0;
    int m_segment = 0;
    float m_fallSpeed = 0;
};

}  // namespace Caramora
