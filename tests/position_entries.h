// Positions typed as a navigator writes them: degrees, minutes and the
// hemisphere set apart by blanks, groups typed short, the hemisphere typed
// before the tenths, the literals typed or not. Each entry either stores
// what was typed or is refused; none loses a digit silently.
#pragma once

#include <vector>

#include "tests/entry_checks.h"

namespace orvex::test {

inline std::vector<FieldEntry> PositionsTypedWithBlanks(const char* lat, const char* lon) {
    constexpr double m = 1.0 / 60.0;
    const char* const noLat = "A latitude can only be N (North) or S (South).";
    const char* const noLong = "A longitude can only be W (West) or E (East).";
    const char* const oldLat = "38°30'.0 N";
    const char* const oldLong = "031°20'.0 W";
    return {
        {lon, oldLong, "030 05 W", "030°05'.0 W", -(30 + 5 * m)},
        {lon, oldLong, "030 05.5 W", "030°05'.5 W", -(30 + 5.5 * m)},
        {lon, oldLong, "30 5 e", "030°05'.0 E", 30 + 5 * m},
        {lon, oldLong, "30 5.5 W", "030°05'.5 W", -(30 + 5.5 * m)},
        {lon, oldLong, "0305.5-", "030°05'.5 W", -(30 + 5.5 * m)},
        {lon, oldLong, "03005W", "030°05'.0 W", -(30 + 5 * m)},
        {lon, oldLong, "030°05'.5W", "030°05'.5 W", -(30 + 5.5 * m)},
        {lon, oldLong, "030 05 5 W", "030°05'.5 W", -(30 + 5.5 * m)},
        {lon, oldLong, "30W", "", 0, noLong},     // 030° or 300°?
        {lon, oldLong, "030 0W", "", 0, noLong},  // 00' or 0 and a missed digit?
        {lat, oldLat, "35 10 N", "35°10'.0 N", 35 + 10 * m},
        {lat, oldLat, "5 10 s", "05°10'.0 S", -(5 + 10 * m)},
        {lat, oldLat, "35 5.5-", "35°05'.5 S", -(35 + 5.5 * m)},
        {lat, oldLat, "3550n", "35°50'.0 N", 35 + 50 * m},
        {lat, oldLat, "35 5N", "", 0, noLat},
        {lat, oldLat, "3.5N", "", 0, noLat},   // 3°.5 or 3'.5? was 03°00'.5 N
        {lat, oldLat, "35.5N", "", 0, noLat},  // was 35°00'.5 N
        {lon, oldLong, "030 W", "", 0, noLong},
    };
}

}  // namespace orvex::test
