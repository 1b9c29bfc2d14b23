#pragma once
// When the last reminder of each kind fires (UTC): a kind is scheduled again only once its last
// reminder has fired. Saved whole in the save store; all start at the zero date.

#include <string_view>

#include "engine/platform/DateTime.h"

namespace Caramora {

struct NotificationFireTimers {
    static constexpr std::string_view kSaveName = "NotificationFireTimers";
    static constexpr const char* kSaveKey = "NOTIFICATION_FIRE_TIMERS";

    eng::DateTime NextAccidentExpireTime;
    eng::DateTime SugarStorageFullTimer;
    eng::DateTime TrophyRewardTimer;

    template <class Self, class Visit>
    static void SaveFields(Self& self, Visit&& visit) {
        visit("NextAccidentExpireTime", self.NextAccidentExpireTime);
        visit("SugarStorageFullTimer", self.SugarStorageFullTimer);
        visit("TrophyRewardTimer", self.TrophyRewardTimer);
    }

    friend bool operator==(const NotificationFireTimers&, const NotificationFireTimers&) = default;
};

}  // namespace Caramora
