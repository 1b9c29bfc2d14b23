// sheet2json: turns the designers' comma-separated sheets into the game's JSON tables, from local
// files or from the spreadsheet's public export.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/CurlHttpClient.h"
#include "engine/platform/Log.h"
#include "src/data/SheetDownloaderNoAuth.h"

namespace {

namespace fs = std::filesystem;
using Caramora::SheetDownloaderNoAuth;

constexpr const char* kUsage =
    "usage: sheet2json --out DIR FILE.csv...\n"
    "       sheet2json --url URL --out DIR [--ca-file PEM]\n"
    "\n"
    "Converts comma-separated sheets into JSON tables named after each sheet.\n"
    "  --out DIR      folder the tables are written to (created if missing); use the game's\n"
    "                 data folder followed by /JsonData to try new balancing without a build\n"
    "  --url URL      the spreadsheet's CSV export address ending in \"sheet=\"; every one of\n"
    "                 the game's 21 sheets is downloaded and converted in turn\n"
    "  --ca-file PEM  trust this certificate bundle instead of the system's\n"
    "  --help         this text\n"
    "A sheet that fails to download or convert keeps its old table. Exit code 0 when every\n"
    "sheet was written, 1 when some were not, 2 for wrong arguments.\n";

// After a successful Parse without help, out is set and exactly one of url and files is filled.
struct Arguments {
    fs::path out;
    std::string url;
    std::string caFile;
    std::vector<fs::path> files;
    bool help = false;
};

// Returns false after printing the reason; main then adds the usage text and exits with 2.
// Arguments that do not start with "--", apart from -h, are taken as sheet files.
bool Parse(int argc, char** argv, Arguments& args) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but stands last matches none of the value branches and
        // falls to the "--" branch, which reports it as incomplete.
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            args.help = true;
        } else if (arg == "--out" && hasValue) {
            args.out = argv[++i];
        } else if (arg == "--url" && hasValue) {
            args.url = argv[++i];
        } else if (arg == "--ca-file" && hasValue) {
            args.caFile = argv[++i];
        } else if (arg.starts_with("--")) {
            std::cerr << "sheet2json: unknown or incomplete option " << arg << "\n";
            return false;
        } else {
            args.files.emplace_back(arg);
        }
    }
    // Help needs no other arguments, so it skips the check below.
    if (args.help) return true;
    // The two empty() results are equal when both sources are given or neither is; both cases are
    // refused. With a URL and no files they are false and true, which passes.
    if (args.out.empty() || args.url.empty() == args.files.empty()) {
        std::cerr << "sheet2json: give --out and either --url or sheet files\n";
        return false;
    }
    return true;
}

// The table is named after the file without its folder and last extension: in/Levels.csv is
// written to Levels.json in the output folder.
bool ConvertFile(const fs::path& file, const fs::path& out) {
    // Binary mode keeps the line breaks as they are in the file on every platform.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << "sheet2json: cannot read " << file << "\n";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const std::string csv = text.str();
    // Only a warning: the conversion goes on and the table is still written.
    if (csv.ends_with('\n'))
        std::cerr << "sheet2json: warning: " << file
                  << " ends with a line break, which becomes an empty row\n";
    const std::string name = file.stem().string();
    if (!SheetDownloaderNoAuth::WriteTable(out, name, SheetDownloaderNoAuth::CsvToJson(csv))) return false;
    std::cout << (out / (name + ".json")).string() << "\n";
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!Parse(argc, argv, args)) {
        std::cerr << kUsage;
        return 2;
    }
    if (args.help) {
        std::cout << kUsage;
        return 0;
    }
    // Stays true only if every sheet is written, and decides between exit codes 0 and 1.
    bool allWritten = true;
    if (!args.url.empty()) {
        eng::CurlHttpClient http(eng::CurlHttpClient::Options{args.caFile});
        SheetDownloaderNoAuth downloader(http, args.url);
        const int written = downloader.DownloadSheetsBlockUntilDownloaded(args.out);
        std::cout << written << " of " << SheetDownloaderNoAuth::m_sheetNames.size() << " sheets written to "
                  << args.out.string() << "\n";
        // A partial download counts as a failure: with 21 names, 20 written sheets give exit code
        // 1.
        allWritten = written == static_cast<int>(SheetDownloaderNoAuth::m_sheetNames.size());
    }
    // &= does not short-circuit, so the remaining files are still converted after one fails. With
    // --url the list is empty, as Parse refuses both together.
    for (const fs::path& file : args.files) allWritten &= ConvertFile(file, args.out);
    return allWritten ? 0 : 1;
}
