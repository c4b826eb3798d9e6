// What the sailing utilities page holds of its own for the life of the
// process: which of its fields were entered, the Earth model it computes on,
// the last rhumb line, the ETA table's inputs and options, the last great
// circle's waypoints and outline. Plain values, no window: the page's
// widgets show them. The position slots 1 to 5 and the decimal separator
// are shared with the star-fix page and stay the main window's
// (UtilitiesShared). Nothing here is persisted between runs.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "navlib/arrays.h"
#include "navlib/earth_model.h"
#include "sailing/core/great_circle_report.h"
#include "sailing/core/great_circle_sailing.h"

namespace orvex {

// The Earth model chosen in the preferences' ellipsoid list, handed to the
// page as a value with the name it shows and the great-circle report prints
// ("WGS 1984", "Normal Sphere"). On the sphere (Model.IsSphere()) the
// distances are geographical miles.
struct EarthChoice {
    EarthModel Model;
    std::string Name;
};

// The entered flags UtilEntered(0..11): one per input the utilities compute
// from, true while the input holds a committed value. Their numbers, which
// this table is the one list of:
//   flag  input                                  field         value
//    0    rhumb-line departure latitude          mskLat(0)     Lat(1)
//    1    rhumb-line departure longitude         mskLong(0)    Long(1)
//    2    rhumb-line arrival latitude            mskLat(1)     Lat(2)
//    3    rhumb-line arrival longitude           mskLong(1)    Long(2)
//    4    great-circle departure latitude        mskLat(2)     Lat(3)
//    5    great-circle departure longitude       mskLong(2)    Long(3)
//    6    great-circle arrival latitude          mskLat(3)     Lat(4)
//    7    great-circle arrival longitude         mskLong(3)    Long(4)
//    8    limiting latitude (composite sailing)  mskLat(4)     Lat(5)
//    9    longitude interval between waypoints   mskLong(4)    Long(5)
//   10    rhumb-line course                      mskCourse(1)  RLCourse
//   11    rhumb-line distance                    mskDist       RLDist
enum UtilFlag : std::size_t {
    kUtilRLDepartureLat = 0,
    kUtilRLDepartureLong = 1,
    kUtilRLArrivalLat = 2,
    kUtilRLArrivalLong = 3,
    kUtilGCDepartureLat = 4,
    kUtilGCDepartureLong = 5,
    kUtilGCArrivalLat = 6,
    kUtilGCArrivalLong = 7,
    kUtilLimitLat = 8,
    kUtilLongInterval = 9,
    kUtilRLCourse = 10,
    kUtilRLDist = 11,
    kUtilFlagCount = 12,
};

// The flag of position field mskLat(field) or mskLong(field), field 0..4
// (position slot field + 1): 2 field, or 2 field + 1 for the longitude.
constexpr UtilFlag PositionFlag(int field, bool longitude) {
    return static_cast<UtilFlag>(static_cast<std::size_t>(2 * field + (longitude ? 1 : 0)));
}

struct UtilitiesSession {
    // UtilEntered(0..11), indexed by UtilFlag.
    std::array<bool, kUtilFlagCount> UtilEntered{};
    bool RLShown = false;  // a rhumb-line result is on screen
    // The model of the last choice in the ellipsoid list (before any,
    // WGS 1984 without a name).
    EarthChoice Earth;
    // The last rhumb line: course (degrees true) and distance (nautical
    // miles).
    double RLCourse = 0.0, RLDist = 0.0;
    // The distance last committed in the rhumb-line distance field (nautical
    // miles; -1 when it was refused); it stands while UtilEntered(kUtilRLDist) is set,
    // even after a great circle put its own distance into RLDist.
    double RLDistTyped = 0.0;

    // The ETA table: distance (nautical miles), speeds (knots), the departure
    // (UT, days), and the divisions per day the ETA is rounded to.
    double EtaDist = 0.0, MinSpeed = 10.0, MaxSpeed = 24.0, SpeedInterv = 0.5;
    double EtaDepTime = 0.0;
    double EtaRound = 86400;
    bool SkipSpeedCheck = false;
    // Offsets of the two time-zone lists, hours east of Greenwich: 0 the zone
    // of the departure time, 1 the local column of the table.
    std::array<double, 2> GMTZone{0.0, 0.0};

    // Waypoints of the last great circle with an interval (rows from 1), and
    // the outline of its results.
    orvex::WaypointTable WaypointTable;
    GreatCircleOutline GCOutline = GreatCircleOutlineHeadings();
};

// What the page shares with the rest of the main window, owned there:
// position slots Lat(1..6) and Long(1..6) in degrees (the page uses 1 to 5)
// and the user's decimal separator (one character).
struct UtilitiesShared {
    Vector& Lat;
    Vector& Long;
    const std::string& DecSep;
};

}  // namespace orvex
