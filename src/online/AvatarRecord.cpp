/*
 * Writes, reads and edits the record as JSON text, parsing it afresh on each call and keeping no
 * state. The ordered JSON type keeps members in insertion order, so an edit does not reshuffle
 * what Build wrote.
 */
#include "src/online/AvatarRecord.h"

#include <charconv>

#include <nlohmann/json.hpp>

namespace Caramora {
namespace {

nlohmann::ordered_json Parse(const std::string& record) {
    if (record.empty()) return nullptr;
    // With exceptions switched off, bad text gives a discarded value, which is no object and so
    // ends up as null like an empty record.
    auto parsed = nlohmann::ordered_json::parse(record, nullptr, false);
    return parsed.is_object() ? parsed : nullptr;
}

}  // namespace

std::string AvatarRecord::Build(const Values& values) {
    nlohmann::ordered_json record;
    record[kNetworthPositionPlayfabKey] = values.networthPosition;
    record[kEfficiencyPositionPlayfabKey] = values.efficiencyPosition;
    record[kNetworthValuePlayfabKey] = values.networthValue;
    record[kAverageEfficiencyValuePlayfabKey] = values.efficiencyValue;
    record[kContractLevelPlayfabKey] = values.contractLevel;
    record[kCurrentActiveThemeIndexPlayfabKey] = values.themeIndex;
    record[kTrophyCountPlayfabKey] = values.trophyCount;
    record[kBannedPlayfabKey] = values.banned;
    return record.dump();
}

std::string AvatarRecord::GetValue(const std::string& record, const std::string& key) {
    const auto parsed = Parse(record);
    if (parsed.is_null()) return "";
    const auto member = parsed.find(key);
    if (member == parsed.end() || member->is_null()) return "";
    return member->is_string() ? member->get<std::string>() : member->dump();
}

std::string AvatarRecord::SetValue(const std::string& record, const std::string& key,
                                   const std::string& value) {
    auto parsed = Parse(record);
    if (parsed.is_null()) return record;
    long long number = 0;
    // The whole text must be consumed to count as a number: "12" is stored as 12, while "12a", an
    // empty text or a value too large for long long stays a string.
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error == std::errc() && end == value.data() + value.size() && !value.empty())
        parsed[key] = number;
    else
        parsed[key] = value;
    return parsed.dump();
}

}  // namespace Caramora
