// The save file on disk: damage is detected and set aside, the backup generation takes over, and a
// process killed in the middle of saving never loses the save.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "engine/platform/Log.h"
#include "src/persistence/Base64.h"
#include "src/persistence/PlayerStorage.h"
#include "src/persistence/SaveFileFormat.h"
#include "tests/common/TestRuntime.h"
#include "tests/persistence/ProfileWorld.h"

namespace {

namespace fs = std::filesystem;
using Orlu::PlayerStorage;
using persistence_tests::ReadFile;
using persistence_tests::WriteFile;

int StoredInt(const std::string& key) {
    int value = -1;
    PlayerStorage::Get(key, value, -1);
    return value;
}

std::vector<std::string> SetAside(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.find("playerdataV2.bin.") == 0 && name != "playerdataV2.bin.bak") names.push_back(name);
    }
    return names;
}

class SaveFileTest : public ::testing::Test {
protected:
    // Two generations: the backup holds GEN 1, the current file GEN 2.
    SaveFileTest() {
        PlayerStorage::Load();
        for (int gen : {1, 2}) {
            PlayerStorage::Set("GEN", gen);
            PlayerStorage::Save();
        }
        m_good = ReadFile(Main());
    }
    fs::path Main() const { return rt.DataDir() / "playerdataV2.bin"; }
    fs::path Backup() const { return rt.DataDir() / "playerdataV2.bin.bak"; }
    // Loads in a fresh run of the game on the same folder.
    int LoadFresh() {
        PlayerStorage::DeleteAll();
        PlayerStorage::Load();
        return StoredInt("GEN");
    }

    testing_support::TestRuntime rt;
    std::string m_good;
};

TEST_F(SaveFileTest, KeepsThePreviousGenerationAsBackup) {
    EXPECT_TRUE(fs::exists(Backup()));
    EXPECT_EQ(LoadFresh(), 2);
    fs::remove(Main());
    EXPECT_EQ(LoadFresh(), 1);
}

TEST_F(SaveFileTest, EveryFlippedBitIsCaughtAndTheBackupLoaded) {
    const std::string backup = ReadFile(Backup());
    for (std::size_t pos = 0; pos < m_good.size(); pos += 5) {
        for (char mask : {'\x01', '\x20'}) {
            std::string damaged = m_good;
            damaged[pos] = static_cast<char>(damaged[pos] ^ mask);
            WriteFile(Main(), damaged);
            WriteFile(Backup(), backup);
            eng::CapturingLogSink log;
            ASSERT_EQ(LoadFresh(), 1) << "flip at " << pos;
            EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Save file " + Main().string() + " is damaged"));
            EXPECT_FALSE(fs::exists(Main()));
        }
    }
}

TEST_F(SaveFileTest, TruncatedFilesAreSetAsideUnderANewName) {
    for (std::size_t keep :
         {std::size_t{0}, std::size_t{3}, m_good.size() / 2, m_good.size() - 4, m_good.size() - 1}) {
        const std::string backup = ReadFile(Backup());
        WriteFile(Main(), m_good.substr(0, keep));
        EXPECT_EQ(LoadFresh(), 1) << keep;
        WriteFile(Main(), m_good);
        WriteFile(Backup(), backup);
    }
    // Nothing is overwritten: each damaged copy has its own name and its own bytes.
    const auto aside = SetAside(rt.DataDir());
    ASSERT_EQ(aside.size(), 5u);
    EXPECT_NE(aside[0].find(".damaged-20260601T120000Z"), std::string::npos);
}

TEST_F(SaveFileTest, WithBothGenerationsDamagedTheGameStartsAfresh) {
    WriteFile(Main(), "not a save");
    WriteFile(Backup(), m_good.substr(1));
    eng::CapturingLogSink log;
    EXPECT_EQ(LoadFresh(), -1);
    EXPECT_EQ(PlayerStorage::Count(), 0u);
    EXPECT_EQ(SetAside(rt.DataDir()).size(), 2u);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 2);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 2);  // where each one went
}

TEST_F(SaveFileTest, AFileOfAnUnknownFormatIsKeptAsideNotRead) {
    Orlu::SaveWriter frame;
    for (char ch : std::string("CRSV")) frame.U8(static_cast<std::uint8_t>(ch));
    frame.U8(99);
    frame.U8(0);
    frame.U32(0);
    std::string bytes = frame.Take();
    Orlu::SaveWriter crc;
    crc.U32(Orlu::SaveFileFormat::Crc32(bytes));
    WriteFile(Main(), Orlu::Base64::Encode(bytes + crc.Bytes()));
    EXPECT_EQ(LoadFresh(), 1);
    const auto aside = SetAside(rt.DataDir());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_NE(aside[0].find(".unreadable-"), std::string::npos);
}

// A child saves a growing counter (and a payload derived from it) as fast as it can and reports each
// finished save on a pipe; the parent kills it at a random moment and loads what is on disk.
// The child keeps the parent's runtime (and so its data folder).
[[noreturn]] void SaveForever(int writeFd) {
    eng::Log::SetConsoleLevel(eng::LogLevel::Error);
    PlayerStorage::DeleteAll();
    PlayerStorage::Load();
    for (int counter = std::max(StoredInt("COUNTER"), 0) + 1;; ++counter) {
        PlayerStorage::Set("COUNTER", counter);
        PlayerStorage::Set("PAYLOAD", std::vector<int>(static_cast<std::size_t>(counter % 500), counter));
        PlayerStorage::Save();
        if (::write(writeFd, &counter, sizeof counter) != sizeof counter) ::_exit(1);
    }
}

TEST(SaveKill, EveryKillLeavesTheOldOrTheNewSave) {
    testing_support::TestRuntime rt;
    std::mt19937 random(12345);
    int previous = 0;
    for (int round = 0; round < 12; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            SaveForever(fds[1]);
        }
        ::close(fds[1]);
        // Kill only once the child has finished a few saves of its own, then at a random moment: on a slow
        // disk a fixed delay may end the child before it saved at all, and prove nothing.
        const int target = previous + 2 + static_cast<int>(random() % 3);
        int acknowledged = previous, value = 0;
        while (acknowledged < target && ::read(fds[0], &value, sizeof value) == sizeof value)
            acknowledged = value;
        ::usleep(random() % 5000);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        while (::read(fds[0], &value, sizeof value) == sizeof value) acknowledged = value;
        ::close(fds[0]);

        PlayerStorage::DeleteAll();
        eng::CapturingLogSink log;
        PlayerStorage::Load();
        const int loaded = std::max(StoredInt("COUNTER"), 0);
        std::vector<int> payload;
        PlayerStorage::Get("PAYLOAD", payload, {});
        EXPECT_EQ(log.Count(eng::LogLevel::Error), 0) << "round " << round;
        EXPECT_TRUE(loaded == acknowledged || loaded == acknowledged + 1)
            << "loaded " << loaded << " after save " << acknowledged;
        EXPECT_EQ(payload, std::vector<int>(static_cast<std::size_t>(loaded % 500), loaded));
        previous = std::max(loaded, previous);
    }
    EXPECT_GT(previous, 12);
}

}  // namespace
