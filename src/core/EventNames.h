#pragma once
// The game's shared vocabulary of event names. The misspelt packaging-room name is what every
// sender and listener already agree on; keep it.

namespace Caramora {

struct EventNames {
    static constexpr const char* m_PreloaderFinished = "PreloaderFinished";
    static constexpr const char* m_AfterPreloaderFinished = "AfterPreloaderFinished";
    // A scientist theme was applied (the theme's uid): the workers dress again.
    static constexpr const char* m_ScientistThemeChanged = "ScientistThemeChanged";
    // Sent for the first factory scene, after the two preloader events, and again after each swap
    // to another factory.
    static constexpr const char* m_FactorySceneLoaded = "FactorySceneLoaded";
    static constexpr const char* m_PackagingRoomSpawned = "PackaingRoomSpawned";
    static constexpr const char* m_DispenserActivated = "DispenserActivated";
    static constexpr const char* m_FactoryShowingInside = "FactoryShowingInside";
    static constexpr const char* m_FactoryShowingOutside = "FactoryShowingOutside";
    static constexpr const char* m_ContractUpgraded = "ContractUpgraded";
    static constexpr const char* m_LoadingProfileData = "LoadingProfileData";
    static constexpr const char* m_SavingProfileData = "SavingProfileData";
    static constexpr const char* m_GamePaused = "GamePaused";
    // The text differs from the constant's name, so a search for one in logs or data can miss the
    // other.
    static constexpr const char* m_ShowFullScreenUI = "ShowFullScreenUIByIndex";
    static constexpr const char* m_BuildingUpgradeFinished = "BuildingUpgradeFinished";
    static constexpr const char* m_FullScreenUpgradeMenuClosed = "FullScreenUpgradeMenuClosed";
    static constexpr const char* m_UpgradeQuotesRefreshed = "UpgradeQuotesRefreshed";
    static constexpr const char* m_TransportUpgradeStatusChanged = "TransportUpgradeStatusChanged";
    static constexpr const char* m_UpdateInGameNotifications = "UpdateInGameNotifications";
    static constexpr const char* m_RefreshJobUI = "RefreshJobUI";
    static constexpr const char* m_RefreshQuestUI = "RefreshQuestUI";
    // Follows m_FactorySceneLoaded in the same frame, once all listeners of that event have
    // returned.
    static constexpr const char* m_BuildingSpawnerCreateAllBuildings = "BuildingSpawnerCreateAllBuildings";
    static constexpr const char* m_EnvironmentAssetLoaderReloadTransportData =
        "EnvironmentAssetLoaderReloadTransportData";
    static constexpr const char* m_AudioAmbientVolumeChanged = "AudioAmbientVolumeChanged";
};

}  // namespace Caramora
