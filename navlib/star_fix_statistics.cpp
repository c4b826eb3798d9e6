// Step 11: the standard deviations, the ellipse and the circle.
#include <algorithm>
#include <array>
#include <cmath>

#include "navlib/constants.h"
#include "navlib/fix_precision.h"
#include "navlib/robust_fit.h"
#include "navlib/star_fix.h"
#include "navlib/star_fix_stages.h"

namespace orvex {

using namespace fix_internal;

namespace {

// The probability levels the navigator can choose.
constexpr double kProbabilityLevels[4] = {0.5, 0.95, 0.99, 0.999};

// The covariance of the fix's unknowns (k x k, radians and knots) from the
// last fit: with the common error sought, the block of the others; not
// sought, that of the unknowns moved by the common error as a plain fix.
std::array<double, 16> FixCovariance(const FixWork& w) {
    const int k = w.k;
    const int p = w.sys.p;
    std::array<double, 16> C{};
    for (int i = 0; i < k; ++i)
        for (int j = 0; j < k; ++j) {
            double v = w.fit.cov[static_cast<size_t>(i * p + j)];
            if (w.withOffset && !w.in.FindSystErr) {
                const double gi = w.offsetShift[static_cast<size_t>(i)];
                const double gj = w.offsetShift[static_cast<size_t>(j)];
                v += gi * w.fit.cov[static_cast<size_t>(k * p + j)] +
                     gj * w.fit.cov[static_cast<size_t>(i * p + k)] +
                     gi * gj * w.fit.cov[static_cast<size_t>(k * p + k)];
            }
            C[static_cast<size_t>(i * k + j)] = v;
        }
    return C;
}

// The course's and the speed's deviations into stdDev(3) (degrees) and
// stdDev(4) (knots) from the covariance C of the velocity's north and east
// components (knots), across and along the velocity; and whether the course
// is undetermined: a velocity of 0 lies within the velocity's ellipse at the
// wanted level, so that the direction of the estimate may be that of its
// error alone. There the course's deviation (the one across the velocity
// over the speed) is no measure, and at most 180 degrees is given.
bool VelocityStatistics(FixWork& w, const std::array<double, 16>& C, Vector& stdDev) {
    const double nn = C[10], ne = C[11], ee = C[15];
    const double c = std::cos(w.course * kDegToRad), s = std::sin(w.course * kDegToRad);
    const double along = c * c * nn + 2.0 * c * s * ne + s * s * ee;
    const double across = s * s * nn - 2.0 * c * s * ne + c * c * ee;
    const double det = nn * ee - ne * ne;
    if (!(along >= 0.0) || !(across >= 0.0) || !(det > 0.0) || !std::isfinite(det)) {
        w.Ok(ArithmeticFault::InvalidArgument);
        return false;
    }
    const double vn = w.speed * c, ve = w.speed * s;
    // The squared Mahalanobis distance of the velocity from rest.
    const double fromRest = (ee * vn * vn - 2.0 * ne * vn * ve + nn * ve * ve) / det;
    w.fix.CourseUndetermined = fromRest <= EllipseScale(w.in.Proba, w.fit.dof);
    const double course = std::sqrt(across) / w.speed * kRadToDeg;
    stdDev(3) = course < kWholeCircleDeviation ? course : kWholeCircleDeviation;
    stdDev(4) = std::sqrt(along);
    return true;
}

}  // namespace

namespace fix_internal {

// Step 11: standard deviations, ellipse and circle at the wanted level. The
// deviation of a sight is estimated from the residuals, so the ellipse's
// scale is the quantile for that estimate; the ellipse is the one of the
// full covariance of latitude and longitude, given by its extents north and
// east. With no sight to spare there is no estimate: everything stays 0 and
// the navigator is told.
void Statistics(FixWork& w) {
    FixResult& fix = w.fix;
    const int k = w.k;
    fix.StdDev = Vector(k);
    fix.Correlation = 0.0;
    if (w.fitted && !w.Ok(AddRobustCovariance(w.fitSys, w.fit))) return;
    if (w.n == 2 || !w.fitted || w.fit.dof <= 0) {
        if (w.n == 2 || w.fitted) ReportNoRedundancy(w.n, k + (w.withOffset ? 1 : 0));
        return;
    }
    const std::array<double, 16> C = FixCovariance(w);
    Vector stdDev(k);
    for (int j = 1; j <= k; ++j) {
        const double v = C[static_cast<size_t>((j - 1) * k + (j - 1))];
        if (!(v >= 0.0) || !std::isfinite(v)) {
            w.Ok(ArithmeticFault::InvalidArgument);
            return;
        }
        stdDev(j) = std::sqrt(v) * (j <= 2 ? kRadToDeg : 1.0);
    }
    if (k == 4 && !VelocityStatistics(w, C, stdDev)) return;
    fix.StdDev = stdDev;
    const double cNN = C[0], cEE = C[static_cast<size_t>(k + 1)], cNE = C[1];
    fix.Correlation = cNN > 0.0 && cEE > 0.0 ? cNE / std::sqrt(cNN * cEE) : 0.0;

    bool level = false;
    for (double p : kProbabilityLevels) level = level || w.in.Proba == p;
    if (!level) {
        fix.CircleRadius = -1.0;
        w.Ok(ArithmeticFault::InvalidArgument);
        return;
    }
    const double scale = std::sqrt(EllipseScale(w.in.Proba, w.fit.dof));
    fix.EllipseNS = scale * stdDev(1);
    fix.EllipseEW = scale * stdDev(2);

    // The circle: principal deviations in arc (the longitude's by the cosine
    // of the latitude).
    const double cosLat = std::cos(w.obs.ObsLat(0) * kDegToRad);
    const double a = cNN, c = cEE * cosLat * cosLat, b = cNE * cosLat;
    const double mean = (a + c) / 2.0, half = std::hypot((a - c) / 2.0, b);
    const double s1 = std::sqrt(mean + half), s2 = std::sqrt(std::max(mean - half, 0.0));
    const double radius = CircleRadius(w.in.Proba, s1, s2, w.fit.dof);
    if (radius < 0.0)
        w.Ok(ArithmeticFault::InvalidArgument);
    else
        fix.CircleRadius = radius * kRadToDeg;
}

}  // namespace fix_internal

}  // namespace orvex
