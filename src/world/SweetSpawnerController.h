#pragma once
// The factory's production line: a pool of 150 sweets of the player's current kind, sent out from
// the dispenser by a steady timer and by taps, riding the belts into the packaging room. When every
// sweet is out, the oldest one on the belt is taken off and sent again.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/math/Vec3.h"
#include "src/core/IEventManager.h"
#include "src/interaction/ISweetSpawner.h"
#include "src/world/SweetBehaviour.h"

namespace Caramora {

class ConveyerManager;
class PackagingRoomManager;

class SweetSpawnerController : public eng::Component, public ISweetSpawner {
public:
    static constexpr const char* kObjectName = "SpawnSweetManager";
    static constexpr int kPoolAmount = 150;

    eng::Vec3 m_SweetSpawnPosition{};

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    void Initialise() override;
    void SpawnSweet(const SweetData& sweet) override;
    void DequeueObject(SweetBehaviour& sweet);

    bool SpawnAllowed() const { return m_spawnAllowed; }
    int SweetsOnBelt() const { return static_cast<int>(m_SweetsActiveQueue.size()); }
    const std::vector<eng::Handle<SweetBehaviour>>& Pool() const { return m_SweetsPool; }
    ConveyerManager* Conveyer() const { return m_conveyer.Get(); }

private:
    void OnDispenserActivated(const Orlu::Events::EventArg&);
    SweetBehaviour* TakeSweet();
    const SweetBehaviour::MaterialSet& MaterialSetFor(const SweetData& sweet, const SweetBehaviour& model);
    const SweetData* CurrentSweet() const;
    void RegisterStateReport();

    std::vector<eng::Handle<SweetBehaviour>> m_SweetsPool;
    // Indices into the pool, oldest first; a sweet that leaves the line leaves the queue too.
    std::vector<int> m_SweetsActiveQueue;
    std::vector<SweetBehaviour::MaterialSet> m_materialSets;
    eng::Handle<PackagingRoomManager> m_packagingRoomController;
    eng::Handle<ConveyerManager> m_conveyer;
    float m_constantSpawnerTimer = 0;
    bool m_spawnAllowed = false;
};

}  // namespace Caramora
