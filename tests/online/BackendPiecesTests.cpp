// The small parts of the backend session: names, the avatar record, times, errors, settings, the
// device identifier and the install time.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>

#include "engine/platform/HttpClient.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "src/core/Web.h"
#include "src/online/AvatarRecord.h"
#include "src/online/BaaSManager.h"
#include "src/online/BackendSettings.h"
#include "src/online/DeviceIdService.h"
#include "src/online/DeviceInfo.h"
#include "src/online/IsoTime.h"
#include "src/online/NameGenerator.h"
#include "src/online/PlayFabError.h"
#include "src/online/RecoveryCode.h"
#include "tests/common/TestRuntime.h"

using namespace Caramora;

namespace {

bool InList(const std::string& word, const auto& list) {
    for (const char* entry : list)
        if (word == entry) return true;
    return false;
}

TEST(NameGenerator, SameSeedSameNameAndEveryNameFitsTheBackend) {
    eng::CapturingLogSink log;
    eng::Random::InitState(7);
    const std::string first = NameGenerator::GetRandomName();
    eng::Random::InitState(7);
    EXPECT_EQ(NameGenerator::GetRandomName(), first);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "randomName : " + first));

    bool sawShortened = false;
    for (int seed = 0; seed < 3000; ++seed) {
        eng::Random::InitState(seed);
        const std::string name = NameGenerator::GetRandomName();
        ASSERT_LE(name.size(), NameGenerator::kMaxNameLength) << name;
        const std::string digits = name.substr(name.size() - 3);
        ASSERT_EQ(digits.find_first_not_of("0123456789"), std::string::npos) << name;
        ASSERT_LT(std::stoi(digits), 99);
        const std::string words = name.substr(0, name.size() - 3);
        bool split = false;
        for (const char* noun : NameGenerator::kNouns) {
            const std::string n = noun;
            if (words.size() > n.size() && words.compare(words.size() - n.size(), n.size(), n) == 0) {
                const std::string adjective = words.substr(0, words.size() - n.size());
                if (InList(adjective, NameGenerator::kAdjectives)) split = true;
                for (const char* full : NameGenerator::kAdjectives)
                    if (std::string(full).rfind(adjective, 0) == 0 && adjective != full &&
                        name.size() == NameGenerator::kMaxNameLength)
                        split = sawShortened = true;
            }
        }
        ASSERT_TRUE(split) << name;
    }
    EXPECT_TRUE(sawShortened);
}

TEST(AvatarRecord, BuildsTheCompactRecordAndReadsAndSetsMembers) {
    AvatarRecord::Values values{0, 3, 101012345, 87, 4, 2, 15, 0};
    const std::string record = AvatarRecord::Build(values);
    EXPECT_EQ(
        record,
        R"({"NET_RANK":0,"EFF_RANK":3,"NET_VAL":101012345,"EFF_VALUE":87,"CON":4,"T_ID":2,"T_NUM":15,"BAN":0})");
    EXPECT_EQ(AvatarRecord::GetValue(record, "CON"), "4");
    EXPECT_EQ(AvatarRecord::GetValue(record, "NOPE"), "");
    const std::string banned = AvatarRecord::SetValue(record, "BAN", "1");
    EXPECT_EQ(AvatarRecord::GetValue(banned, "BAN"), "1");
    EXPECT_NE(banned.find(R"("T_NUM":15,"BAN":1})"), std::string::npos) << banned;
    for (const std::string unusable : {"", "https://example.com/me.png", "[1,2]", "{broken"}) {
        EXPECT_EQ(AvatarRecord::GetValue(unusable, "BAN"), "") << unusable;
        EXPECT_EQ(AvatarRecord::SetValue(unusable, "BAN", "1"), unusable);
    }
}

TEST(IsoTime, ReadsPlayFabTimesAndRefusesAnythingElse) {
    const auto plain = IsoTime::Parse("2016-09-30T15:00:00Z");
    ASSERT_TRUE(plain);
    EXPECT_EQ(*plain, eng::DateTime::FromCivil(2016, 9, 30, 15, 0, 0));
    const auto fraction = IsoTime::Parse("2027-01-15T08:00:01.500Z");
    ASSERT_TRUE(fraction);
    EXPECT_DOUBLE_EQ(fraction->SecondsSince(eng::DateTime::FromCivil(2027, 1, 15, 8, 0, 0)), 1.5);
    EXPECT_TRUE(IsoTime::Parse("2027-01-15T08:00:01"));
    for (const char* bad : {"", "yesterday", "2027-13-01T00:00:00Z", "2027-01-15T25:00:00Z",
                            "2027-01-15T08:00:00+01", "2027-01-15", "2027/01/15T08:00:00Z"})
        EXPECT_FALSE(IsoTime::Parse(bad)) << bad;
}

// A backend that stays away is asked less and less often, never less than every five minutes.
TEST(BaaSManager, LoginRetriesWaitTwiceAsLongEachTimeUpToFiveMinutes) {
    const std::pair<int, double> cases[] = {{1, 10},  {2, 20},  {3, 40},    {5, 160},
                                            {6, 300}, {7, 300}, {1000, 300}};
    for (const auto& [failures, seconds] : cases)
        EXPECT_EQ(Caramora::BaaSManager::LoginRetryDelay(failures), seconds) << failures << " failures";
}

TEST(PlayFabError, ReadsTheErrorEnvelopeAndNamesNetworkFailures) {
    eng::HttpResponse response;
    response.status = 400;
    response.error = "HTTP 400";
    response.body = R"({"code":400,"status":"BadRequest","error":"InvalidParams","errorCode":1000,
        "errorMessage":"Invalid input parameters","errorDetails":{"DisplayName":["too long","bad"]}})";
    const PlayFabError error = PlayFabError::FromResponse(response);
    EXPECT_EQ(error.HttpCode, 400);
    EXPECT_EQ(error.HttpStatus, "BadRequest");
    EXPECT_EQ(error.Error, "InvalidParams");
    EXPECT_EQ(error.ErrorCode, 1000);
    EXPECT_EQ(error.GenerateErrorReport(), "Invalid input parameters\nDisplayName: too long, bad");

    eng::HttpResponse unreachable;
    unreachable.error = "Connection refused";
    const PlayFabError network = PlayFabError::FromResponse(unreachable);
    EXPECT_EQ(network.Error, "ServiceUnavailable");
    EXPECT_EQ(network.ErrorCode, PlayFabError::kServiceUnavailable);
    EXPECT_EQ(network.GenerateErrorReport(), "Could not reach the backend: Connection refused");

    eng::HttpResponse garbage;
    garbage.status = 502;
    garbage.error = "HTTP 502";
    garbage.body = "<html>bad gateway</html>";
    EXPECT_EQ(PlayFabError::FromResponse(garbage).Error, "ServiceUnavailable");
}

TEST(BackendSettings, BackendAddressIsAServerUrlOrAPlayFabTitle) {
    struct Case {
        const char* address;
        const char* baseUrl;  // null: refused
        const char* checkUrl;
    };
    const Case cases[] = {
        {"https://192.168.1.20:8443/", "https://192.168.1.20:8443", "https://192.168.1.20:8443/health"},
        {"http://localhost:8080", "http://localhost:8080", "http://localhost:8080/health"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080", "http://127.0.0.1:8080/health"},
        {"http://[::1]:8080", "http://[::1]:8080", "http://[::1]:8080/health"},
        // Plain HTTP beyond this machine would send the session ticket in the clear.
        {"http://192.168.1.20:8080", nullptr, nullptr},
        {"http://127.0.0.1.evil.com", nullptr, nullptr},
        {"http://evil.com/127.0.0.1", nullptr, nullptr},
        {"A1B2C", "https://A1B2C.playfabapi.com", ""},
        {"https://", nullptr, nullptr},
        {"ftp://host", nullptr, nullptr},
        {"evil.com/x", nullptr, nullptr},
        {"", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto settings = BackendSettings::FromAddress(c.address, error);
        if (!c.baseUrl) {
            EXPECT_FALSE(settings) << c.address;
            EXPECT_FALSE(error.empty());
            continue;
        }
        ASSERT_TRUE(settings) << c.address << ": " << error;
        EXPECT_EQ(settings->baseUrl, c.baseUrl);
        EXPECT_EQ(settings->checkUrl, c.checkUrl);
    }
    std::string error;
    EXPECT_EQ(BackendSettings::FromAddress("A1B2C", error)->titleId, "A1B2C");
    EXPECT_TRUE(BackendSettings::Offline().IsOffline());
}

TEST(BackendSettings, OfflinePlayFetchesNothingNotEvenTheConnectionCheck) {
    testing_support::TestRuntime rt;
    rt.Http().SetHandler([](const eng::HttpRequest&) { return eng::HttpResponse{204, {}, {}}; });
    BackendSettings::Offline().Apply();
    std::optional<bool> connected;
    Orlu::Web::CheckConnection([&](bool up) { connected = up; }, 5);
    rt.Frames(5);
    EXPECT_EQ(connected, false);
    EXPECT_EQ(rt.Http().RequestCount(), 0);
    BackendSettings::PlayFab("A1B2C").Apply();  // a configured backend checks again
    EXPECT_FALSE(Orlu::Web::CheckUrl().empty());
}

TEST(DeviceIdService, OneRandomIdentifierPerInstallKeptInThePreferences) {
    testing_support::TestRuntime first;
    const std::string id = DeviceIdService::ReadOrCreate(first->Preferences());
    EXPECT_EQ(id.size(), 2u * DeviceIdService::kIdentifierBytes);
    EXPECT_EQ(DeviceIdService::ReadOrCreate(first->Preferences()), id);
    // Written through: a fresh store on the same folder (the next launch) reads the same one.
    eng::PreferenceStore relaunched(&first->GetDataFolder());
    EXPECT_EQ(relaunched.GetString(DeviceIdService::kPreferenceKey), id);

    eng::DataFolder otherInstall(first.DataDir() / "other-install");
    eng::PreferenceStore other(&otherInstall);
    EXPECT_NE(DeviceIdService::ReadOrCreate(other), id);
}

TEST(DeviceInfo, InstallTimeIsTakenOnceAndTheReportKeepsItsOrder) {
    testing_support::TestRuntime rt;
    const int installed = DeviceInfo::InstallTime(rt->Preferences(), rt.Clock());
    EXPECT_EQ(installed, static_cast<int>(testing_support::TestRuntime::StartTime().ToUnixSeconds()));
    rt.Clock().Advance(3600);
    EXPECT_EQ(DeviceInfo::InstallTime(rt->Preferences(), rt.Clock()), installed);

    const auto report = DeviceInfo::Report("0.1.0 12 (abc)", installed);
    std::vector<std::string> keys;
    for (const auto& [key, value] : report.items()) keys.push_back(key);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"BuildVersion", "InstallMode", "InstallerName", "SystemLanguage",
                                        "Platform", "IsMobilePlatform", "InstallTimeEpoch"}));
    EXPECT_EQ(report["InstallTimeEpoch"], std::to_string(installed));
    EXPECT_EQ(report["BuildVersion"], "0.1.0 12 (abc)");
}

}  // namespace

TEST(RecoveryCode, WhatAPlayerTypesIsReadLooselyAndNothingElsePasses) {
    const std::string code = Caramora::RecoveryCode::Generate();
    ASSERT_EQ(code.size(), 39u) << code;
    EXPECT_EQ(Caramora::RecoveryCode::Normalise(code), code);
    EXPECT_NE(Caramora::RecoveryCode::Generate(), code);
    const struct {
        const char* typed;
        std::optional<std::string> read;
    } cases[] = {
        {"abcd-efgh-jkmn-pqrs-tvwx-yz01-2345-6789", "ABCD-EFGH-JKMN-PQRS-TVWX-YZ01-2345-6789"},
        {"ABCD EFGH JKMN PQRS TVWX YZ01 2345 6789", "ABCD-EFGH-JKMN-PQRS-TVWX-YZ01-2345-6789"},
        {"ABCDEFGHJKMNPQRSTVWXYZ0123456789", "ABCD-EFGH-JKMN-PQRS-TVWX-YZ01-2345-6789"},
        // The letters left out of the alphabet read as the digits they look like.
        {"OOOO-IIII-LLLL-0000-1111-0000-1111-0000", "0000-1111-1111-0000-1111-0000-1111-0000"},
        {"ABCD-EFGH-JKMN-PQRS-TVWX-YZ01-2345-678", std::nullopt},
        {"ABCD-EFGH-JKMN-PQRS-TVWX-YZ01-2345-67890", std::nullopt},
        {"ABCD-EFGH-JKMN-PQRS-TVWX-YZ01-2345-678U", std::nullopt},
        {"ABCD-EFGH-JKMN-PQRS-TVWX-YZ01-2345-678\xc3\xa9", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Caramora::RecoveryCode::Normalise(c.typed), c.read) << c.typed;
}
