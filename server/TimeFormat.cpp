/*
 * Converts between milliseconds since 1970 and date texts, using plain integer arithmetic in UTC
 * without the system's time zone. FormatIso splits a time into days and a rest and turns the days
 * into a calendar date. ParseDateTime goes the other way: LooseDateReader walks the text once,
 * each step consuming one token and filling in fields, and the fields are checked and combined
 * only at the end through FromCivil.
 */
#include "server/TimeFormat.h"

#include <fmt/format.h>

#include <array>
#include <cctype>
#include <vector>

namespace Caramora::Server {

namespace {

constexpr int64_t kMsPerDay = 86'400'000;

// Howard Hinnant's days-from-civil: exact for the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the very end.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to round down.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // For 2015-09-24 this is (153 * 6 + 2) / 5 + 23 = 207 days since 1 March. The next line gives
    // 15 * 365 + 3 - 0 + 207 = 5685, and with era 5 the result is 730485 + 5685 - 719468 = 16702.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil, with the same March-based years. Day 16702 gives era 5, day 5685
// of the era, year 15 and day 207 of that year, then month index 6 and so 24 September 2015.
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February go back to the calendar year that they were moved out of.
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

std::string Lower(std::string s) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // plain char can hold for non-ASCII bytes.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Compares only the first three letters, so "sep", "sept" and "september" all give 9. Expects
// lower case and returns 0 for no month. No English weekday name begins like a month.
int MonthFromName(const std::string& word) {
    static const std::array<const char*, 12> kMonths = {"jan", "feb", "mar", "apr", "may", "jun",
                                                        "jul", "aug", "sep", "oct", "nov", "dec"};
    if (word.size() < 3) return 0;
    for (size_t i = 0; i < kMonths.size(); ++i)
        if (word.compare(0, 3, kMonths[i]) == 0) return static_cast<int>(i) + 1;
    return 0;
}

// Reads the loose forms token by token: words, numbers, "h:mm[:ss]" times and "+hh[:mm]" zone offsets.
class LooseDateReader {
public:
    // Only a reference to the text is kept, so the text has to outlive the reader.
    explicit LooseDateReader(const std::string& text) : m_text(text) {}

    std::optional<int64_t> Read() {
        // Each successful step moves m_pos forward, which is what ends this loop.
        while (m_pos < m_text.size()) {
            if (!Step()) return std::nullopt;
        }
        // The starting values of these fields fail the test, so a text lacking a year, month, day
        // or time is refused; a date alone is not enough.
        if (m_year < 0 || m_month <= 0 || m_month > 12 || m_day <= 0 || m_day > 31 || m_hour < 0)
            return std::nullopt;
        // Applied after the whole text is read, since the marker follows the time: 2 PM becomes
        // 14, 12 PM stays 12 and 12 AM becomes 0.
        if (m_pm && m_hour < 12) m_hour += 12;
        if (m_am && m_hour == 12) m_hour = 0;
        if (m_hour > 23 || m_minute > 59 || m_second > 60) return std::nullopt;
        // The offset is subtracted to reach UTC: 14:00 at +02:00 is 12:00. A second of 60 passes
        // the test above and carries into the next minute.
        return TimeFormat::FromCivil(m_year, m_month, m_day, m_hour, m_minute, m_second) -
               m_offsetMinutes * 60'000LL;
    }

private:
    bool Step() {
        const char c = m_text[m_pos];
        if (std::isalpha(static_cast<unsigned char>(c))) return Word();
        if (std::isdigit(static_cast<unsigned char>(c))) return Number();
        // A sign counts as an offset only after a time or a zone name; before that, a dash is a
        // plain separator.
        if ((c == '+' || c == '-') && m_zoneSeen) return Offset();
        if (c == '(') return SkipParenthesis();
        ++m_pos;  // separators: blanks, commas, dots, slashes
        return true;
    }

    bool Word() {
        size_t end = m_pos;
        while (end < m_text.size() && std::isalpha(static_cast<unsigned char>(m_text[end]))) ++end;
        const std::string word = Lower(m_text.substr(m_pos, end - m_pos));
        m_pos = end;
        if (word == "am")
            m_am = true;
        else if (word == "pm")
            m_pm = true;
        else if (word == "gmt" || word == "utc" || word == "z")
            m_zoneSeen = true;
        else if (word == "st" || word == "nd" || word == "rd" || word == "th" || word == "t")
            return true;
        else if (const int month = MonthFromName(word); month > 0)
            m_month = month;
        return true;  // weekday names and other words carry no date
    }

    // Stops at maxDigits even if more digits follow, leaving them for the next read. The count
    // lets callers tell a missing number from a zero.
    int ReadDigits(size_t maxDigits, size_t& count) {
        int value = 0;
        count = 0;
        while (m_pos < m_text.size() && count < maxDigits &&
               std::isdigit(static_cast<unsigned char>(m_text[m_pos]))) {
            value = value * 10 + (m_text[m_pos++] - '0');
            ++count;
        }
        return value;
    }

    bool Number() {
        size_t count = 0;
        // Nine digits are the most that fit an int whatever their value.
        const int value = ReadDigits(9, count);
        if (m_pos < m_text.size() && m_text[m_pos] == ':') return Time(value);
        if (m_pos < m_text.size() && m_text[m_pos] == '-' && count == 4) return IsoDate(value);
        // Four digits are a year. Shorter numbers fill the day first and then the month if no name
        // has set it, so "24/9/2015" is 24 September. A further number has no place and fails the
        // text.
        if (count == 4)
            m_year = value;
        else if (m_day < 0)
            m_day = value;
        else if (m_month <= 0)
            m_month = value;
        else
            return false;
        return true;
    }

    bool IsoDate(int year) {
        size_t count = 0;
        ++m_pos;
        m_month = ReadDigits(2, count);
        if (count == 0 || m_pos >= m_text.size() || m_text[m_pos] != '-') return false;
        ++m_pos;
        m_day = ReadDigits(2, count);
        m_year = year;
        return count > 0;
    }

    bool Time(int hour) {
        size_t count = 0;
        // Stored unchecked, as Read tests the range once any AM or PM is known.
        m_hour = hour;
        ++m_pos;
        m_minute = ReadDigits(2, count);
        if (count == 0) return false;
        if (m_pos < m_text.size() && m_text[m_pos] == ':') {
            ++m_pos;
            m_second = ReadDigits(2, count);
            if (count == 0) return false;
        }
        if (m_pos < m_text.size() && m_text[m_pos] == '.') {
            ++m_pos;
            ReadDigits(9, count);  // fractions of a second are dropped
        }
        m_zoneSeen = true;  // an ISO time may be followed directly by its offset
        return true;
    }

    bool Offset() {
        const int sign = m_text[m_pos++] == '-' ? -1 : 1;
        size_t count = 0;
        int hours = ReadDigits(2, count);
        if (count == 0) return false;
        int minutes = 0;
        // The colon and the minutes are both optional: "+05:30" and "+0530" give 330 minutes,
        // "+05" gives 300.
        if (m_pos < m_text.size() && m_text[m_pos] == ':') ++m_pos;
        minutes = ReadDigits(2, count);
        if (hours > 14 || minutes > 59) return false;
        m_offsetMinutes = sign * (hours * 60 + minutes);
        return true;
    }

    bool SkipParenthesis() {
        const size_t close = m_text.find(')', m_pos);
        // An unclosed parenthesis swallows the rest of the text.
        m_pos = close == std::string::npos ? m_text.size() : close + 1;
        return true;
    }

    const std::string& m_text;
    size_t m_pos = 0;
    int m_year = -1, m_month = 0, m_day = -1, m_hour = -1, m_minute = 0, m_second = 0;
    int m_offsetMinutes = 0;
    bool m_am = false, m_pm = false, m_zoneSeen = false;
};

}  // namespace

int64_t TimeFormat::FromCivil(int year, int month, int day, int hour, int minute, int second) {
    // The LL suffix makes the time part 64-bit before it is scaled to milliseconds.
    return DaysFromCivil(year, month, day) * kMsPerDay + ((hour * 60LL + minute) * 60 + second) * 1000;
}

std::string TimeFormat::FormatIso(int64_t ms) {
    int64_t days = ms / kMsPerDay;
    int64_t rest = ms % kMsPerDay;
    // Times before 1970 leave a negative remainder, so a day is borrowed: -1 becomes day -1 with
    // 86,399,999 ms, printed as 1969-12-31T23:59:59.999Z.
    if (rest < 0) {
        rest += kMsPerDay;
        --days;
    }
    int y = 0, m = 0, d = 0;
    CivilFromDays(days, y, m, d);
    const int64_t seconds = rest / 1000;
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", y, m, d, seconds / 3600,
                       seconds / 60 % 60, seconds % 60, rest % 1000);
}

std::optional<int64_t> TimeFormat::ParseDateTime(const std::string& text) {
    // Length is limited before any reading starts.
    if (text.empty() || text.size() > 128) return std::nullopt;
    return LooseDateReader(text).Read();
}

}  // namespace Caramora::Server
