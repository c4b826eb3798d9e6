// Step 9: the iterations, each a correction made as a step on the Earth.
#include <cmath>
#include <vector>

#include "navlib/constants.h"
#include "navlib/hooks.h"
#include "navlib/math_lib.h"
#include "navlib/star_fix.h"
#include "navlib/star_fix_stages.h"

namespace orvex {

using namespace fix_internal;

namespace {

// Moves (lat, lon) (degrees) by north and east radians of arc along a great
// circle: over a pole the latitude folds back and the longitude turns by
// 180 degrees; however small the cosine of the latitude, the longitude moves
// by at most 180 degrees. Returns the distance moved, degrees of arc.
double StepOnSphere(double& lat, double& lon, double north, double east) {
    const double d = std::hypot(north, east);
    if (d == 0.0) return 0.0;
    const double phi = lat * kDegToRad;
    const double sinPhi = std::sin(phi), cosPhi = std::cos(phi);
    const double ca = north / d, sa = east / d;
    const double sinD = std::sin(d), cosD = std::cos(d);
    double s = sinPhi * cosD + cosPhi * sinD * ca;
    s = s > 1.0 ? 1.0 : (s < -1.0 ? -1.0 : s);
    const double lat2 = std::asin(s) * kRadToDeg;  // the system's radians: clamp to 90
    lat = lat2 > 90.0 ? 90.0 : (lat2 < -90.0 ? -90.0 : lat2);
    lon += std::atan2(sa * sinD, cosPhi * cosD - sinPhi * sinD * ca) * kRadToDeg;
    return d * kRadToDeg;
}

}  // namespace

namespace fix_internal {

// Step 9: the iterations, until the corrections fall below their limits.
void Iterate(FixWork& w) {
    Vector xk(w.k), xPos(2);
    bool converged = false;
    while (!converged) {
        ++w.iter;
        if (w.iter > kMaxIterations) {
            ReportMessage(kIconCritical + kButtonsOk, " Error in nautical routine",
                          "The main routine don't converge on a solution. See doc for help.");
            w.limitHit = true;
            break;
        }
        const double lastLat = w.obs.ObsLat(0);
        const double lastCourse = w.course;
        const double lastSpeed = w.speed;

        const int kk = Linearise(w);
        if (w.iter == 1) {
            w.estimatedHc.resize(static_cast<size_t>(w.n));
            for (int i = 1; i <= w.n; ++i)
                w.estimatedHc[static_cast<size_t>(i - 1)] = w.obs.ObsHc(i);
        }
        Vector& x = kk == w.k ? xk : xPos;
        if (w.n == 2)
            CrossTwoLines(w, x);
        else
            SolveCorrection(w, kk, x);

        // The correction as a step on the Earth: x(1) north, x(2) times the
        // cosine of the latitude east, both radians. Its length is judged,
        // not the degrees of longitude, which grow without bound at a pole.
        const double moved = StepOnSphere(w.obs.ObsLat(0), w.obs.ObsLong(0), x(1),
                                          x(2) * std::cos(lastLat * kDegToRad));
        w.obs.ObsLong(0) = Norm180(w.obs.ObsLong(0));
        // The velocity corrected north and east; the course is where it
        // points and the speed its length, never negative. At rest the
        // course stays as it was.
        double velocityMoved = 0.0;
        if (kk == 4) {
            const double c = w.course * kDegToRad;
            const double north = w.speed * std::cos(c) + x(3);
            const double east = w.speed * std::sin(c) + x(4);
            velocityMoved = std::hypot(x(3), x(4));
            w.speed = std::hypot(north, east);
            if (w.speed > 0.0) w.course = Norm360(std::atan2(east, north) * kRadToDeg);
        }
        w.lastKk = kk;

        if (w.iter > 1) {
            converged = moved < kPositionLimit;
            // Near rest the course turns with the least change of the
            // velocity: a velocity that has settled has settled its course.
            if (kk == 4)
                converged = converged &&
                            (std::fabs(Norm180(w.course - lastCourse)) < kCourseLimit ||
                             velocityMoved < kSettledVelocity) &&
                            std::fabs(w.speed - lastSpeed) < kSpeedLimit;
        }
    }
    w.fix.IterCount = w.iter;
    w.fix.Converged = !w.limitHit;
    // A fix that ended on a pole solved for its position alone: the course
    // and speed of the iterations set aside go with them (they may be
    // thousands of knots), and the entered ones stand.
    if (w.lastKk != w.k) {
        w.k = w.lastKk;
        w.fix.UnknownCount = w.k;
        w.fix.StdDev = Vector(w.k);
        w.course = w.in.Course;
        w.speed = w.in.Speed;
    }
}

}  // namespace fix_internal

}  // namespace orvex
