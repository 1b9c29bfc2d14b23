/*
 * Tests the serving of a folder of static files at three levels: the path check and MIME table as
 * plain functions, StaticSite::Serve on a small site built on disk, and a whole BackendServer
 * answering raw request text under /play/. The fixture puts a secret file next to the site folder,
 * reachable by a ".." path or through a symlink inside the site, and the tests expect a 404 for
 * each such way out. File bodies differ from each other, so a body alone tells which file was
 * served.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "server/BackendServer.h"
#include "server/ServerConfig.h"
#include "server/StaticSite.h"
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
        // The length is given because the text starts with a zero byte; without it the string
        // would end there and be empty.
        WriteFile(Site() / "caramora.wasm", std::string("\0asm", 4));
        WriteFile(Site() / "caramora.js", "var Module;");
        // Not real gzip data: a readable body shows at once which of the two files was picked.
        WriteFile(Site() / "caramora.js.gz", "gzipped");
        WriteFile(Site() / "sub" / "index.html", "<html>sub</html>");
        WriteFile(Site() / ".hidden", "hidden");
        WriteFile(m_dir.Path() / "secret.txt", "secret");
        // The link's own name is harmless and passes the path check, so only looking at where it
        // leads can stop it.
        std::filesystem::create_symlink(m_dir.Path() / "secret.txt", Site() / "link.txt");
    }
    std::filesystem::path Site() const { return m_dir.Path() / "site"; }
    // `rest` is the part of the path after the site's prefix, and the header name is given in
    // lower case. Each call builds a new StaticSite, so changes a test makes to the folder are
    // seen.
    HttpReply Get(const std::string& rest, const std::string& acceptEncoding = "") const {
        HttpRequest request;
        request.method = "GET";
        request.param = rest;
        if (!acceptEncoding.empty()) request.headers["accept-encoding"] = acceptEncoding;
        return StaticSite(Site()).Serve(request);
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
    EXPECT_EQ(root.body, "<html>game</html>");
    EXPECT_EQ(root.contentType, "text/html; charset=utf-8");
    EXPECT_EQ(HeaderOf(root, "X-Content-Type-Options"), "nosniff");
    EXPECT_EQ(Get("sub/").body, "<html>sub</html>");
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
    EXPECT_EQ(plain.body, "var Module;");
    EXPECT_EQ(HeaderOf(plain, "Content-Encoding"), "");
    // The coding is found in any letter case, behind another one and with a weight attached.
    const HttpReply packed = Get("caramora.js", "deflate, GZIP;q=0.9");
    EXPECT_EQ(packed.body, "gzipped");
    // The type is that of the script itself, not of its .gz copy, because the browser sees the
    // unpacked content.
    EXPECT_EQ(packed.contentType, "text/javascript; charset=utf-8");
    EXPECT_EQ(HeaderOf(packed, "Content-Encoding"), "gzip");
    // Without its own gzip copy a file goes out as it is.
    EXPECT_EQ(Get("index.html", "gzip").body, "<html>game</html>");
}

TEST_F(StaticSiteTest, FilesOverTheBoundAreRefused) {
    // Growing the file by size alone avoids writing all those bytes. One byte over the bound is
    // enough to turn a file that is otherwise served into a 404.
    std::filesystem::resize_file(Site() / "caramora.wasm", StaticSite::kMaxFileBytes + 1);
    EXPECT_EQ(Get("caramora.wasm").status, 404);
}

TEST_F(StaticSiteTest, TheServerAnswersUnderPlayAndRedirectsTheBareFolder) {
    BackendOptions options;
    options.dataDir = m_dir.Path() / "data";
    // The data folder has to exist and hold its keys before the server is built on it.
    std::filesystem::create_directories(options.dataDir);
    TestServer::SeedKeys(options.dataDir);
    options.webRoot = Site();
    const BackendServer server(ServerConfig::FromJson(TestServer::BaseConfig({})), options);

    // Answer takes the request as text and returns the reply, so no port or connection is
    // involved.
    const HttpReply page = server.Answer("GET /play/ HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.body, "<html>game</html>");
    const HttpReply moved = server.Answer("GET /play HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(moved.status, 301);
    // Without the final slash a browser would resolve the page's relative links against "/" and
    // miss the site's files.
    EXPECT_EQ(HeaderOf(moved, "Location"), "/play/");
    for (const char* target : {"/play/../secret.txt", "/play/%2e%2e/secret.txt", "/play//etc/passwd"})
        EXPECT_EQ(server.Answer(std::string("GET ") + target + " HTTP/1.1\r\nHost: x\r\n\r\n").status, 404)
            << target;
    // The same path answers a GET with 200, so here it is the method that is turned away.
    EXPECT_EQ(server.Answer("POST /play/ HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n").status, 404);
}

TEST(StaticSiteRootTest, AMissingFolderIsRefusedAtStart) {
    // The constructor throws, so a wrong folder shows up at once and not as a 404 on each later
    // request.
    EXPECT_THROW(StaticSite("/nonexistent/caramora-site"), std::runtime_error);
}

}  // namespace
}  // namespace Caramora::Server::Testing
