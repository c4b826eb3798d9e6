/*
 * Turns the rhumb-line tab's entered flags into one of the four rhumb-line problems, then hands
 * that problem to the navigation library routine that solves it. ChooseRhumbLineProblem comes
 * first; SolveRhumbLine reads the problem's inputs from RhumbLineValues and writes its outputs
 * back into the same struct.
 */
#include "sailing/core/rhumb_line_utility.h"

#include <cstddef>

namespace orvex {

RhumbLineProblem ChooseRhumbLineProblem(const std::array<bool, kUtilFlagCount>& f) {
    const bool course = f[kUtilRLCourse], dist = f[kUtilRLDist];
    // The four positions' coordinates, the course and the distance.
    constexpr std::array<UtilFlag, 6> kInputs{kUtilRLDepartureLat, kUtilRLDepartureLong,
                                              kUtilRLArrivalLat,   kUtilRLArrivalLong,
                                              kUtilRLCourse,       kUtilRLDist};
    int count = 0;
    for (UtilFlag i : kInputs) count += f[i] ? 1 : 0;
    // Exactly four of the six inputs must be set, for example departure latitude and longitude,
    // course and distance; a distance without a course poses no problem here.
    if (count != 4 || (dist && !course)) return RhumbLineProblem::None;
    if (!f[kUtilRLDepartureLat] || !f[kUtilRLDepartureLong])
        return RhumbLineProblem::DepartureIncomplete;
    if (course && dist) return RhumbLineProblem::Direct;
    if (course && f[kUtilRLArrivalLat]) return RhumbLineProblem::ByLatitude;
    if (course && f[kUtilRLArrivalLong]) return RhumbLineProblem::ByLongitude;
    // With a complete departure, no course and hence no distance, the two remaining flags can only
    // be the arrival latitude and longitude.
    return RhumbLineProblem::Inverse;  // departure and arrival, four flags
}

SailingStatus SolveRhumbLine(RhumbLineProblem problem, RhumbLineValues& v, const EarthModel& E) {
    // Each routine takes its inputs first and the values it computes last, so ByLongitude, for
    // example, writes Lat2 and Dist.
    switch (problem) {
        case RhumbLineProblem::Direct:
            return RhumbLineDirect(v.Lat1, v.Long1, v.Course, v.Dist, v.Lat2, v.Long2, E);
        case RhumbLineProblem::ByLatitude:
            return RhumbLineByLatitude(v.Lat1, v.Long1, v.Course, v.Lat2, v.Long2, v.Dist, E);
        case RhumbLineProblem::ByLongitude:
            return RhumbLineByLongitude(v.Lat1, v.Long1, v.Course, v.Long2, v.Lat2, v.Dist, E);
        case RhumbLineProblem::Inverse:
            return RhumbLineInverse(v.Lat1, v.Long1, v.Lat2, v.Long2, v.Course, v.Dist, E);
        default:
            return SailingStatus::NoSolution;
    }
}

}  // namespace orvex
