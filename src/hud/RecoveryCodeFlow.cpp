#include "src/hud/RecoveryCodeFlow.h"

#include <fmt/format.h>

#include <optional>
#include <string>

#include "engine/core/Lifetime.h"
#include "engine/platform/Log.h"
#include "src/core/GlobalController.h"
#include "src/core/Utils.h"
#include "src/data/JsonLocalisation.h"
#include "src/online/BaaSManager.h"
#include "src/online/RecoveryCode.h"
#include "src/ui/GenericPopup.h"
#include "src/ui/InputFieldPopup.h"
#include "src/ui/LoadingIndicatorPopup.h"

namespace Caramora {
namespace {

std::string Text(const std::string& key) {
    return Orlu::Utils::TranslationOrKey(key);
}

// Good news is dismissed with a cheer, anything else with a plain OK.
void Tell(const char* what, const std::string& detail = {}, bool good = false) {
    const std::string key = std::string("POPUPS/RECOVERY/") + what;
    eng::Log::Info(fmt::format("Account recovery: {} {}", what, detail));
    GenericPopup::Show(PopupArgs(Text(key + "/TITLE"),
                                 JsonLocalisation::FillParameters(Text(key + "/BODY"), {{"DETAIL", detail}}),
                                 Text(good ? "POPUPS/BUTTON/TEXT/DISMISS" : "POPUPS/OK")));
}

// A new code retires the one the player may have written down, so it is asked for first.
void ConfirmRenewal() {
    GenericPopup* popup =
        GenericPopup::Show(PopupArgs(Text("POPUPS/RECOVERY/RENEW/TITLE"), Text("POPUPS/RECOVERY/RENEW/BODY"),
                                     Text("POPUPS/RECOVERY/RENEW/CONFIRM"), Text("POPUPS/CANCEL")));
    if (popup) popup->OnConfirmCallback = [] { RecoveryCodeFlow::ShowCode(true); };
}

void ShowKnownCode(const std::string& code) {
    GenericPopup* popup = GenericPopup::Show(
        PopupArgs(Text("POPUPS/RECOVERY/CODE/TITLE"),
                  JsonLocalisation::FillParameters(Text("POPUPS/RECOVERY/CODE/BODY"), {{"CODE", code}}),
                  Text("POPUPS/RECOVERY/CODE/DONE"), Text("POPUPS/RECOVERY/CODE/RENEW")));
    if (popup) popup->OnCancelCallback = &ConfirmRenewal;
}

}  // namespace

void RecoveryCodeFlow::ShowCode(bool renew) {
    BaaSManager* backend = GlobalController::BaaSManager();
    if (!backend || !backend->IsClientLoggedIn()) return Tell("OFFLINE");
    LoadingIndicatorPopup::Show(PopupArgs(Text("SHOP/POPUP/LOADING_TITLE"), "", ""));
    // `text` has two meanings: the code on success, the detail of the failure otherwise.
    backend->FetchRecoveryCode(renew, [](bool ok, const std::string& text) {
        LoadingIndicatorPopup::CloseIfOpen();
        if (ok) return ShowKnownCode(text);
        Tell("FAILED", text);
    });
}

void RecoveryCodeFlow::EnterCode() {
    InputFieldPopup* popup = InputFieldPopup::Show(
        PopupArgs("", Text("POPUPS/RECOVERY/ENTER/TITLE"), Text("POPUPS/OK"), Text("POPUPS/CANCEL")));
    if (!popup) return;
    // Room for the dashes and a stray space or two.
    popup->LimitTo(static_cast<int>(RecoveryCode::kCharacters) * 2);
    popup->OnConfirmCallback = [field = eng::Handle<InputFieldPopup>(popup)] {
        const InputFieldPopup* entry = field.Get();
        const std::optional<std::string> code =
            entry ? RecoveryCode::Normalise(entry->GetInputtedText()) : std::nullopt;
        BaaSManager* backend = GlobalController::BaaSManager();
        if (!code) return Tell("NOT_A_CODE");
        if (!backend) return Tell("OFFLINE");
        LoadingIndicatorPopup::Show(PopupArgs(Text("SHOP/POPUP/LOADING_TITLE"), "", ""));
        backend->LogInWithRecoveryCode(*code, [](bool ok, const std::string& why) {
            LoadingIndicatorPopup::CloseIfOpen();
            Tell(ok ? "LOGGED_IN" : "REFUSED", why, ok);
        });
    };
}

}  // namespace Caramora
