// Monte Carlo of the course and speed a fix finds (the real ComputeStarFix on
// ERFA-built sights, synthetic_sights.h) against their Cramer-Rao bounds, at
// a stop, a slow drift and under way, from a dead-reckoning course right,
// 90 degrees off and reciprocal. The bound comes from a design matrix of
// central differences of ERFA's altitudes at sight positions run with
// GeographicLib's rhumb line, unknowns the position at the wanted time and
// the velocity's north and east components. The signed-speed fix once
// answered a reciprocal course with a negative speed, and at 0.5 kn put
// half the fixes on the reciprocal course.
#include <gtest/gtest.h>

#include <GeographicLib/Rhumb.hpp>
#include <array>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "navlib/constants.h"
#include "navlib/hooks.h"
#include "navlib/star_fix.h"
#include "synthetic_sights.h"

using namespace orvex;
using namespace orvex::testing;

namespace {

constexpr double kSigmaMin = 0.2;  // random error of a sight, minutes of arc
constexpr double kTrueCourse = 120.0;

// `sights` stars over four hours and a fifth (eight are the fewest that
// solve course and speed) from a ship on course 120 at `speed` knots, and
// the bounds of the velocity (knots^2, north and east) and of the position.
struct DriftSet {
    Track truth;
    Conditions cond;
    EarthModel E = Wgs84();
    ObservationSet exact;
    std::vector<double> gha, dec;
    std::array<double, 4> velocityBound{};  // nn, ne, en, ee
    double positionBound = 0;               // miles^2, north plus east

    DriftSet(double speed, int sights) {
        truth = {38.2, -31.8, kDay + 23 * kHour, kTrueCourse, speed};
        std::vector<double> times;
        for (int k = 0; k < sights; ++k)
            times.push_back(kDay + 19 * kHour + k * 4.2 / (sights - 1) * kHour);
        const std::vector<PlannedSight> plan = SpreadStars(truth, times, E);
        exact = MakeSights(truth, plan, cond, E);
        for (const PlannedSight& p : plan) {
            double g = 0, d = 0, dist = 0;
            ErfaStarPlace(p.body, p.time, g, d, dist);
            gha.push_back(g), dec.push_back(d);
        }
        Bound();
    }

    // Altitude (minutes) of sight k for the position at the wanted time moved
    // by (dn, de) miles and the velocity (vn, ve) knots.
    double Altitude(size_t k, double dn, double de, double vn, double ve) const {
        const GeographicLib::Rhumb rhumb(E.SemiMajorAxis * 1852.0, 1.0 / E.InvFlattening);
        const double lat = truth.lat + dn / 60.0;
        const double lon = truth.lon + de / 60.0 / std::cos(truth.lat * kDegToRad);
        const double run = (exact.ObsTime(static_cast<int>(k) + 1) - truth.t0) * 24.0 *
                           std::hypot(vn, ve) * 1852.0;
        double la, lo, alt, az;
        rhumb.Direct(lat, lon, std::atan2(ve, vn) / kDegToRad, run, la, lo);
        ErfaAltAz(la, lo, gha[k], dec[k], alt, az);
        return alt * 60.0;
    }

    // Inverse of A^T A / sigma^2 for the four unknowns; the velocity block.
    void Bound() {
        const double v0[4] = {0.0, 0.0, truth.speed * std::cos(kTrueCourse * kDegToRad),
                              truth.speed * std::sin(kTrueCourse * kDegToRad)};
        const double h[4] = {0.01, 0.01, 0.01, 0.01};
        double M[4][8] = {};
        for (size_t k = 0; k < gha.size(); ++k) {
            double row[4];
            for (int j = 0; j < 4; ++j) {
                double up[4], down[4];
                for (int i = 0; i < 4; ++i) up[i] = down[i] = v0[i];
                up[j] += h[j], down[j] -= h[j];
                row[j] = (Altitude(k, up[0], up[1], up[2], up[3]) -
                          Altitude(k, down[0], down[1], down[2], down[3])) /
                         (2.0 * h[j]);
            }
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 4; ++j) M[i][j] += row[i] * row[j] / (kSigmaMin * kSigmaMin);
        }
        for (int i = 0; i < 4; ++i) M[i][4 + i] = 1.0;
        for (int c = 0; c < 4; ++c) {  // Gauss-Jordan; the matrix is positive definite
            const double p = M[c][c];
            for (double& x : M[c]) x /= p;
            for (int r = 0; r < 4; ++r)
                if (r != c) {
                    const double f = M[r][c];
                    for (int j = 0; j < 8; ++j) M[r][j] -= f * M[c][j];
                }
        }
        velocityBound = {M[2][6], M[2][7], M[3][6], M[3][7]};
        positionBound = M[0][4] + M[1][5];
    }
};

// The variance (knots^2) of the velocity bound B along the course c
// (radians), or across it.
double Directional(const std::array<double, 4>& B, double c, bool across) {
    const double u = across ? -std::sin(c) : std::cos(c), v = across ? std::cos(c) : std::sin(c);
    return u * u * B[0] + u * v * (B[1] + B[2]) + v * v * B[3];
}

struct MotionFigures {
    double courseRatio = 0, speedRatio = 0, velocityRatio = 0, positionRatio = 0;
    int negative = 0, unsolved = 0, undetermined = 0;
};

MotionFigures RunRow(const DriftSet& set, double courseOff, int trials, unsigned seed) {
    std::mt19937 gen(seed);
    const double c = kTrueCourse * kDegToRad;
    const std::array<double, 4>& B = set.velocityBound;
    const double speedBound = std::sqrt(Directional(B, c, false)),
                 velocityBound = std::sqrt(B[0] + B[3]);
    const double courseBound =
        set.truth.speed > 0 ? std::sqrt(Directional(B, c, true)) / set.truth.speed / kDegToRad
                            : 0.0;
    MotionFigures f;
    double courseSq = 0, speedSq = 0, velocitySq = 0, positionSq = 0;
    for (int t = 0; t < trials; ++t) {
        RecordingReporter quiet;
        ObservationSet obs = set.exact;
        for (int i = 1; i <= obs.ObsCount; ++i) obs.ObsHs(i) += kSigmaMin * Gauss(gen) / 60.0;
        StarFixInputs in = MakeInputs(set.truth, set.truth.t0, set.truth.t0, 10.0, -10.0,
                                      kTrueCourse + courseOff, set.truth.speed, set.cond, set.E);
        in.Ephemeris = ErfaEphemeris();
        FixResult fix;
        if (ComputeStarFix(in, obs, fix, set.E) != StarFixStatus::Solved || fix.UnknownCount != 4) {
            ++f.unsolved;
            continue;
        }
        f.negative += fix.Speed < 0.0;
        f.undetermined += fix.CourseUndetermined;
        const double dc = std::remainder(fix.Course - kTrueCourse, 360.0);
        courseSq += dc * dc;
        speedSq += (fix.Speed - set.truth.speed) * (fix.Speed - set.truth.speed);
        const double dn =
            fix.Speed * std::cos(fix.Course * kDegToRad) - set.truth.speed * std::cos(c);
        const double de =
            fix.Speed * std::sin(fix.Course * kDegToRad) - set.truth.speed * std::sin(c);
        velocitySq += dn * dn + de * de;
        const double pn = (fix.MppLat - set.truth.lat) * 60.0;
        const double pe = std::remainder(fix.MppLong - set.truth.lon, 360.0) * 60.0 *
                          std::cos(set.truth.lat * kDegToRad);
        positionSq += pn * pn + pe * pe;
    }
    const int n = trials - f.unsolved;
    f.courseRatio = courseBound > 0 ? std::sqrt(courseSq / n) / courseBound : 0.0;
    f.speedRatio = std::sqrt(speedSq / n) / speedBound;
    f.velocityRatio = std::sqrt(velocitySq / n) / velocityBound;
    f.positionRatio = std::sqrt(positionSq / n / set.positionBound);
    std::printf(
        "%4.1f kn, course %3.0f off: course %.2f x (bound %.2f deg), speed %.2f x (bound "
        "%.3f kn), velocity %.2f x, position %.2f x, undetermined %d of %d\n",
        set.truth.speed, courseOff, f.courseRatio, courseBound, f.speedRatio, speedBound,
        f.velocityRatio, f.positionRatio, f.undetermined, n);
    return f;
}

}  // namespace

// Never a negative speed; from 0.5 kn up the course and the speed within
// 1.3 x their bounds however far off the dead-reckoning course, the course
// determined from 2 kn (at 0.5 kn, 4 deviations of the speed from rest, up
// to a third of the fixes may not tell: eight sights leave three degrees of
// freedom beside the four unknowns and the common error, and the level's
// quantile on so few is wide); at a stop the velocity within 1.3 x its bound
// and the course said to be undetermined about as often as the 95 % level.
TEST(StarFixMotionMonteCarlo, CourseAndSpeedAtTheBoundFromAnyDeadReckoning) {
    unsigned seed = 36000;
    for (double speed : {0.0, 0.5, 2.0, 25.0}) {
        const DriftSet set(speed, 8);
        for (double off : {0.0, 90.0, 180.0}) {
            const MotionFigures f = RunRow(set, off, 150, ++seed);
            EXPECT_EQ(f.unsolved, 0) << speed << " " << off;
            EXPECT_EQ(f.negative, 0) << speed << " " << off;
            EXPECT_LE(f.velocityRatio, 1.3) << speed << " " << off;
            if (speed == 0.0) {
                EXPECT_GE(f.undetermined, 135) << off;
                continue;
            }
            EXPECT_LE(f.courseRatio, 1.3) << speed << " " << off;
            EXPECT_LE(f.speedRatio, 1.3) << speed << " " << off;
            EXPECT_LE(f.undetermined, speed < 1.0 ? 50 : 0) << speed << " " << off;
        }
    }
}

// Ten and eleven clean sights take the biweight fit (five or six spare
// beyond the four unknowns and the common error): there a good sight of high
// leverage, once pushed out by the first robust fit, stayed out of the final
// one, and one fix in six lost a sight (eleven sights at 0.5 kn: course
// 1.6 x its bound, position 1.7 x). Position, course and speed within 1.3 x
// their bounds.
// (The catalogue holds no fifteen stars spread in bearing and altitude over
// these hours at this place.)
TEST(StarFixMotionMonteCarlo, TenAndElevenCleanSightsAtTheBound) {
    unsigned seed = 36100;
    for (int sights : {10, 11})
        for (double speed : {0.5, 25.0}) {
            const DriftSet set(speed, sights);
            for (double off : {0.0, 180.0}) {
                const MotionFigures f = RunRow(set, off, 150, ++seed);
                SCOPED_TRACE(::testing::Message()
                             << sights << " sights, " << speed << " kn, " << off << " off");
                EXPECT_EQ(f.unsolved, 0);
                EXPECT_LE(f.positionRatio, 1.3);
                EXPECT_LE(f.courseRatio, 1.3);
                EXPECT_LE(f.speedRatio, 1.3);
            }
        }
}
