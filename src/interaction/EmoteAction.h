#pragma once
// A worker's mood bubble: it shows the mood of the container the worker holds (a radial timer while
// happy, angry or cooling down, a blinking "ready" picture otherwise) and the production gain over
// the worker's head. Tapping a ready worker motivates them; tapping a happy one makes them angry.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Lifetime.h"
#include "engine/platform/SessionValue.h"
#include "src/interaction/BeepAction.h"

namespace eng {
class Material;
}

namespace Caramora {

class WorldText;

class EmoteAction : public BeepAction {
public:
    static constexpr float c_emojiShowTime = 1.0f;
    // The "ready" picture blinks once in this many seconds.
    static constexpr float kBlinkCycle = 10.0f;
    static constexpr const char* kFillPercentage = "_Fillpercentage";
    static constexpr const char* kBarColour = "_BarColour";
    static constexpr const char* kMainTex = "_MainTex";

    static inline eng::SessionValue<bool> s_emoteActionPressed{false};
    static inline eng::SessionValue<bool> s_enableInteractions{true};

    // Set in the scene: the mood picture, the radial timer and their materials, the waiting picture,
    // the label's height and the three sounds.
    eng::Handle<eng::Object> m_picture;
    eng::Handle<eng::Object> m_timer;
    std::shared_ptr<eng::Material> m_pictureMaterial;
    std::shared_ptr<eng::Material> m_timerMaterial;
    float m_waitingSprite = 1;
    float m_startingYPos = 3.2f;
    std::shared_ptr<const eng::AudioClip> m_soundTapPositive;
    std::shared_ptr<const eng::AudioClip> m_soundTapNegative;
    std::shared_ptr<const eng::AudioClip> m_soundTapCooldown;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnInteract() override;
    bool InteractionsEnabled() const override { return s_enableInteractions.Get(); }
    bool StopsTap() const override { return true; }

    void UpdateVisuals();
    void ResetWorldTextInfo();
    void FreeEmote();
    int ContainerIndex() const { return m_emoteContainer; }
    WorldText* Label() const { return m_inWorldText.Get(); }

private:
    void AnimateLabel(float dt, bool happy);
    void ShowFill(float fill);
    void MakeLabel();

    int m_emoteContainer = -1;
    eng::Handle<WorldText> m_inWorldText;
    float m_emojiShowTimer = 0;
    float m_emojiToggleTimer = 0;
    float m_textAnimTimer = 0;
};

}  // namespace Caramora
