/*
 * Fetches sheets over HTTP, converts their comma-separated text to JSON and writes one table file
 * per sheet. A blocking fetch starts the request, waits for the answer, converts the body and
 * hands it to WriteTable, which parses it once more before touching the disk. The request callback
 * and the waiting code share one Download object, whose done flag ends the wait.
 */
#include "src/data/SheetDownloaderNoAuth.h"

#include <chrono>
#include <fstream>
#include <thread>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "src/data/InvariantNumber.h"

namespace Caramora {
namespace fs = std::filesystem;
namespace {

// A header cell that is an empty quoted text names no column.
constexpr std::string_view kEmptyQuotedCell = "\"\"";
// How often a blocking download looks for its answer.
constexpr auto kPollInterval = std::chrono::milliseconds(5);

// Keeps empty parts, so "a,,b" gives three and an empty text gives one; the result therefore has a
// front element at all times. The parts are views and last only as long as the text behind them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) break;
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// Cuts one character from each end without checking that it is a quote, so "\"ab\"" becomes "ab".
// The second test covers a cell of one character, which is already empty by then.
std::string_view StripSurroundingQuotes(std::string_view cell) {
    if (!cell.empty()) cell.remove_prefix(1);
    if (!cell.empty()) cell.remove_suffix(1);
    return cell;
}

// Gives a cell as JSON source, either a bare number or a quoted and escaped string. Bytes that are
// not valid UTF-8 are replaced, as dump would otherwise throw on them.
std::string JsonValue(std::string_view cell) {
    if (SheetDownloaderNoAuth::IsNumeric(cell)) {
        // A number JSON cannot hold (Infinity, NaN) stays text.
        if (std::optional<std::string> number = InvariantNumber::ToJsonNumber(cell)) return *number;
    }
    return nlohmann::json(std::string(cell)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Pairs cells with keys by position. A short line gets an empty cell for each key it lacks, and
// cells beyond the last key are dropped.
std::string ConvertLine(std::string_view line, const std::vector<std::string_view>& keys) {
    const std::vector<std::string_view> cells = Split(line, ',');
    std::string fields;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const std::string_view cell =
            k < cells.size() ? StripSurroundingQuotes(cells[k]) : std::string_view();
        fields += fmt::format("\t\t{} : {}", keys[k], JsonValue(cell));
        if (k + 1 < keys.size()) fields += ',';
        fields += '\n';
    }
    return fields;
}

}  // namespace

SheetDownloaderNoAuth::SheetDownloaderNoAuth(eng::HttpClient& http, std::string sheetUrl)
    : m_http(http), s_sheetUrl(std::move(sheetUrl)) {}

fs::path SheetDownloaderNoAuth::GetPersistantPath() {
    return GetPersistantPath(eng::Runtime::Get().GetDataFolder().Root());
}

// Works from the given root alone, so it can be called without a running Runtime.
fs::path SheetDownloaderNoAuth::GetPersistantPath(const fs::path& dataFolderRoot) {
    return dataFolderRoot / "JsonData";
}

std::string SheetDownloaderNoAuth::CsvToJson(std::string_view csvData) {
    std::vector<std::string_view> lines = Split(csvData, '\n');
    // Sheets saved on Windows end their lines in "\r\n"; the "\r" is no part of the last cell.
    for (std::string_view& line : lines)
        if (line.ends_with('\r')) line.remove_suffix(1);
    std::vector<std::string_view> keys;
    // Keys keep the quotes they have in the header, because ConvertLine prints them as they stand
    // and JSON needs names in quotes.
    for (std::string_view cell : Split(lines.front(), ','))
        if (cell != kEmptyQuotedCell) keys.push_back(cell);
    std::string json = "[\n";
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string fields = ConvertLine(lines[i], keys);
        if (fields.empty()) continue;
        json += "\t{\n" + fields + "\t}";
        // No comma follows the last line, as JSON allows none before the closing bracket.
        if (i + 1 < lines.size()) json += ',';
        json += '\n';
    }
    return json + "]";
}

bool SheetDownloaderNoAuth::IsNumeric(std::string_view value) {
    return InvariantNumber::ParseAny(value).has_value();
}

bool SheetDownloaderNoAuth::WriteTable(const fs::path& outputDir, std::string_view sheetName,
                                       const std::string& json) {
    // With exceptions off, a parse error gives a discarded value, which the next test catches.
    const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_array()) {
        eng::Log::Error(
            fmt::format("Sheet {} did not convert into a JSON table; the old table is kept", sheetName));
        return false;
    }
    std::error_code ec;
    fs::create_directories(outputDir, ec);
    const fs::path target = outputDir / (std::string(sheetName) + ".json");
    const fs::path temp = target.string() + ".tmp";
    {
        // The enclosing block closes the stream before the rename below, since Windows may refuse
        // to move a file that is still open.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << json;
        // Pushes buffered text out first, so that a full disk shows in the stream state tested
        // next.
        out.flush();
        if (!out) {
            eng::Log::Error("Cannot write " + temp.string());
            fs::remove(temp, ec);
            return false;
        }
    }
    // The temporary file lies in the same folder as the target, so the rename stays on one file
    // system and readers do not meet a half-written table.
    fs::rename(temp, target, ec);
    if (ec) {
        eng::Log::Error("Cannot replace " + target.string() + ": " + ec.message());
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

SheetDownloaderNoAuth::SheetJob SheetDownloaderNoAuth::KickoffSheetDownload(std::string_view sheetName) {
    SheetJob job{std::string(sheetName), std::make_shared<Download>()};
    eng::HttpRequest request;
    request.url = s_sheetUrl + std::string(sheetName);
    request.timeoutSeconds = 30;
    // The callback holds its own share of the state, so an answer can still be stored after the
    // caller has dropped its SheetJob.
    m_http.Send(std::move(request), [state = job.web_job](const eng::HttpResponse& response) {
        state->response = response;
        state->done = true;
    });
    return job;
}

std::vector<SheetDownloaderNoAuth::SheetJob> SheetDownloaderNoAuth::KickoffSheetsDownload() {
    std::vector<SheetJob> jobs;
    for (std::string_view name : m_sheetNames) jobs.push_back(KickoffSheetDownload(name));
    return jobs;
}

void SheetDownloaderNoAuth::Wait(const SheetJob& job) {
    m_http.Poll();
    // Has no time limit of its own: the loop ends only once the callback has set done.
    while (!job.web_job->done) {
        std::this_thread::sleep_for(kPollInterval);
        m_http.Poll();
    }
}

bool SheetDownloaderNoAuth::SheetToJsonBlockUntilDownloaded(std::string_view sheetName,
                                                            const fs::path& outputDir) {
    const SheetJob job = KickoffSheetDownload(sheetName);
    Wait(job);
    const eng::HttpResponse& response = job.web_job->response;
    if (response.Failed()) {
        eng::Log::Warning(fmt::format("Sheet {} was not downloaded ({}); the old table is kept", sheetName,
                                      response.error));
        return false;
    }
    return WriteTable(outputDir, sheetName, CsvToJson(response.body));
}

int SheetDownloaderNoAuth::DownloadSheetsBlockUntilDownloaded(const fs::path& outputDir) {
    int written = 0;
    // A failed sheet is left out of the count and does not stop the others, so 2 failures among
    // the 21 names return 19.
    for (std::string_view name : m_sheetNames)
        if (SheetToJsonBlockUntilDownloaded(name, outputDir)) ++written;
    return written;
}

}  // namespace Caramora
