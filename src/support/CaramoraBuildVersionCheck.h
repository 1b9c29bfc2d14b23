#pragma once
// The update gate: once per boot, after both the boot and the backend's title data are in, a running
// version named anywhere in the title data's list of unsupported builds blocks the game behind a
// popup whose only button opens the store listing and quits.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "src/support/SupportServices.h"

namespace Caramora {

struct VersionGateServices {
    Orlu::Events::IEventManager* events = nullptr;
    std::string version;
    // "version number (commit)" of the build, logged when the gate starts.
    std::string buildInformation;
    // The title data's "NON_SUPPORTED_BUILDS_ANDROID"; absent until the title data has come.
    std::function<std::optional<std::string>()> unsupportedBuilds;
    // Calls the given function on every later title-data answer; called again with {} to stop.
    std::function<void(std::function<void()>)> onTitleData;
    std::function<void()> hideTopBarButtons;
    std::function<void()> destroyAllMenus;
    std::function<void(NoticePopup)> ask;
    std::function<void()> openStoreListing;
    std::function<void()> quit;
};

class CaramoraBuildVersionCheck : public eng::Component {
public:
    static constexpr const char* kTitleDataKey = "NON_SUPPORTED_BUILDS_ANDROID";

    explicit CaramoraBuildVersionCheck(VersionGateServices services) : m_services(std::move(services)) {}

    // A substring test: "1.2" is blocked by "1.2.5, 1.3".
    static bool IsBlocked(const std::string& unsupported, const std::string& version);

    void PreloaderFinished(const Orlu::Events::EventArg& evt);
    void PlayfabDataRetrieved();
    void CheckBuildVersionSupported();
    void OnPopupConfirmPressed();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    bool m_AddedPlayfabDelegate = false;
    bool m_PreloaderFinished = false;
    bool m_PlayfabDataRetrieved = false;

private:
    VersionGateServices m_services;
};

}  // namespace Caramora
