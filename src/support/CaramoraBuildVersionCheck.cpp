#include "src/support/CaramoraBuildVersionCheck.h"

#include "engine/platform/Log.h"
#include "src/core/EventNames.h"

namespace Caramora {
namespace {

using Orlu::Events::EventCallback;

}  // namespace

bool CaramoraBuildVersionCheck::IsBlocked(const std::string& unsupported, const std::string& version) {
    return !unsupported.empty() && !version.empty() && unsupported.find(version) != std::string::npos;
}

void CaramoraBuildVersionCheck::Awake() {
    eng::Log::Info("Build information : " + m_services.buildInformation);
    if (m_services.events)
        m_services.events->RegisterListener(
            EventNames::m_PreloaderFinished,
            EventCallback(this, &CaramoraBuildVersionCheck::PreloaderFinished));
    if (m_services.unsupportedBuilds && m_services.unsupportedBuilds()) {
        m_PlayfabDataRetrieved = true;
    } else if (m_services.onTitleData) {
        m_services.onTitleData([self = eng::Handle<CaramoraBuildVersionCheck>(this)] {
            if (CaramoraBuildVersionCheck* gate = self.Get()) gate->PlayfabDataRetrieved();
        });
        m_AddedPlayfabDelegate = true;
    }
}

void CaramoraBuildVersionCheck::OnDestroy() {
    if (m_services.events)
        m_services.events->UnregisterListener(
            EventNames::m_PreloaderFinished,
            EventCallback(this, &CaramoraBuildVersionCheck::PreloaderFinished));
    if (m_AddedPlayfabDelegate && m_services.onTitleData) m_services.onTitleData({});
}

void CaramoraBuildVersionCheck::PreloaderFinished(const Orlu::Events::EventArg&) {
    m_PreloaderFinished = true;
}

void CaramoraBuildVersionCheck::PlayfabDataRetrieved() {
    m_PlayfabDataRetrieved = true;
}

void CaramoraBuildVersionCheck::Update() {
    if (!m_PreloaderFinished || !m_PlayfabDataRetrieved) return;
    // The boot comes once, so the check runs once per boot.
    m_PreloaderFinished = m_PlayfabDataRetrieved = false;
    CheckBuildVersionSupported();
}

void CaramoraBuildVersionCheck::CheckBuildVersionSupported() {
    const std::optional<std::string> list =
        m_services.unsupportedBuilds ? m_services.unsupportedBuilds() : std::nullopt;
    if (!list || !IsBlocked(*list, m_services.version)) return;
    eng::Log::Warning("CaramoraBuildVersionCheck: version " + m_services.version + " is no longer supported");
    if (m_services.hideTopBarButtons) m_services.hideTopBarButtons();
    if (m_services.destroyAllMenus) m_services.destroyAllMenus();
    if (!m_services.ask) return;
    NoticePopup gate;
    gate.titleKey = "POPUPS/UPDATE_REQUIRED/TITLE";
    gate.bodyKey = "POPUPS/UPDATE_REQUIRED/BODY";
    gate.confirmKey = "POPUPS/OK";
    gate.onConfirm = [self = eng::Handle<CaramoraBuildVersionCheck>(this)] {
        if (CaramoraBuildVersionCheck* check = self.Get()) check->OnPopupConfirmPressed();
    };
    m_services.ask(std::move(gate));
}

void CaramoraBuildVersionCheck::OnPopupConfirmPressed() {
    if (m_services.openStoreListing) m_services.openStoreListing();
    if (m_services.quit) m_services.quit();
}

}  // namespace Caramora
