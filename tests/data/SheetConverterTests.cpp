// The sheet converter: the exact text it writes, its edge cases, and downloads that fail.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"
#include "src/data/SheetDownloaderNoAuth.h"
#include "tests/common/TestRuntime.h"
#include "tests/data/TempContent.h"

namespace Caramora {
namespace {

using nlohmann::json;

// Binary mode keeps line ends as they are on disk, so tests can compare the exact text written. A
// file that cannot be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(CsvToJsonTest, WritesTheTableLayout) {
    // The type of a cell is chosen cell by cell, not by column: 12 is written bare as a number,
    // while x in the same VALUE column is written in quotes.
    EXPECT_EQ(SheetDownloaderNoAuth::CsvToJson("\"UID\",\"VALUE\"\n\"UID_A\",\"12\"\n\"UID_B\",\"x\""),
              "[\n\t{\n\t\t\"UID\" : \"UID_A\",\n\t\t\"VALUE\" : 12\n\t},\n"
              "\t{\n\t\t\"UID\" : \"UID_B\",\n\t\t\"VALUE\" : \"x\"\n\t}\n]");
}

TEST(CsvToJsonTest, EmptyQuotedHeaderCellShiftsLaterValuesLeft) {
    // The empty header cell adds no key, so the key list is A, C while the row still has three
    // values. 1 goes to A, 2 goes to C, and 3 has no key left and is dropped.
    const json rows = json::parse(SheetDownloaderNoAuth::CsvToJson("\"A\",\"\",\"C\"\n\"1\",\"2\",\"3\""));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].size(), 2u);
    EXPECT_EQ(rows[0]["A"], 1);
    EXPECT_EQ(rows[0]["C"], 2) << "values are matched to keys by position in the key list";
}

TEST(CsvToJsonTest, CellsSplitAtEveryCommaAndShortLinesGiveEmptyTexts) {
    const json rows =
        json::parse(SheetDownloaderNoAuth::CsvToJson("\"A\",\"B\",\"C\"\n\"ab,cd\",\"1\"\n\"only\""));
    // "ab and cd" lose their first and last characters as if they were the quotes.
    EXPECT_EQ(rows[0]["A"], "a");
    // The line splits into three pieces, \"ab then cd\" then \"1\". Cutting the first and last
    // character of the middle piece leaves d, and the 1 written as the second cell moves on to
    // column C.
    EXPECT_EQ(rows[0]["B"], "d") << "a comma inside a cell splits it";
    EXPECT_EQ(rows[0]["C"], 1) << "extra cells are ignored";
    // The second line has a single cell, but its object still gets all three keys; B and C hold
    // empty texts and are not left out.
    EXPECT_EQ(rows[1]["B"], "");
    EXPECT_EQ(rows[1]["C"], "");
}

TEST(CsvToJsonTest, EmptyLastLineStillMakesAnObjectWithoutTrailingComma) {
    // The line break at the end opens one more, empty line. It becomes a row whose two cells are
    // empty texts, and since it is now the last row, the comma stands before it and none follows.
    const std::string text = SheetDownloaderNoAuth::CsvToJson("\"A\",\"B\"\n\"1\",\"2\"\n");
    EXPECT_EQ(
        text,
        "[\n\t{\n\t\t\"A\" : 1,\n\t\t\"B\" : 2\n\t},\n\t{\n\t\t\"A\" : \"\",\n\t\t\"B\" : \"\"\n\t}\n]");
}

TEST(CsvToJsonTest, NumbersAndTextsAreWrittenAsValidJson) {
    const json rows = json::parse(
        SheetDownloaderNoAuth::CsvToJson("\"N\",\"P\",\"D\",\"T\",\"Q\",\"I\"\r\n\" 12 "
                                         "\",\"+5\",\".5\",\"say \\\"hi\\\"\",\"a\"\"b\",\"Infinity\"\r\n"));
    EXPECT_EQ(rows[0]["N"], 12);
    // JSON allows neither a leading plus nor a number that starts with a point, so +5 and .5
    // cannot be copied as they are and have to be rewritten to parse at all.
    EXPECT_EQ(rows[0]["P"], 5);
    EXPECT_EQ(rows[0]["D"], 0.5);
    // The backslashes are part of the cell. Getting the same characters back after parsing shows
    // that the converter escapes both backslashes and quotes.
    EXPECT_EQ(rows[0]["T"], "say \\\"hi\\\"");
    // A doubled quote, which CSV commonly uses for one quote inside a cell, stays doubled.
    EXPECT_EQ(rows[0]["Q"], "a\"\"b");
    EXPECT_EQ(rows[0]["I"], "Infinity") << "JSON has no infinity, so it stays text";
}

TEST(CsvToJsonTest, IsNumericTakesEveryNumberStyle) {
    // Brackets and a trailing minus count as ways to write a negative number, and C2 A4 is the
    // UTF-8 form of the general currency sign. That literal is split in two because a hex escape
    // takes every hex digit after it and would swallow the 2.
    for (const char* yes : {"12", "-1.5", " 3 ", "1e5", "(4)", "7-",
                            "\xC2\xA4"
                            "2"})
        EXPECT_TRUE(SheetDownloaderNoAuth::IsNumeric(yes)) << yes;
    for (const char* no : {"", "UID_A", "TRUE", "1x", "--1"})
        EXPECT_FALSE(SheetDownloaderNoAuth::IsNumeric(no)) << no;
}

TEST(SheetWriteTest, BrokenConversionNeverReplacesAGoodTable) {
    const data_tests::TempContent temp;
    const eng::CapturingLogSink log;
    // An empty array counts as a good table, so this first write succeeds and leaves a known text
    // for the failed write to threaten.
    ASSERT_TRUE(SheetDownloaderNoAuth::WriteTable(temp.OverrideDir(), "Sweets", "[]"));
    // The keys and values lack quotes, so this text does not parse. WriteTable answers false and
    // leaves the file on disk as it was.
    EXPECT_FALSE(
        SheetDownloaderNoAuth::WriteTable(temp.OverrideDir(), "Sweets", "[\n\t{\n\t\tUID : x\n\t}\n]"));
    EXPECT_EQ(ReadFile(temp.OverrideDir() / "Sweets.json"), "[]");
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                             "Sheet Sweets did not convert into a JSON table; the old table is kept"));
}

// The downloader is built from m_http, so m_http has to be declared before it. Handlers set on
// m_http later still answer the downloader's requests, and m_log captures what is logged during
// each test.
class SheetDownloadTest : public ::testing::Test {
protected:
    testing_support::FakeHttpClient m_http;
    SheetDownloaderNoAuth m_downloader{m_http, "https://sheets.example/export?format=csv&sheet="};
    data_tests::TempContent m_temp;
    eng::CapturingLogSink m_log;
};

TEST_F(SheetDownloadTest, DownloadsEverySheetInOrderAndKeepsOldFilesOnFailure) {
    ASSERT_TRUE(SheetDownloaderNoAuth::WriteTable(m_temp.OverrideDir(), "Bots", "[\"old\"]"));
    std::vector<std::string> urls;
    m_http.SetHandler([&](const eng::HttpRequest& request) {
        urls.push_back(request.url);
        eng::HttpResponse response;
        // Matching the equals sign as well ties the failure to the whole sheet name, so a sheet
        // whose name merely ended in Bots would still succeed.
        if (request.url.ends_with("=Bots")) {
            response.error = "HTTP 500";
            response.status = 500;
        } else {
            response.status = 200;
            response.body = "\"UID\"\n\"UID_A\"";
        }
        return response;
    });
    // The result counts the tables saved, not the requests made: 21 sheets are asked for, Bots
    // fails, and 20 remain.
    EXPECT_EQ(m_downloader.DownloadSheetsBlockUntilDownloaded(m_temp.OverrideDir()), 20);
    ASSERT_EQ(urls.size(), 21u);
    // Requests follow the order of m_sheetNames, and each URL is the base text with the sheet name
    // appended.
    for (std::size_t i = 0; i < urls.size(); ++i)
        EXPECT_EQ(urls[i], "https://sheets.example/export?format=csv&sheet=" +
                               std::string(SheetDownloaderNoAuth::m_sheetNames[i]));
    EXPECT_EQ(json::parse(ReadFile(m_temp.OverrideDir() / "Sweets.json"))[0]["UID"], "UID_A");
    EXPECT_EQ(ReadFile(m_temp.OverrideDir() / "Bots.json"), "[\"old\"]");
    EXPECT_TRUE(m_log.Contains(eng::LogLevel::Warning,
                               "Sheet Bots was not downloaded (HTTP 500); the old table is kept"));
}

TEST_F(SheetDownloadTest, KickoffStartsOneRequestPerSheet) {
    // No handler is set, and the jobs come back with their requests started but unfinished. Unlike
    // the blocking download above, the caller has to see each one through itself.
    const auto jobs = m_downloader.KickoffSheetsDownload();
    ASSERT_EQ(jobs.size(), 21u);
    EXPECT_EQ(jobs.front().sheet_name, "AccidentValues");
    EXPECT_EQ(jobs.back().sheet_name, "Bots");
    EXPECT_EQ(m_http.RequestCount(), 21);
    EXPECT_FALSE(jobs.front().web_job->done);
}

}  // namespace
}  // namespace Caramora
