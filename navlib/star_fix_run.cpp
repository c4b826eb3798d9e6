// Steps 2, 3 and 9c: the position at the wanted time run along the course to
// the time of each sight.
#include <algorithm>
#include <cmath>
#include <vector>

#include "navlib/constants.h"
#include "navlib/earth_radii.h"
#include "navlib/rhumb_line.h"
#include "navlib/star_fix.h"
#include "navlib/star_fix_stages.h"

namespace orvex {

using namespace fix_internal;

namespace {

// RunReachesPole with the cosine of the course given.
bool ReachesPole(double lat, double cosCourse, double dist) {
    if (dist == 0.0) return false;
    const double reach = lat + dist * cosCourse / kLeastMilesPerDegree;
    return std::fabs(lat) >= 90.0 - kPoleMargin || std::fabs(reach) >= 90.0 - kPoleMargin;
}

}  // namespace

bool RunReachesPole(double lat, double course, double dist) {
    return dist != 0.0 && ReachesPole(lat, std::cos(course * kDegToRad), dist);
}

bool RunAlongCourse(double lat, double lon, double course, double dist, double& lat2, double& lon2,
                    const EarthModel& E) {
    lat2 = lat;
    lon2 = lon;
    if (RunReachesPole(lat, course, dist)) return false;
    RhumbLineDirect(lat, lon, course, dist, lat2, lon2, E);
    return true;
}

namespace fix_internal {

// RunPositionToSight; with psi given, also the isometric latitude (radians)
// of each sight's position at psi[i - 1] where its run worked it out for the
// latitude the derivatives take (the radians of ObsLat(i) to the bit, north
// of the equator, where both take it the same way), else NaN.
ArithmeticFault RunToSights(int n, double course, double speed, const Vector& ObsTime,
                            Vector& ObsLat, Vector& ObsLong, Vector& meridianLat,
                            const EarthModel& E, bool* poleReached, std::vector<double>* psi) {
    if (psi) psi->assign(static_cast<size_t>(std::max(n, 0)), NAN);
    const double lat0 = ObsLat(0);
    const double lon0 = ObsLong(0);
    const double m0 = RadiusMeridian(lat0, E);
    // Every run leaves from the same latitude on the same course.
    const RhumbDeparture departure(lat0, course, E);
    ArithmeticFault result = ArithmeticFault::None;
    if (poleReached) *poleReached = false;
    for (int i = 1; i <= n; ++i) {
        const double run = (ObsTime(i) - ObsTime(0)) * 24.0 * speed;
        double lat = lat0, lon = lon0;
        if (ReachesPole(lat0, departure.cosC, run)) {
            if (poleReached) *poleReached = true;
            meridianLat(i) = lat0;
            ObsLat(i) = lat0;
            ObsLong(i) = lon0;
            continue;
        }
        RhumbArrival arrival;
        RhumbLineFrom(departure, lon0, run, lat, lon, &arrival);
        const double mlat = lat0 + run * departure.cosC * kRadToDeg / m0;
        if (!std::isfinite(mlat) || !std::isfinite(lat) || !std::isfinite(lon)) {
            if (result == ArithmeticFault::None)
                result = m0 == 0.0 ? ArithmeticFault::DivisionByZero : ArithmeticFault::Overflow;
            continue;
        }
        meridianLat(i) = mlat;
        ObsLat(i) = lat;
        ObsLong(i) = lon;
        if (psi && arrival.known && arrival.phi >= 0.0 && arrival.phi == lat * kDegToRad)
            (*psi)[static_cast<size_t>(i - 1)] = arrival.psi;
    }
    return result;
}

}  // namespace fix_internal

ArithmeticFault RunPositionToSight(int n, double course, double speed, const Vector& ObsTime,
                                   Vector& ObsLat, Vector& ObsLong, Vector& meridianLat,
                                   const EarthModel& E, bool* poleReached) {
    return RunToSights(n, course, speed, ObsTime, ObsLat, ObsLong, meridianLat, E, poleReached,
                       nullptr);
}

}  // namespace orvex
