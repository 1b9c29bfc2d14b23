/*
 * Three enums index three compile-time tables that pair a name with a resource path. AudioManager
 * sizes its clip arrays by the same Max values and finds a sound's clip by its enum value, so one
 * number serves for both the table and the loaded clips. Nothing compares the name text with the
 * enum, so the order of values and rows has to be kept in step by hand.
 */
#pragma once
// The names of every sound the game plays, and where each one's file lives. Both reward sounds use
// the same cash fireworks.

#include <array>
#include <string_view>

namespace Caramora {

// A value is the row of its sound in kSoundClips, counted from 0: EventsRankUp is 7 and matches
// the eighth row. Insert, move or remove a value together with its row, or the sounds after it
// take a neighbour's file.
enum class SoundClips {
    RewardSoftCurrency,
    RewardHardCurrency,
    EventsAlertNotificaton,
    EventsJobComplete,
    EventsJobRefreshed,
    EventsQuestComplete,
    EventsRankDown,
    EventsRankUp,
    EventsSugarEmpty,
    EventsSugarReady,
    GameworldEmptyTap,
    GameworldGoldenTaps,
    GameworldSuccesfulTap,
    UiCollectReward,
    UiContractReady,
    UiContractUpgrade,
    UiDismiss,
    UiGenericClick,
    UiHireBoat,
    UiHireTrain,
    UiHireTruck,
    UiMenuClose,
    UiMenuOpen,
    UiUpgradeCommon,
    UiUpgradeRare,
    UiUpgradeEpic,
    UiUpgradeLegendary,
    ContractUpgraded,
    // Must stay last, because its value is the number of sounds, 28 with this list. It is no sound
    // itself: passing it to AudioManager::Clip makes the array's at() throw.
    Max
};

enum class MusicTracks { Rainbows, Max };

enum class AmbientTracks { Wind, Factory, Max };

// Both views point at string literals in the tables below, so an entry owns nothing and stays
// valid for the whole run.
struct TrackEntry {
    std::string_view name;
    std::string_view path;
};

struct AudioTracks {
    // A row too many fails to compile, but a missing one compiles and leaves an empty name and
    // path at the end.
    static constexpr std::array<TrackEntry, static_cast<std::size_t>(SoundClips::Max)> kSoundClips{{
        {"RewardSoftCurrency", "Audio/CashFireworks"},
        {"RewardHardCurrency", "Audio/CashFireworks"},
        {"EventsAlertNotificaton", "Audio/LST_Sounds/events_alert_notification"},
        {"EventsJobComplete", "Audio/LST_Sounds/events_job_complete"},
        {"EventsJobRefreshed", "Audio/LST_Sounds/events_job_refreshed"},
        {"EventsQuestComplete", "Audio/LST_Sounds/events_quest_complete"},
        {"EventsRankDown", "Audio/LST_Sounds/events_rank_down"},
        {"EventsRankUp", "Audio/LST_Sounds/events_rank_up"},
        {"EventsSugarEmpty", "Audio/LST_Sounds/events_sugar_empty"},
        {"EventsSugarReady", "Audio/LST_Sounds/events_sugar_ready"},
        {"GameworldEmptyTap", "Audio/LST_Sounds/gameworld_empty_tap"},
        {"GameworldGoldenTaps", "Audio/LST_Sounds/gameworld_golden_taps"},
        {"GameworldSuccesfulTap", "Audio/LST_Sounds/gameworld_successful_tap"},
        {"UiCollectReward", "Audio/LST_Sounds/ui_collect_reward"},
        {"UiContractReady", "Audio/LST_Sounds/ui_contract_ready"},
        {"UiContractUpgrade", "Audio/LST_Sounds/ui_contract_upgrade"},
        {"UiDismiss", "Audio/LST_Sounds/ui_dismiss"},
        {"UiGenericClick", "Audio/LST_Sounds/ui_generic_click"},
        {"UiHireBoat", "Audio/LST_Sounds/ui_hire_boat"},
        {"UiHireTrain", "Audio/LST_Sounds/ui_hire_train"},
        {"UiHireTruck", "Audio/LST_Sounds/ui_hire_truck"},
        {"UiMenuClose", "Audio/LST_Sounds/ui_menu_close"},
        {"UiMenuOpen", "Audio/LST_Sounds/ui_menu_open"},
        {"UiUpgradeCommon", "Audio/LST_Sounds/ui_upgrade_01_common"},
        {"UiUpgradeRare", "Audio/LST_Sounds/ui_upgrade_02_rare"},
        {"UiUpgradeEpic", "Audio/LST_Sounds/ui_upgrade_03_epic"},
        {"UiUpgradeLegendary", "Audio/LST_Sounds/ui_upgrade_04_legendary"},
        {"ContractUpgraded", "Audio/Fireworks"},
    }};
    static constexpr std::array<TrackEntry, static_cast<std::size_t>(MusicTracks::Max)> kMusicTracks{{
        {"Rainbows", "Audio/Rainbows"},
    }};
    static constexpr std::array<TrackEntry, static_cast<std::size_t>(AmbientTracks::Max)> kAmbientTracks{{
        {"Wind", "Audio/WindThroughTrees"},
        {"Factory", "Audio/LST_Sounds/gameworld_factory_ambience"},
    }};
};

}  // namespace Caramora
