// Every shipped table is also a sheet, and the converter turns each sheet into exactly the shipped table.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "src/data/SheetDownloaderNoAuth.h"
#include "tests/data/TempContent.h"

namespace Caramora {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ContentRoundTripTest, EverySheetConvertsIntoItsShippedTable) {
    const std::filesystem::path content = data_tests::TempContent::ShippedContentDir();
    for (std::string_view name : SheetDownloaderNoAuth::m_sheetNames) {
        const std::filesystem::path sheet = content / "Sheets" / (std::string(name) + ".csv");
        const std::filesystem::path table = content / "JsonData" / (std::string(name) + ".json");
        ASSERT_TRUE(std::filesystem::exists(sheet)) << sheet;
        ASSERT_TRUE(std::filesystem::exists(table)) << table;
        EXPECT_EQ(SheetDownloaderNoAuth::CsvToJson(ReadFile(sheet)), ReadFile(table)) << name;
    }
}

}  // namespace
}  // namespace Caramora
