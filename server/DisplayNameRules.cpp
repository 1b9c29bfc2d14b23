#include "server/DisplayNameRules.h"

#include <unicode/uchar.h>
#include <unicode/uspoof.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace Caramora::Server {

namespace {

constexpr UChar32 kBrailleBlank = 0x2800;  // draws an empty cell

// The code points of well-formed UTF-8 text; nothing for malformed text.
std::optional<std::vector<UChar32>> Decode(std::string_view text) {
    std::vector<UChar32> points;
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        UChar32 point = 0;
        U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), i, length, point);
        if (point < 0) return std::nullopt;
        points.push_back(point);
    }
    return points;
}

bool IsMark(UChar32 point) {
    return (U_GET_GC_MASK(point) & U_GC_M_MASK) != 0;
}

// Characters that do not show as themselves: controls (C0 and C1), format characters (direction
// overrides, joiners, invisible operators, musical formatting), separators that break the row, private and
// unassigned code points, and whatever Unicode says renders as nothing (fillers, variation selectors).
bool Hidden(UChar32 point) {
    const int32_t category = U_GET_GC_MASK(point);
    return (category & (U_GC_CC_MASK | U_GC_CF_MASK | U_GC_CO_MASK | U_GC_CN_MASK | U_GC_CS_MASK |
                        U_GC_ZL_MASK | U_GC_ZP_MASK)) != 0 ||
           u_hasBinaryProperty(point, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

bool Visible(UChar32 point) {
    return !Hidden(point) && !IsMark(point) && !u_isUWhiteSpace(point) && point != kBrailleBlank;
}

bool TooManyMarks(const std::vector<UChar32>& points) {
    int run = 0;
    for (const UChar32 point : points) {
        run = IsMark(point) ? run + 1 : 0;
        if (run > DisplayNameRules::kMaxMarksPerLetter) return true;
    }
    return false;
}

// `text` in lower case, as UTF-8; nothing for malformed text.
std::optional<std::string> Lowered(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    std::vector<UChar> wide(text.size() + 1);
    int32_t wideLength = 0;
    u_strFromUTF8(wide.data(), static_cast<int32_t>(wide.size()), &wideLength, text.data(),
                  static_cast<int32_t>(text.size()), &status);
    // Lower case can grow a character to three.
    std::vector<UChar> lower(static_cast<size_t>(wideLength) * 3 + 1);
    const int32_t lowerLength =
        u_strToLower(lower.data(), static_cast<int32_t>(lower.size()), wide.data(), wideLength, "", &status);
    std::string out(static_cast<size_t>(lowerLength) * 3 + 1, '\0');
    int32_t outLength = 0;
    u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &outLength, lower.data(), lowerLength, &status);
    if (U_FAILURE(status)) return std::nullopt;
    out.resize(static_cast<size_t>(outLength));
    return out;
}

struct SpoofCloser {
    void operator()(USpoofChecker* checker) const { uspoof_close(checker); }
};

}  // namespace

DisplayNameRules::DisplayNameRules(const std::vector<std::string>& reserved) {
    for (const auto& name : reserved) m_reservedSkeletons.push_back(Skeleton(name));
}

std::string DisplayNameRules::Problem(const std::string& name) const {
    const auto points = Decode(name);
    if (!points || points->size() < kMinCharacters || points->size() > kMaxCharacters)
        return "The display name must be between 3 and 25 characters.";
    if (name.find_first_of("<>") != std::string::npos)
        return "The display name may not hold markup (\"<\" or \">\").";
    if (std::any_of(points->begin(), points->end(), Hidden))
        return "The display name holds a control, format or invisible character.";
    if (std::none_of(points->begin(), points->end(), Visible))
        return "The display name shows no visible character.";
    if (TooManyMarks(*points)) return "The display name piles too many marks on one letter.";
    return "";
}

bool DisplayNameRules::Reserved(const std::string& name) const {
    const std::string skeleton = Skeleton(name);
    return std::find(m_reservedSkeletons.begin(), m_reservedSkeletons.end(), skeleton) !=
           m_reservedSkeletons.end();
}

std::string DisplayNameRules::Skeleton(std::string_view name) {
    // Case first: the confusable skeleton keeps case, and a reader does not tell case apart on a board.
    const auto lowered = Lowered(name);
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<USpoofChecker, SpoofCloser> checker(uspoof_open(&status));
    if (!lowered || U_FAILURE(status)) return std::string(name);  // malformed text: compared as written
    const auto length = static_cast<int32_t>(lowered->size());
    const int32_t needed =
        uspoof_getSkeletonUTF8(checker.get(), 0, lowered->data(), length, nullptr, 0, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return *lowered;
    status = U_ZERO_ERROR;
    std::string skeleton(static_cast<size_t>(needed), '\0');
    uspoof_getSkeletonUTF8(checker.get(), 0, lowered->data(), length, skeleton.data(), needed, &status);
    return U_SUCCESS(status) ? skeleton : *lowered;
}

}  // namespace Caramora::Server
