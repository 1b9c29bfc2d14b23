#pragma once
// The tutorial's vocabulary: the commands of its script, the pieces of interface it shows and
// highlights, what it waits for, the switches it flips and the categories it locks. Script arguments
// name members by text, read back case-insensitively.

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "src/core/EnumTraits.h"

namespace Caramora {

enum class FtueCommand {
    SHOW_UI = 0,
    HIDE_UI = 1,
    SHOW_GUIDE_GUY = 2,
    HIDE_GUIDE_GUY = 3,
    CLEAR_EMOTES = 4,
    CLEAR_CHARGE_COOLDOWN = 5,
    SHOW_CHARGE_ARROWS = 6,
    REFILL_TAPS = 7,
    STORE_TAP_COUNT = 8,
    ANALYTIC_EVENT = 9,
    SHOW_GOLD_SWEET = 10,
    ZOOM_IN = 11,
    ZOOM_RESET = 12,
    HIGHLIGHT_UI = 13,
    ENABLE = 14,
    DISABLE = 15,
    LOCK = 16,
    UNLOCK = 17,
    WAIT_FOR = 18,
};

// One bit per tutorial-controlled piece of interface.
enum class FtueUiFlags : int {
    None = 0,
    ButtonUpgrades = 1,
    ButtonQuests = 2,
    ButtonSocial = 4,
    TopBar = 8,
    EarnRate = 16,
    ButtonFullScreenExit = 32,
    TabFactory = 64,
    TabTransport = 128,
    GuideGuyDismissal = 256,
    Notifications = 512,
    QuestPreview = 1024,
    ButtonShop = 2048,
    TopBarSoft = 4096,
    TopBarHard = 8192,
    TopBarContract = 16384,
    TopBarSettings = 32768,
    TopBarStats = 65536,
    TopBarSugarInfo = 131072,
    HelperTopBarSoft = 262144,
    HelperTopBarSugarInfo = 524288,
    HelperQuestPreview = 1048576,
    HelperTopBarExit = 2097152,
    All = 2147483647,
};

enum class FtueWaitForArg {
    None = 0,
    Intro = 1,
    FactoryBuildStarted = 2,
    FactoryBuildEnd = 3,
    FactoryUpgrade = 4,
    TransportUpgrade = 5,
    PressButton = 6,
    SignificantZoom = 7,
    SignificantMove = 8,
    EmoteAction = 9,
    ChargeActionsCharged = 10,
    ChargeActionsCleared = 11,
    EmptySugar = 12,
    TapsIncreased = 13,
    TapCountToExceed = 14,
    GoldSweetCollected = 15,
};

enum class FtueEnableArgs {
    CameraControl = 0,
    TapInteraction = 1,
    OtherInteractions = 2,
    ChargeInteractions = 3,
    EmoteInteractions = 4,
    SweetInteractions = 5,
    PermCharge = 6,
    UnlimitedTap = 7,
    Invalid = 8,
};

enum class FtueLockArgs { FactoryUpgrade = 0, Tab = 1, Count = 2, Invalid = 3 };

// One line of the script: a command and up to three text arguments (empty when not needed).
struct FtueEntry {
    FtueCommand m_command = FtueCommand::SHOW_UI;
    std::string m_arg1;
    std::string m_arg2;
    std::string m_arg3;
};

}  // namespace Caramora

template <>
struct Orlu::EnumTraits<Caramora::FtueUiFlags> {
    using F = Caramora::FtueUiFlags;
    static constexpr std::array<std::pair<F, std::string_view>, 24> kValues{{
        {F::None, "None"},
        {F::ButtonUpgrades, "ButtonUpgrades"},
        {F::ButtonQuests, "ButtonQuests"},
        {F::ButtonSocial, "ButtonSocial"},
        {F::TopBar, "TopBar"},
        {F::EarnRate, "EarnRate"},
        {F::ButtonFullScreenExit, "ButtonFullScreenExit"},
        {F::TabFactory, "TabFactory"},
        {F::TabTransport, "TabTransport"},
        {F::GuideGuyDismissal, "GuideGuyDismissal"},
        {F::Notifications, "Notifications"},
        {F::QuestPreview, "QuestPreview"},
        {F::ButtonShop, "ButtonShop"},
        {F::TopBarSoft, "TopBarSoft"},
        {F::TopBarHard, "TopBarHard"},
        {F::TopBarContract, "TopBarContract"},
        {F::TopBarSettings, "TopBarSettings"},
        {F::TopBarStats, "TopBarStats"},
        {F::TopBarSugarInfo, "TopBarSugarInfo"},
        {F::HelperTopBarSoft, "HelperTopBarSoft"},
        {F::HelperTopBarSugarInfo, "HelperTopBarSugarInfo"},
        {F::HelperQuestPreview, "HelperQuestPreview"},
        {F::HelperTopBarExit, "HelperTopBarExit"},
        {F::All, "All"},
    }};
};

template <>
struct Orlu::EnumTraits<Caramora::FtueWaitForArg> {
    using W = Caramora::FtueWaitForArg;
    static constexpr std::array<std::pair<W, std::string_view>, 16> kValues{{
        {W::None, "None"},
        {W::Intro, "Intro"},
        {W::FactoryBuildStarted, "FactoryBuildStarted"},
        {W::FactoryBuildEnd, "FactoryBuildEnd"},
        {W::FactoryUpgrade, "FactoryUpgrade"},
        {W::TransportUpgrade, "TransportUpgrade"},
        {W::PressButton, "PressButton"},
        {W::SignificantZoom, "SignificantZoom"},
        {W::SignificantMove, "SignificantMove"},
        {W::EmoteAction, "EmoteAction"},
        {W::ChargeActionsCharged, "ChargeActionsCharged"},
        {W::ChargeActionsCleared, "ChargeActionsCleared"},
        {W::EmptySugar, "EmptySugar"},
        {W::TapsIncreased, "TapsIncreased"},
        {W::TapCountToExceed, "TapCountToExceed"},
        {W::GoldSweetCollected, "GoldSweetCollected"},
    }};
};

template <>
struct Orlu::EnumTraits<Caramora::FtueEnableArgs> {
    using E = Caramora::FtueEnableArgs;
    static constexpr std::array<std::pair<E, std::string_view>, 9> kValues{{
        {E::CameraControl, "CameraControl"},
        {E::TapInteraction, "TapInteraction"},
        {E::OtherInteractions, "OtherInteractions"},
        {E::ChargeInteractions, "ChargeInteractions"},
        {E::EmoteInteractions, "EmoteInteractions"},
        {E::SweetInteractions, "SweetInteractions"},
        {E::PermCharge, "PermCharge"},
        {E::UnlimitedTap, "UnlimitedTap"},
        {E::Invalid, "Invalid"},
    }};
};

template <>
struct Orlu::EnumTraits<Caramora::FtueLockArgs> {
    using L = Caramora::FtueLockArgs;
    static constexpr std::array<std::pair<L, std::string_view>, 4> kValues{{
        {L::FactoryUpgrade, "FactoryUpgrade"},
        {L::Tab, "Tab"},
        {L::Count, "Count"},
        {L::Invalid, "Invalid"},
    }};
};
