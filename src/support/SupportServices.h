#pragma once
// What the feedback and rating requests and the update gate read and do, handed to them when the
// global scene makes them.

#include <functional>
#include <optional>
#include <string>

#include "src/core/IEventManager.h"
#include "src/economy/IInGameNotifier.h"
#include "src/notifications/IngameNotificationServices.h"

namespace Caramora {

struct SupportServices {
    Orlu::Events::IEventManager* events = nullptr;
    IInGameNotifier* notifier = nullptr;
    std::function<int()> contractLevel;
    // A game variable's whole value; absent when the tables lack it.
    std::function<std::optional<int>(const char*)> gameVar;
    std::function<void(NoticePopup)> ask;
    std::function<void()> openFeedback;
    // The game's store listing, in the browser or the store.
    std::function<void()> openStoreListing;
    // The save store's "RATED_APP"; setting it writes the store at once.
    std::function<bool()> rated;
    std::function<void()> setRated;
};

}  // namespace Caramora
