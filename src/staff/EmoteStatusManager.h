#pragma once
// The workers' moods. Each worker claims one mood container: tapped when ready it is happy for a
// while and production rises by its share; tapped again it turns angry and production falls; then
// it cools down before it can be motivated again. The containers are the profile's saved list, so
// moods survive restarts and run on while the player is away; production reads them every frame.

#include <vector>

#include "engine/core/Component.h"
#include "src/core/IEventManager.h"
#include "src/persistence/ProfileRecords.h"

namespace Caramora {

class EmoteStatusManager : public eng::Component {
public:
    static float s_effectMaxTime;
    static float s_boostCooldown;
    static float s_baseEmoteRopGainPercent;
    static float s_ropGainVarience;

    // The live containers: the profile's list (a list of the manager's own without a profile).
    static std::vector<EmoteStatusContainer>& Containers();
    static float CalculateRopGainPercent(const EmoteStatusContainer& container);

    static void PreloaderFinished();
    // Brings the saved list up to date with `elapsed` seconds away, keeping the containers the live
    // workers hold.
    static void LoadFromSave(int elapsed);
    // One frame of `dt` seconds.
    static void Tick(float dt);
    // The index of the container a new worker takes (a new one when all are held).
    static int AssignAvailableEmote();
    static void FreeEmote(int index);
    static void ResetToAvailable();
    static EmoteStatusContainer* At(int index);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    static void ReadGameVars();
    static void ClaimAgain();
    static void FeedProduction();
    static void TickOne(EmoteStatusContainer& c, float dt, float cooldownSpeed);
    void OnPreloaderFinished(const Orlu::Events::EventArg&);
    void OnProfileLoaded(const Orlu::Events::EventArg&);
    void RegisterStateReport();
    bool m_ready = false;
};

}  // namespace Caramora
