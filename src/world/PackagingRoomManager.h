#pragma once
// The packaging room: counts the sweets that have come off the belt and not yet been collected by
// the player's vehicles, and shows as many of its crates as that count fills.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "src/core/IEventManager.h"

namespace Caramora {

class PackagingRoomManager : public eng::Component {
public:
    static constexpr const char* kObjectName = "PackagingRoomManager";
    // The count at which every crate shows.
    static constexpr int kMaxSweetsForTotalCrates = 80;

    void Awake() override;
    void OnDestroy() override;

    // Adds v sweets (negative: a vehicle took some); the count never goes below 0.
    void SweetCountChangeBy(int v);
    // Takes the children of `parent` as the room's crates.
    void SetCrates(eng::Object& parent);
    int SweetCount() const { return m_CurrentSweetCount; }
    int NumOfCrates() const { return m_numOfCrates; }
    int ShownCrates() const;

private:
    void OnPackagingRoomSpawned(const Orlu::Events::EventArg& arg);
    void RefreshCrates();

    std::vector<eng::Handle<eng::Object>> m_crates;
    int m_numOfCrates = 0;
    int m_CurrentSweetCount = 0;
};

}  // namespace Caramora
