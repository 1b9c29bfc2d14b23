// Packs data tables for a quick start: caramora_tablepack <JsonData folder> <out folder> <table>...
// writes <out folder>/<table>.msgpack for each table whose JSON is an array of objects, and removes
// the pack of any other, so that a stale pack never outlives a table it no longer matches.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "src/data/TablePack.h"

namespace {

bool PackTable(const std::filesystem::path& source, const std::filesystem::path& out,
               const std::string& table) {
    const std::filesystem::path packPath = out / (table + Caramora::TablePack::kExtension);
    std::filesystem::remove(packPath);
    std::ifstream in(source / (table + ".json"), std::ios::binary);
    if (!in) {
        std::cerr << "caramora_tablepack: cannot read " << table << ".json\n";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const nlohmann::json rows = nlohmann::json::parse(text.str(), nullptr, false);
    const auto packed = Caramora::TablePack::Pack(rows, Caramora::TablePack::Fingerprint(text.str()));
    if (!packed) {
        std::cerr << "caramora_tablepack: " << table
                  << " is not an array of objects; the game reads its JSON\n";
        return true;
    }
    std::ofstream file(packPath, std::ios::binary);
    file.write(reinterpret_cast<const char*>(packed->data()), static_cast<std::streamsize>(packed->size()));
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: caramora_tablepack <JsonData folder> <out folder> <table>...\n";
        return 2;
    }
    const std::filesystem::path source = argv[1], out = argv[2];
    std::filesystem::create_directories(out);
    bool ok = true;
    for (int i = 3; i < argc; ++i) ok = PackTable(source, out, argv[i]) && ok;
    return ok ? 0 : 1;
}
