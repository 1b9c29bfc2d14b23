#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Object.h"
#include "src/support/FeedbackPopup.h"
#include "src/support/FeedbackReport.h"
#include "tests/common/TestRuntime.h"

namespace {

using Caramora::FeedbackPopup;
using Caramora::FeedbackReport;
using testing_support::TestRuntime;

TEST(CleanInput, KeepsWordCharactersDotsAtSignsAndDashes) {
    const std::pair<const char*, const char*> cases[] = {
        {"ab c/d:e.bin", "abcde.bin"},         {"x-y_z.1", "x-y_z.1"},
        {"../../etc/passwd", "....etcpasswd"}, {"me@home\\..\\x", "me@home..x"},
        {"caf\xC3\xA9 \r\n\t$(rm)", "cafrm"},  {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(FeedbackPopup::CleanInput(in), out) << in;
}

TEST(FeedbackReport, TheSaveCopyIsNamedAfterTheDeviceAndTheLocalTime) {
    EXPECT_EQ(FeedbackReport::SaveCopyName("dev1", eng::DateTime::FromCivil(2021, 3, 3, 14, 5, 9)),
              "cr_sv_dev120210303T140509.bin");
    // An identifier with a path in it is cleaned like the rest.
    EXPECT_EQ(FeedbackReport::SaveCopyName("../x", eng::DateTime::FromCivil(2021, 3, 3, 14, 5, 9)),
              "cr_sv_..x20210303T140509.bin");
    // The login identifier itself never goes out: only a digest that is stable per device.
    const std::string secret = "0123456789abcdef0123456789abcdef";
    EXPECT_EQ(FeedbackReport::Digest(secret), FeedbackReport::Digest(secret));
    EXPECT_EQ(FeedbackReport::Digest(secret).find(secret), std::string::npos);
    EXPECT_NE(FeedbackReport::Digest(secret), FeedbackReport::Digest(secret + "0"));
}

TEST(FeedbackReport, FormFieldsArePercentEncoded) {
    EXPECT_EQ(FeedbackReport::UrlEncoded({{"feedback", "a&b=c d\xC3\xA9"}, {"tag", "Bug"}}),
              "feedback=a%26b%3Dc%20d%C3%A9&tag=Bug");
}

// The form over a bare world: toggles made by hand, the report sent to a fake network.
class FeedbackForm : public ::testing::Test {
protected:
    FeedbackForm() {
        eng::Object& root = rt->Scenes().Persistent().CreateObject("FeedbackPopup");
        popup = &root.AddComponent<FeedbackPopup>();
        popup->m_SubmitButton = &root.CreateChild("Submit").AddComponent<eng::ui::Button>();
        for (auto& toggle : popup->m_feedbackTypeButtons)
            toggle = &root.CreateChild("Type").AddComponent<eng::ui::Toggle>();
        for (auto& toggle : popup->m_HappinessToggles)
            toggle = &root.CreateChild("Face").AddComponent<eng::ui::Toggle>();
        Caramora::FeedbackServices& s = popup->m_services;
        s.markFeedbackGiven = [this] { ++feedbackGiven; };
        s.contractLevel = [] { return 3; };
        s.currentQuest = [] { return std::string("UID_QUEST_023"); };
        s.backendDeviceId = [] { return std::string("secret-login-id"); };
        s.playFabId = [] { return std::string("PF1"); };
        s.displayName = [] { return std::string("Ana"); };
        s.hasBackend = [] { return true; };
        s.http = [this]() -> eng::HttpClient& { return rt.Http(); };
        s.feedbackUrl = "https://backend/scripts/cr_feedback";
        s.uploadUrl = "https://backend/cr_sv_upload.php";
        s.saveFile = rt.DataDir() / "save.bin";
        s.dataFolder = rt.DataDir();
        s.localNow = [] { return eng::DateTime::FromCivil(2021, 3, 3, 14, 5, 9); };
        std::ofstream(s.saveFile) << "SAVE-BYTES";
        rt.Http().SetHandler([this](const eng::HttpRequest& request) {
            sent.push_back(request);
            return eng::HttpResponse{200, "ok", ""};
        });
        rt.Frames(1);
        popup->Setup();
    }
    std::string FormField(const std::string& name) const {
        for (const eng::HttpRequest& request : sent)
            if (request.url.find("cr_feedback") != std::string::npos) {
                const std::string key = name + "=";
                const auto at = ("&" + request.body).find("&" + key);
                if (at == std::string::npos) return "<absent>";
                const std::string rest = request.body.substr(at + key.size());
                return rest.substr(0, rest.find('&'));
            }
        return "<no form>";
    }
    void Send() {
        popup->OnSubmitButtonPressed();
        rt.Http().Poll();
    }

    TestRuntime rt;
    FeedbackPopup* popup = nullptr;
    int feedbackGiven = 0;
    std::vector<eng::HttpRequest> sent;
};

TEST_F(FeedbackForm, SendingNeedsAFaceAndWithoutATypeSaysNone) {
    EXPECT_FALSE(popup->m_SubmitButton.Get()->interactable);
    popup->m_HappinessToggles[3].Get()->SetIsOn(true);
    EXPECT_TRUE(popup->m_SubmitButton.Get()->interactable);
    Send();
    EXPECT_EQ(feedbackGiven, 1);
    ASSERT_EQ(sent.size(), 1u);  // no save copy
    EXPECT_EQ(FormField("tag"), "None");
    EXPECT_EQ(FormField("happiness"), "3");
    EXPECT_EQ(FormField("current_quest"), "UID_QUEST_023");
    EXPECT_EQ(FormField("playfab_name"), "PF1%20%28Ana%29");
    EXPECT_EQ(FormField("save_file_name"), "");
    EXPECT_EQ(sent[0].body.find("secret-login-id"), std::string::npos);
}

TEST_F(FeedbackForm, TheTypesAreOneChoiceAndOnlyABugCarriesTheSave) {
    popup->m_feedbackTypeButtons[0].Get()->SetIsOn(true);
    popup->m_feedbackTypeButtons[1].Get()->SetIsOn(true);
    EXPECT_FALSE(popup->m_feedbackTypeButtons[0].Get()->IsOn());
    EXPECT_EQ(popup->SelectedType(), FeedbackPopup::FeedbackTypes::Bug);
    popup->m_HappinessToggles[0].Get()->SetIsOn(true);
    popup->InputFieldEndEdit("It crashed");
    Send();
    ASSERT_EQ(sent.size(), 2u);
    const eng::HttpRequest& upload = sent[0];
    EXPECT_EQ(upload.url, "https://backend/cr_sv_upload.php");
    const std::string name = FeedbackReport::SaveCopyName(FeedbackReport::Digest("secret-login-id"),
                                                          eng::DateTime::FromCivil(2021, 3, 3, 14, 5, 9));
    EXPECT_NE(upload.body.find("filename=\"" + name + "\""), std::string::npos);
    EXPECT_NE(upload.body.find("SAVE-BYTES"), std::string::npos);
    EXPECT_EQ(FormField("tag"), "Bug");
    EXPECT_EQ(FormField("save_file_name"), name);
    EXPECT_EQ(FormField("feedback"), "It%20crashed");
    // The copy is gone once uploaded.
    EXPECT_FALSE(std::filesystem::exists(rt.DataDir() / name));

    // A gameplay report copies nothing.
    sent.clear();
    popup->m_feedbackTypeButtons[0].Get()->SetIsOn(true);
    Send();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(FormField("tag"), "Gameplay");
    EXPECT_EQ(FormField("save_file_name"), "");
}

TEST_F(FeedbackForm, ABugReportWithoutASaveSendsTheFormAlone) {
    std::filesystem::remove(popup->m_services.saveFile);
    popup->m_feedbackTypeButtons[1].Get()->SetIsOn(true);
    popup->m_HappinessToggles[2].Get()->SetIsOn(true);
    Send();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(FormField("save_file_name"), "");
}

}  // namespace
