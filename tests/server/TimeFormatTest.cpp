#include <gtest/gtest.h>

#include "server/TimeFormat.h"

namespace Caramora::Server {
namespace {

TEST(ServerTimeFormatTest, WritesIsoUtc) {
    EXPECT_EQ(TimeFormat::FormatIso(0), "1970-01-01T00:00:00.000Z");
    EXPECT_EQ(TimeFormat::FormatIso(1'443'103'200'123), "2015-09-24T14:00:00.123Z");
}

TEST(ServerTimeFormatTest, ReadsTheFormsClientsSendForSendAfter) {
    const int64_t expected = TimeFormat::FromCivil(2015, 9, 24, 14, 0, 0);
    const char* const texts[] = {
        "2015-09-24T14:00:00Z",                     // ISO 8601
        "2015-09-24T14:00:00.000Z",                 // with fractions
        "2015-09-24T16:00:00+02:00",                // with an offset
        "Thursday, September 24, 2015 2:00:00 PM",  // .NET "U", en-US
        "Thursday, 24 September 2015 14:00:00",     // .NET "U", invariant
        "Thu Sep 24 2015 07:00:00 GMT-0700 (PDT)",  // OneSignal's own example
        "September 24th 2015, 2:00:00 pm UTC",
        "2015-09-24 14:00:00 GMT",
        "2015-09-24 14:00:00 GMT+0000",  // the game's own, whatever the device's language
    };
    for (const char* text : texts) EXPECT_EQ(TimeFormat::ParseDateTime(text), expected) << text;
    EXPECT_EQ(TimeFormat::ParseDateTime("Thursday, September 24, 2015 12:00:00 AM"),
              TimeFormat::FromCivil(2015, 9, 24, 0, 0, 0));
}

TEST(ServerTimeFormatTest, RefusesWhatIsNotADateAndTime) {
    // Month 13 and day 32 are out of range; other texts lack the day or the time.
    for (const char* text : {"", "tomorrow", "2015-13-01T00:00:00Z", "September 2015 14:00:00",
                             "24 September 2015", "32 September 2015 10:00:00"})
        EXPECT_FALSE(TimeFormat::ParseDateTime(text).has_value()) << text;
}

}  // namespace
}  // namespace Caramora::Server
