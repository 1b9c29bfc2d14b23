/*
 * Checks how the backend behaves before anybody loosens its settings: what is switched off, how
 * much a client may grant itself, who may read the files, and what the created certificate claims.
 * Some tests look straight at ServerConfig::FromJson(nullptr), others start a server and judge by
 * its answers or by the files in its data folder. Restarts in between show which limits and
 * identities are kept in storage and not just in memory.
 */
#include <gtest/gtest.h>

#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>

#include <cstdlib>
#include <set>
#include <thread>

#include "server/AtomicFile.h"
#include "server/EmbeddedBackend.h"
#include "server/ServerConfig.h"
#include "tests/server/TestServer.h"

namespace Caramora::Server::Testing {
namespace {

// Only the permission bits count, without the file type. A file that cannot be read for its status
// gives 0, which never equals 0600, so a missing file fails the check.
unsigned ModeOf(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 0777u : 0;
}

// Without the variable the path is relative, so the test then has to run from the folder that
// holds "content".
std::filesystem::path ContentDir() {
    const char* dir = std::getenv("CARAMORA_CONTENT_DIR");
    return dir ? dir : "content";
}

Reply Grant(TestServer& server, const std::string& ticket, int amount) {
    return server.Client().Post("/Client/AddUserVirtualCurrency",
                                {{"VirtualCurrency", "HC"}, {"Amount", amount}}, ticket);
}

TEST(ServerSafeDefaultsTest, GrantsAndTheSandboxStoreStartSwitchedOff) {
    // A null document sets nothing, so what comes back is the built-in defaults.
    const ServerConfig defaults = ServerConfig::FromJson(nullptr);
    EXPECT_FALSE(defaults.allowClientAddVirtualCurrency);
    EXPECT_FALSE(defaults.sandboxStoreEnabled);

    TestServer server({{"allowClientAddVirtualCurrency", false}, {"sandboxStore", {{"enabled", false}}}});
    const auto [ticket, id] = server.Client().Login("grabber");
    EXPECT_EQ(Grant(server, ticket, 5).body["error"], "APINotEnabledForGameClientAccess");
    EXPECT_EQ(server.Client().Post("/sandbox/store/purchase", {{"ProductId", "hc_pack_05"}}, ticket).status,
              404);
}

TEST(ServerSafeDefaultsTest, ClientGrantsAreCappedAtWhatTheQuestsPay) {
    // The shipped quests pay 290 premium in all, 100 at most at once.
    TestServer server({{"maxClientAddVirtualCurrency", 0},
                       {"maxClientAddVirtualCurrencyPerPlayer", 0},
                       {"questsFile", (ContentDir() / "JsonData" / "Quests.json").string()}});
    // With both limits given as 0, the server has to take them from the quests file. 101 is over
    // the largest single reward; 100 + 100 + 90 reaches the total of 290 exactly, so even 1 more
    // is refused.
    const auto [ticket, id] = server.Client().Login("grabber");
    EXPECT_EQ(Grant(server, ticket, 101).body["error"], "InvalidParams");
    for (const int amount : {100, 100, 90}) EXPECT_EQ(Grant(server, ticket, amount).status, 200) << amount;
    const Reply over = Grant(server, ticket, 1);
    EXPECT_EQ(over.body["error"], "InvalidParams") << over.text;
    // The total is counted for each player, so one who has used it up takes nothing from another.
    const auto [other, otherId] = server.Client().Login("someone-else");
    EXPECT_EQ(Grant(server, other, 100).status, 200);
    // The count survives a restart.
    server.Restart();
    EXPECT_EQ(Grant(server, ticket, 1).body["error"], "InvalidParams");
}

TEST(ServerSafeDefaultsTest, TheEmbeddedBackendKeepsItsStandInStore) {
    TempDir game;
    // No settings are passed, yet the store answers, although a plain ServerConfig has it switched
    // off.
    EmbeddedBackend backend(game.Path(), {});
    backend.Start();
    TestClient client(backend.BaseUrl(), backend.CertificatePath());
    const Reply products = client.Get("/sandbox/store/products");
    EXPECT_EQ(products.status, 200) << products.text;
}

TEST(ServerSafeDefaultsTest, CredentialsAreTheOwnersAndNeverStoredInTheClear) {
    TestServer server;
    // Long and unusual on purpose: the raw search through the database files below must not hit
    // such a text by chance.
    const std::string device = "device-3f9a77c1-secret";
    const auto [ticket, id] = server.Client().Login(device);
    ASSERT_EQ(
        server.Client()
            .Post("/Client/LoginWithCustomID", {{"CustomId", "custom-77aa-secret"}, {"CreateAccount", true}})
            .status,
        200);
    // The owner still sees the identifier the account logs in with.
    const Reply info = server.Client().Post("/Client/GetAccountInfo", {}, ticket);
    EXPECT_EQ(info.body["data"]["AccountInfo"]["AndroidDeviceInfo"]["AndroidDeviceId"], device);
    // The same account must be found from the identifier alone, though the files do not hold it in
    // the clear.
    EXPECT_EQ(server.Client().Login(device).second, id);
    server.Restart();  // writes everything back to the database file
    // SQLite's write-ahead log can hold rows that have not reached the main file, so it is
    // searched too. It may be absent, which is why a missing file is skipped.
    for (const char* file : {"caramora.db", "caramora.db-wal"}) {
        const auto path = server.DataDir() / file;
        if (!std::filesystem::exists(path)) continue;
        EXPECT_EQ(ModeOf(path), 0600u) << file;
        const std::string bytes = AtomicFile::Read(path);
        EXPECT_EQ(bytes.find(device), std::string::npos) << file;
        EXPECT_EQ(bytes.find("custom-77aa-secret"), std::string::npos) << file;
    }
    EXPECT_EQ(ModeOf(server.DataDir() / "keys" / "identity-key.hex"), 0600u);
    EXPECT_EQ(ModeOf(server.DataDir() / "tls" / "server-key.pem"), 0600u);
    // After the restart the login still leads to the old account and does not create a new one.
    EXPECT_EQ(server.Client().Login(device).second, id);
}

TEST(ServerSafeDefaultsTest, CreatedCertificateIsALeafForTheServersNames) {
    TempDir dir;
    BackendOptions options;
    options.dataDir = dir.Path();
    // The server is never started: the certificate is on disk once the constructor returns.
    BackendServer server(ServerConfig::FromJson(nullptr), options);
    const std::string pem = AtomicFile::Read(server.CertificatePath());
    // The BIO reads from `pem` without copying it, so the string has to outlive it.
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    ASSERT_NE(cert, nullptr);
    // 0 means that the certificate cannot act as an authority, so a client that trusts it does not
    // thereby trust others signed with its key.
    EXPECT_EQ(X509_check_ca(cert), 0);
    EXPECT_EQ(X509_get_extension_flags(cert) & EXFLAG_CA, 0u);
    EXPECT_EQ(X509_check_host(cert, "localhost", 0, 0, nullptr), 1);
    EXPECT_EQ(X509_check_ip_asc(cert, "127.0.0.1", 0), 1);
    EXPECT_EQ(X509_check_ip_asc(cert, "::1", 0), 1);
    // Compared with 1 and not with 0, because a mismatch gives 0 and an error a negative number;
    // only 1 is a match.
    EXPECT_NE(X509_check_host(cert, "example.com", 0, 0, nullptr), 1);
    // get0 lends the key without passing ownership, so freeing the certificate is enough.
    EXPECT_EQ(EVP_PKEY_get_base_id(X509_get0_pubkey(cert)), EVP_PKEY_EC);
    X509_free(cert);
}

TEST(ServerSafeDefaultsTest, NamesInAnyScriptStillPass) {
    TestServer server;
    const auto [ticket, id] = server.Client().Login("named");
    for (const char* name : {"Zo\u00EB \u0394elta", "\u6771\u4EAC\u30AD\u30E3\u30F3\u30C7\u30A3",
                             "\u05E9\u05DC\u05D5\u05DD 42"}) {
        const Reply renamed =
            server.Client().Post("/Client/UpdateUserTitleDisplayName", {{"DisplayName", name}}, ticket);
        EXPECT_EQ(renamed.status, 200) << name << ": " << renamed.text;
    }
}

TEST(ServerSafeDefaultsTest, ConcurrentUploadsOfOneNameAllKeepTheirContent) {
    TestServer server;
    constexpr int kUploads = 10;
    std::vector<std::thread> senders;
    for (int i = 0; i < kUploads; ++i)
        senders.emplace_back([&server, i] {
            TestClient client(server.Backend().BaseUrl(), server.Backend().CertificatePath());
            const httplib::MultipartFormDataItems items = {
                {"file", "upload-" + std::to_string(i), "cr_sv_same.bin", "application/octet-stream"}};
            EXPECT_EQ(client.PostForm("/cr_sv_upload.php", items).status, 200);
        });
    // Every sender has to be done before the folder is listed, or a late upload would be missing
    // from the count.
    for (auto& sender : senders) sender.join();
    // A set drops equal contents, so ten entries mean ten different uploads survived. Had one
    // overwritten another under the shared name, there would be nine.
    std::set<std::string> contents;
    for (const auto& entry : std::filesystem::directory_iterator(server.DataDir() / "uploads"))
        contents.insert(AtomicFile::Read(entry.path()));
    EXPECT_EQ(contents.size(), static_cast<size_t>(kUploads));
}

}  // namespace
}  // namespace Caramora::Server::Testing
