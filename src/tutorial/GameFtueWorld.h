#pragma once
// The tutorial's view of the running game: the one place that reads the intro, the camera, taps,
// charge objects, moods and purchases for the script, and flips their switches. The switches and the
// guide it was asked for are applied again every frame while the tutorial runs, because the scenes
// that own them load (and set their own defaults) after the tutorial has started.

#include <array>
#include <string>

#include "src/tutorial/IFtueWorld.h"

namespace Caramora {

class GameFtueWorld : public IFtueWorld {
public:
    GameFtueWorld();

    bool IntroCameraReady() const override;
    bool FactoryBuildStarted() const override;
    bool FactoryBuildRunning() const override;
    int FactoryUpgradeLevel(const std::string& uid) const override;
    int TransportLevel(const std::string& uid) const override;
    bool SignificantZoom() const override;
    bool SignificantMove() const override;
    bool TakeEmotePressed() override;
    bool AllLessonObjectsCharged() const override;
    bool AnyLessonObjectCharged() const override;
    float TapRatio() const override;
    int LifetimeTouches() const override;
    bool GoldSweetCollected() const override;

    void SetSwitch(FtueEnableArgs which, bool on) override;
    void ClearEmotes() override;
    void ClearChargeCooldown() override;
    void ShowChargeArrows() override;
    void RefillTaps() override;
    void ShowGoldSweet() override;
    void ZoomIn() override;
    void ZoomReset() override;
    void AnalyticEvent(const std::string& step) override;
    void ShowGuide(const std::string& textKey, bool withOkButton) override;
    void HideGuide() override;
    void Apply() override;

private:
    // The zoom (orthographic size) of the golden-sweet lesson.
    static constexpr float kLessonZoom = 6;

    std::array<bool, static_cast<std::size_t>(FtueEnableArgs::Invalid)> m_switches{};
    bool m_guideShown = false;
    bool m_guideOk = false;
    std::string m_guideKey;
};

}  // namespace Caramora
