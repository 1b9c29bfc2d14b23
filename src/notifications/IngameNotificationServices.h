#pragma once
// What the in-game notices read and where their presses lead, handed to the notification manager
// when it is made (the global scene builds it; a test builds a bare one). An absent entry reads as
// "nothing there": no excess, no affordable contract, a full reserve, no menu.

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "src/audio/AudioTracks.h"
#include "src/core/IEventManager.h"

namespace Caramora {

class IngameNotificationPool;

struct SugarReserveState {
    bool empty = false;
    bool recovering = false;
    // The used share of the storage, 0..1.
    float fillRatio = 0;
};

// A popup a notice opens: translation keys, and what its confirm button does.
struct NoticePopup {
    std::string titleKey, bodyKey, confirmKey, cancelKey;
    std::function<void()> onConfirm;
    std::function<void()> onCancel;
    // Points at the top bar's sugar storage while the popup is open.
    bool sugarStorageHint = false;
    // Not asked for by the player: waits until the popups in front have closed.
    bool waitsForOthers = false;
};

struct IngameNotificationServices {
    Orlu::Events::IEventManager* events = nullptr;
    IngameNotificationPool* pool = nullptr;
    // Where shown buttons stand, oldest first (a layout group); the pool's own object when absent.
    eng::Object* column = nullptr;
    // Production at full power less what transport carries away; above zero goods pile up.
    std::function<double()> exportExcess;
    // The next contract exists and the factory is worth more than it asks.
    std::function<bool()> nextContractAffordable;
    std::function<SugarReserveState()> sugarReserve;
    std::function<bool()> fullScreenMenuOpen;
    std::function<int()> contractLevel;
    std::function<void(SoundClips)> playSound;
    // The full-screen upgrades group on a page, and the contract popup.
    std::function<void(int)> openUpgrades;
    std::function<void()> openContract;
    std::function<void(NoticePopup)> showPopup;
};

}  // namespace Caramora
