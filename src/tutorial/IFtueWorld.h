#pragma once
// What the tutorial reads of the game and does to it. The game hands in its own; tests hand in a
// fake, so the script runs without a scene.

#include <string>

#include "src/tutorial/FtueTypes.h"

namespace Caramora {

class IFtueWorld {
public:
    virtual ~IFtueWorld() = default;

    virtual bool IntroCameraReady() const = 0;
    virtual bool FactoryBuildStarted() const = 0;
    virtual bool FactoryBuildRunning() const = 0;
    virtual int FactoryUpgradeLevel(const std::string& uid) const = 0;
    virtual int TransportLevel(const std::string& uid) const = 0;
    virtual bool SignificantZoom() const = 0;
    virtual bool SignificantMove() const = 0;
    // Whether a worker was tapped since the last call; reading clears it.
    virtual bool TakeEmotePressed() = 0;
    // The lesson's charge objects: whether all of them, and whether any of them, are charged.
    virtual bool AllLessonObjectsCharged() const = 0;
    virtual bool AnyLessonObjectCharged() const = 0;
    // The used share of the sugar storage (0 full, 1 empty).
    virtual float TapRatio() const = 0;
    virtual int LifetimeTouches() const = 0;
    virtual bool GoldSweetCollected() const = 0;

    virtual void SetSwitch(FtueEnableArgs which, bool on) = 0;
    virtual void ClearEmotes() = 0;
    virtual void ClearChargeCooldown() = 0;
    virtual void ShowChargeArrows() = 0;
    virtual void RefillTaps() = 0;
    virtual void ShowGoldSweet() = 0;
    virtual void ZoomIn() = 0;
    virtual void ZoomReset() = 0;
    virtual void AnalyticEvent(const std::string& step) = 0;
    virtual void ShowGuide(const std::string& textKey, bool withOkButton) = 0;
    virtual void HideGuide() = 0;
    // Each frame while the tutorial runs, before its entries: keeps what it set in force.
    virtual void Apply() {}
};

}  // namespace Caramora
