#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fstream>

#include "server/ApiError.h"
#include "server/BackendServer.h"
#include "server/ClientApi.h"
#include "server/ServerConfig.h"
#include "tests/server/TestServer.h"

namespace Caramora::Server::Testing {
namespace {

// What a client and the operator are told names the cause: a full disk is not a busy database.
TEST(StorageFailureTest, TheAnswerNamesTheCause) {
    struct Case {
        int code;
        const char* says;
    };
    const Case cases[] = {
        {SQLITE_FULL, "disk is full"},
        {SQLITE_READONLY, "cannot write its data folder"},
        {SQLITE_CANTOPEN, "cannot write its data folder"},
        {SQLITE_IOERR_WRITE, "failed to read or write"},
        {SQLITE_BUSY, "busy"},
        {SQLITE_LOCKED, "busy"},
    };
    for (const auto& c : cases) {
        const ApiError told = ClientApi::StorageFailure(c.code);
        EXPECT_EQ(told.HttpStatus(), 503) << c.code;
        EXPECT_NE(std::string(told.what()).find(c.says), std::string::npos) << c.code << ": " << told.what();
    }
    EXPECT_EQ(std::string(ClientApi::StorageFailure(SQLITE_FULL).what()).find("busy"), std::string::npos);
}

std::string StartFailure(const std::filesystem::path& dataDir) {
    BackendOptions options;
    options.dataDir = dataDir;
    try {
        BackendServer server(ServerConfig::FromJson(TestServer::BaseConfig({})), options);
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}

TEST(StorageFailureTest, ADataFolderThatCannotBeUsedIsNamedAtStart) {
    TempDir dir;
    std::ofstream(dir.Path() / "file") << "x";
    const std::string notMade = StartFailure(dir.Path() / "file" / "data");
    EXPECT_NE(notMade.find("the data folder"), std::string::npos) << notMade;
    EXPECT_NE(notMade.find("cannot be made"), std::string::npos) << notMade;
    // A folder that exists but refuses writes (sysfs does, even for root).
    if (!std::filesystem::is_directory("/sys/kernel")) GTEST_SKIP() << "no sysfs on this machine";
    const std::string readOnly = StartFailure("/sys/kernel");
    EXPECT_NE(readOnly.find("/sys/kernel cannot be written"), std::string::npos) << readOnly;
}

}  // namespace
}  // namespace Caramora::Server::Testing
