#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "server/BackendServer.h"
#include "server/OpenFile.h"
#include "server/ServerConfig.h"
#include "server/StaticSite.h"
#include "tests/server/RawConnection.h"
#include "tests/server/TestServer.h"

namespace Caramora::Server::Testing {
namespace {

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    // An ofstream does not create folders, so a missing parent would leave the file unwritten
    // without any error. The temporary stream closes at the end of its statement, and the bytes
    // are then there to be read.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// What the answer sends: its file when it has one.
std::string Body(const HttpReply& reply) {
    return reply.file ? reply.file->ReadAll() : reply.body;
}

// The name must match in case too. An empty result stands for a header that was not sent.
std::string HeaderOf(const HttpReply& reply, const std::string& name) {
    for (const auto& [key, value] : reply.headers)
        if (key == name) return value;
    return "";
}

// A built site and, beside it, a file that must never be served.
class StaticSiteTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFile(Site() / "index.html", "<html>game</html>");
        WriteFile(Site() / "caramora.wasm", std::string("\0asm", 4));
        WriteFile(Site() / "caramora.js", "var Module;");
        WriteFile(Site() / "caramora.js.gz", "gzipped");
        WriteFile(Site() / "sub" / "index.html", "<html>sub</html>");
        WriteFile(Site() / ".hidden", "hidden");
        WriteFile(m_dir.Path() / "secret.txt", "secret");
        std::filesystem::create_symlink(m_dir.Path() / "secret.txt", Site() / "link.txt");
    }
    std::filesystem::path Site() const { return m_dir.Path() / "site"; }
    HttpReply Get(const std::string& rest, const std::string& acceptEncoding = "",
                  const std::map<std::string, std::string>& headers = {}) const {
        HttpRequest request;
        request.method = "GET";
        request.param = rest;
        request.headers = headers;
        if (!acceptEncoding.empty()) request.headers["accept-encoding"] = acceptEncoding;
        return StaticSite(Site()).Serve(request);
    }
    BackendOptions SiteOptions() const {
        BackendOptions options;
        options.dataDir = m_dir.Path() / "data";
        std::filesystem::create_directories(options.dataDir);
        TestServer::SeedKeys(options.dataDir);
        options.webRoot = Site();
        return options;
    }

    TempDir m_dir;
};

TEST(StaticSitePathTest, OnlyPlainNamesBelowTheFolderAreServable) {
    struct Case {
        // A std::string and not a char pointer, since one of the paths has a zero byte in the
        // middle that would otherwise cut it short to "a".
        std::string rest;
        bool servable;
    };
    const Case cases[] = {
        {"", true},
        {"index.html", true},
        {"assets/caramora.data", true},
        {"sub/", true},
        {"../secret.txt", false},
        {"sub/../../secret.txt", false},
        {"..", false},
        {".git/config", false},
        {"sub/.hidden", false},
        {"/etc/passwd", false},
        {"a//b", false},
        {"%2e%2e/secret.txt", false},
        {"a\\..\\b", false},
        {"name with space", false},
        {std::string("a\0b", 3), false},
        {std::string(StaticSite::kMaxPathBytes + 1, 'a'), false},
    };
    for (const Case& c : cases) EXPECT_EQ(StaticSite::IsServablePath(c.rest), c.servable) << c.rest;
}

TEST(StaticSitePathTest, FilesCarryTheirMimeType) {
    // An unknown ending and no ending at all both fall back to plain bytes, so the lookup has an
    // answer for every name.
    const std::pair<const char*, const char*> cases[] = {
        {"index.html", "text/html; charset=utf-8"},
        {"caramora.js", "text/javascript; charset=utf-8"},
        {"caramora.wasm", "application/wasm"},
        {"caramora.data", "application/octet-stream"},
        {"icon.png", "image/png"},
        {"unknown.xyz", "application/octet-stream"},
        {"no-extension", "application/octet-stream"},
    };
    for (const auto& [name, type] : cases) EXPECT_EQ(StaticSite::MimeType(name), type) << name;
}

TEST_F(StaticSiteTest, ServesFilesAndTheIndexOfAFolder) {
    const HttpReply root = Get("");
    EXPECT_EQ(root.status, 200);
    EXPECT_EQ(Body(root), "<html>game</html>");
    EXPECT_EQ(root.contentType, "text/html; charset=utf-8");
    EXPECT_EQ(HeaderOf(root, "X-Content-Type-Options"), "nosniff");
    EXPECT_EQ(Body(Get("sub/")), "<html>sub</html>");
    EXPECT_EQ(Get("caramora.wasm").contentType, "application/wasm");
}

TEST_F(StaticSiteTest, NothingOutsideTheFolderOrHiddenIsServed) {
    // Each name fails for its own reason: it climbs out, links out, is hidden, or does not exist.
    // "sub" is a real folder, but its index is served only with the slash at the end.
    for (const char* rest : {"../secret.txt", "link.txt", ".hidden", "missing.js", "sub", "sub/missing/"})
        EXPECT_EQ(Get(rest).status, 404) << rest;
}

TEST_F(StaticSiteTest, TheGzipCopyGoesOnlyToClientsThatAcceptIt) {
    const HttpReply plain = Get("caramora.js");
    EXPECT_EQ(Body(plain), "var Module;");
    EXPECT_EQ(HeaderOf(plain, "Content-Encoding"), "");
    const HttpReply packed = Get("caramora.js", "deflate, GZIP;q=0.9");
    EXPECT_EQ(Body(packed), "gzipped");
    EXPECT_EQ(packed.contentType, "text/javascript; charset=utf-8");
    EXPECT_EQ(HeaderOf(packed, "Content-Encoding"), "gzip");
    // Without its own gzip copy a file goes out as it is.
    EXPECT_EQ(Body(Get("index.html", "gzip")), "<html>game</html>");
}

TEST_F(StaticSiteTest, FilesOverTheBoundAreRefused) {
    // Growing the file by size alone avoids writing all those bytes. One byte over the bound is
    // enough to turn a file that is otherwise served into a 404.
    std::filesystem::resize_file(Site() / "caramora.wasm", StaticSite::kMaxFileBytes + 1);
    EXPECT_EQ(Get("caramora.wasm").status, 404);
}

TEST_F(StaticSiteTest, TheServerAnswersUnderPlayAndRedirectsTheBareFolder) {
    const BackendServer server(ServerConfig::FromJson(TestServer::BaseConfig({})), SiteOptions());

    const HttpReply page = server.Answer("GET /play/ HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(Body(page), "<html>game</html>");
    const HttpReply moved = server.Answer("GET /play HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(moved.status, 301);
    EXPECT_EQ(HeaderOf(moved, "Location"), "/play/");
    for (const char* target : {"/play/../secret.txt", "/play/%2e%2e/secret.txt", "/play//etc/passwd"})
        EXPECT_EQ(server.Answer(std::string("GET ") + target + " HTTP/1.1\r\nHost: x\r\n\r\n").status, 404)
            << target;
    EXPECT_EQ(server.Answer("POST /play/ HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n").status, 404);
}

TEST_F(StaticSiteTest, AnswersCarryValidatorsAndConditionalRequestsGet304) {
    const HttpReply first = Get("caramora.js");
    const std::string etag = HeaderOf(first, "ETag");
    const std::string modified = HeaderOf(first, "Last-Modified");
    ASSERT_FALSE(etag.empty());
    ASSERT_TRUE(StaticSite::ParseHttpDate(modified)) << modified;
    struct Case {
        const char* label;
        std::map<std::string, std::string> headers;
        int status;
    };
    const std::vector<Case> cases = {
        {"the same tag", {{"if-none-match", etag}}, 304},
        {"the tag among others, weak", {{"if-none-match", "\"old\", W/" + etag}}, 304},
        {"any tag", {{"if-none-match", "*"}}, 304},
        {"another tag", {{"if-none-match", "\"other\""}}, 200},
        {"not modified since", {{"if-modified-since", modified}}, 304},
        {"modified since", {{"if-modified-since", StaticSite::HttpDate(0)}}, 200},
        {"a tag wins over the date", {{"if-none-match", "\"other\""}, {"if-modified-since", modified}}, 200},
        {"an unreadable date", {{"if-modified-since", "yesterday"}}, 200},
    };
    for (const auto& c : cases) {
        const HttpReply reply = Get("caramora.js", "", c.headers);
        EXPECT_EQ(reply.status, c.status) << c.label;
        EXPECT_EQ(HeaderOf(reply, "ETag"), etag) << c.label;
        EXPECT_EQ(reply.file != nullptr, c.status == 200) << c.label;
    }
    // A new version of the file is a new tag; the gzip copy has a tag of its own.
    WriteFile(Site() / "caramora.js", "var Module = 2;");
    EXPECT_EQ(Get("caramora.js", "", {{"if-none-match", etag}}).status, 200);
    EXPECT_NE(HeaderOf(Get("caramora.js", "gzip"), "ETag"), HeaderOf(Get("caramora.js"), "ETag"));
}

TEST_F(StaticSiteTest, OnlyNamesCarryingAHashAreCachedForGood) {
    WriteFile(Site() / "caramora.3f9a0c1d.wasm", "wasm");
    WriteFile(Site() / "caramora.3f9a0c1.wasm", "short hash");
    EXPECT_EQ(HeaderOf(Get("caramora.3f9a0c1d.wasm"), "Cache-Control"),
              "public, max-age=31536000, immutable");
    EXPECT_EQ(HeaderOf(Get("caramora.3f9a0c1.wasm"), "Cache-Control"), "no-cache");
    EXPECT_EQ(HeaderOf(Get("index.html"), "Cache-Control"), "no-cache");
    for (const char* name : {"a.0123456789abcdef.js", "sub/app.deadbeef.data"})
        EXPECT_TRUE(StaticSite::IsHashedName(name)) << name;
    for (const char* name :
         {"deadbeef.js", "app.deadbee.js", "app.DEADBEEF.js", "app.deadbeefx.js", "app.js"})
        EXPECT_FALSE(StaticSite::IsHashedName(name)) << name;
}

// A link flipped between a file inside and one outside while requests come in: the outside one is
// never served, whichever way the link points at the moment of the check or the read.
TEST_F(StaticSiteTest, ALinkSwappedMidRequestNeverLeadsOutside) {
    WriteFile(Site() / "inside.txt", "inside");
    const auto link = Site() / "flip.txt";
    std::atomic<bool> done{false};
    std::thread flipper([&] {
        const auto next = Site() / "flip.next";
        for (bool outside = false; !done; outside = !outside) {
            std::error_code ignored;
            std::filesystem::remove(next, ignored);
            std::filesystem::create_symlink(outside ? m_dir.Path() / "secret.txt" : Site() / "inside.txt",
                                            next, ignored);
            std::filesystem::rename(next, link, ignored);
        }
    });
    const StaticSite site(Site());
    HttpRequest request;
    request.method = "GET";
    request.param = "flip.txt";
    int leaked = 0;
    for (int i = 0; i < 5000; ++i)
        if (Body(site.Serve(request)).find("secret") != std::string::npos) ++leaked;
    done = true;
    flipper.join();
    EXPECT_EQ(leaked, 0);
}

TEST_F(StaticSiteTest, TheFaviconIsServedFromTheSiteWhenItHasOne) {
    const BackendServer server(ServerConfig::FromJson(TestServer::BaseConfig({})), SiteOptions());
    EXPECT_EQ(server.Answer("GET /favicon.ico HTTP/1.1\r\nHost: x\r\n\r\n").status, 404);
    WriteFile(Site() / "favicon.ico", "icon");
    const HttpReply icon = server.Answer("GET /favicon.ico HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(icon.status, 200);
    EXPECT_EQ(Body(icon), "icon");
    EXPECT_EQ(icon.contentType, "image/x-icon");
}

// Clients that ask for a large file and never read it hold a socket each, not a copy of the file.
TEST_F(StaticSiteTest, LargeFilesAreStreamedNotHeldPerConnection) {
    constexpr size_t kFileBytes = 16u << 20;
    WriteFile(Site() / "big.data", std::string(kFileBytes, 'b'));
    BackendServer server(ServerConfig::FromJson(TestServer::BaseConfig({})), SiteOptions());
    const int port = server.Start();
    const size_t before = ResidentBytes();
    std::vector<std::unique_ptr<RawConnection>> readers;
    for (int i = 0; i < 16; ++i) {
        readers.push_back(std::make_unique<RawConnection>(port, true));
        ASSERT_TRUE(readers.back()->Connected());
        ASSERT_TRUE(readers.back()->Send("GET /play/big.data HTTP/1.1\r\nHost: x\r\n\r\n"));
    }
    // Long enough for the server to have read and queued all it would; none of it is read here.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_LT(ResidentBytes(), before + 64u * 1024 * 1024) << "16 stalled readers of a 16 MB file";
    RawConnection health(port, true);
    health.Send("GET /health HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(RawConnection::StatusOf(health.ReadAll(std::chrono::seconds(5))), 200);
}

TEST(StaticSiteRootTest, AMissingFolderIsRefusedAtStart) {
    // The constructor throws, so a wrong folder shows up at once and not as a 404 on each later
    // request.
    EXPECT_THROW(StaticSite("/nonexistent/caramora-site"), std::runtime_error);
}

}  // namespace
}  // namespace Caramora::Server::Testing
