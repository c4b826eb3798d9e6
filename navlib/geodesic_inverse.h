// The shortest geodesic between two positions on an ellipsoid, for the
// pairs where the great-circle routines' first-order forms fail: positions
// nearly antipodal, where many geodesics join them and the shortest may run
// far from the spherical great circle (from the equator to a point just short
// of its antipode it leaves at 56 degrees, not along the equator).
//
// Method: Bessel's auxiliary sphere, on which the geodesic is a great circle
// of reduced latitudes; its two integrals (the distance and the longitude's
// departure from the auxiliary sphere's) are taken by Gauss-Legendre
// quadrature to rounding, and the initial azimuth is found by bisection on
// the longitude reached at the arrival's latitude, which increases
// monotonically with it once the pair is arranged with the departure south
// of the equator, nearer a pole than the arrival, and the arrival east.
//
// Angles in degrees (north and east positive), distances in the unit of the
// semi-major axis. Azimuths 0..360 clockwise from north. Accuracy: the
// distance to 1e-9 of itself, the azimuths to 1e-6 degree but within a
// hundredth of a minute of the exact antipode, where every azimuth leads
// there; positions on opposite meridians are joined across a pole.
#pragma once

#include "navlib/earth_model.h"

namespace orvex {

struct GeodesicInverseResult {
    double azi1 = 0.0;  // at the departure, toward the arrival
    double azi2 = 0.0;  // at the arrival, onward
    double dist = 0.0;
};

// The shortest geodesic from (lat1, lon1) to (lat2, lon2) on the ellipsoid E
// (inverse flattening at most 1000). Two positions that are the same give 0,
// 0 and 0.
GeodesicInverseResult SolveGeodesicInverse(double lat1, double lon1, double lat2, double lon2,
                                           const EarthModel& E);

// The longitude (degrees, unwrapped: the whole change, not reduced to
// -180..180) gained along the geodesic leaving (lat1) on the azimuth azi1
// (degrees) up to the point of the auxiliary sphere's arc sigma2 (radians,
// counted like sigma1 = atan2(sin beta1, cos azi1 cos beta1) from the
// geodesic's northward node), with sigma1 of the departure also returned.
double GeodesicLongitudeGain(double lat1, double azi1, double sigma2, double F, double& sigma1);

// True when the two positions lie so near each other's antipode on the
// ellipsoid F that the Andoyer-Lambert distance and the great-circle
// routines' first-order vertex no longer hold: within three times the size
// of the region where the shortest geodesic leaves the spherical great
// circle's course (pi f cos(beta) in longitude, pi f cos^2(beta) in latitude).
// Always false on the sphere.
bool NearlyAntipodal(double lat1, double lon1, double lat2, double lon2, double F);

}  // namespace orvex
