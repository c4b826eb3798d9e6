// Steps 1 to 7: the sights checked and placed on the track, the bodies'
// places, the bearings, their spread and the unknowns chosen.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "navlib/array_lib.h"
#include "navlib/hooks.h"
#include "navlib/math_lib.h"
#include "navlib/nautical_angles.h"
#include "navlib/star_fix.h"
#include "navlib/star_fix_stages.h"

namespace orvex {

using namespace fix_internal;

bool EnoughSightsForFix(int obsCount) {
    if (obsCount >= 2) return true;
    ReportMessage(kIconCritical + kButtonsOk, " Error when computing the true position",
                  "You must enter at least 2 observations in order\r\nto get a star fix.");
    return false;
}

namespace fix_internal {

// The entered arrays must hold every sight; the working and result arrays
// are dimensioned here when they do not fit.
bool ArraysFit(ObservationSet& obs, int n) {
    auto holds = [n](const Vector& v, int lower) { return v.lbound() <= lower && v.ubound() >= n; };
    if (n < 0 || !holds(obs.ObsTime, 0) || !holds(obs.ObsHs, 1) || !holds(obs.ObsInstErr, 1) ||
        obs.ObsBody.size() < static_cast<size_t>(n) + 1)
        return false;
    for (Vector* v : {&obs.ObsLat, &obs.ObsLong})
        if (!holds(*v, 0)) *v = Vector(0, n);
    for (Vector* v : {&obs.ObsGHA, &obs.ObsDec, &obs.ObsDist, &obs.ObsHo, &obs.ObsHc,
                      &obs.ObsIntercept, &obs.ObsZn})
        if (!holds(*v, 1)) *v = Vector(n);
    return true;
}

// Steps 1 to 3: working arrays, the estimated position run to the wanted
// time, every sight placed on the track.
void PlaceSightsOnTrack(FixWork& w) {
    const int n = w.n;
    w.meridianLat = Vector(n);
    w.partials.assign(8 * static_cast<size_t>(n), 0.0);
    w.obs.ObsWeight = Vector(n);
    w.fix.SystErr = 0.0;
    w.fix.CourseUndetermined = false;
    w.fix.Proba = w.in.Proba;
    w.course = w.fix.Course = w.in.Course;
    w.speed = w.fix.Speed = w.in.Speed;

    double lat = 0.0, lon = 0.0;
    RunAlongCourse(w.in.EstLat, w.in.EstLong, w.course,
                   w.speed * 24.0 * (w.in.TimeTruePos - w.in.TimeEstPos), lat, lon, w.E);
    if (std::isfinite(lat) && std::isfinite(lon)) {
        w.obs.ObsLat(0) = lat;
        w.obs.ObsLong(0) = lon;
    } else {
        w.Ok(ArithmeticFault::Overflow);
    }
    w.runLat = w.fix.RunEstLat = w.obs.ObsLat(0);
    w.runLong = w.fix.RunEstLong = w.obs.ObsLong(0);

    w.obs.ObsTime(0) = w.in.TimeTruePos;
    w.Ok(RunToSights(n, w.course, w.speed, w.obs.ObsTime, w.obs.ObsLat, w.obs.ObsLong,
                     w.meridianLat, w.E, &w.poleRun, &w.psi));
}

// Step 4: the places of the bodies, once per fix.
void FindBodyPlaces(FixWork& w) {
    for (int i = 1; i <= w.n; ++i) {
        double gha = 0.0, dec = 0.0, dist = 0.0;
        w.in.Ephemeris(w.obs.ObsBody[static_cast<size_t>(i)], w.obs.ObsTime(i), gha, dec, dist);
        if (std::isfinite(gha) && std::isfinite(dec) && std::isfinite(dist)) {
            w.obs.ObsGHA(i) = gha;
            w.obs.ObsDec(i) = dec;
            w.obs.ObsDist(i) = dist;
        } else {
            w.Ok(ArithmeticFault::Overflow);
        }
    }
    w.sinDec = w.cosDec = Vector(w.n);
    for (int i = 1; i <= w.n; ++i) {
        const double dec = w.obs.ObsDec(i) * kDegToRad;
        w.sinDec(i) = std::sin(dec);
        w.cosDec(i) = std::cos(dec);
    }
}

// ComputeAzimuth of every sight at its position.
void ComputeAzimuths(FixWork& w) {
    const std::vector<SightTrig>& trig = SightTrigs(w);
    for (int i = 1; i <= w.n; ++i) {
        const SightTrig& t = trig[static_cast<size_t>(i - 1)];
        w.obs.ObsZn(i) =
            Atan2Deg(t.cosPhi * t.sinDec - t.sinPhi * t.cosDec * t.cosLha, -t.cosDec * t.sinLha);
    }
}

// Step 6: the sights that count in the spread of bearings (see
// CountSpreadBearings).
int GoodSights(const FixWork& w) {
    std::vector<double> zn(static_cast<size_t>(w.n));
    for (int i = 1; i <= w.n; ++i) zn[static_cast<size_t>(i - 1)] = w.obs.ObsZn(i);
    return CountSpreadBearings(zn);
}

// Step 7: two unknowns, or four with course and speed (solved as the
// velocity's north and east components, so that a ship stopped or drifting
// slowly is solved as any other).
int ChooseUnknowns(const FixWork& w) {
    const int n = w.n;
    const double spanHours =
        n >= 1 ? (ArrayMax(w.obs.ObsTime, 1, n) - ArrayMin(w.obs.ObsTime, 1, n)) * 24.0 : 0.0;
    return (spanHours > kMinRunSpanHours && w.in.FullRoutine && n > kMinSightsForRun &&
            w.fix.GoodObsCount > kMinSightsForRun)
               ? 4
               : 2;
}

}  // namespace fix_internal

int CountSpreadBearings(const std::vector<double>& zn) {
    // A sight loses its place when an earlier counted sight lies strictly
    // within the window of its bearing or of the reciprocal. Bearings folded
    // onto 0..180 fall in buckets as wide as the window, so only the bucket
    // of a sight and its two neighbours can hold such a sight; the exact
    // test then decides, on bearings normalised once (the window's edges
    // of each counted sight, the bearing of each sight tested).
    const int n = static_cast<int>(zn.size());
    constexpr int kBuckets = 45;  // 4 degrees each, wider than the window
    std::array<int, kBuckets> head;
    head.fill(-1);
    std::vector<int> next(static_cast<size_t>(n), -1);
    std::vector<std::array<double, 4>> edges(static_cast<size_t>(n));
    auto bucketOf = [](double z) {
        double f = std::fmod(z, 180.0);
        if (f < 0.0) f += 180.0;
        const int b = static_cast<int>(f / (180.0 / kBuckets));
        return b >= kBuckets ? kBuckets - 1 : (b < 0 ? 0 : b);
    };
    int good = 0;
    for (int j = 0; j < n; ++j) {
        const double zj = zn[static_cast<size_t>(j)];
        if (!std::isfinite(zj)) {  // counts, and eliminates nobody
            ++good;
            continue;
        }
        const double z = Norm360(zj);
        const int bj = bucketOf(zj);
        bool crowded = false;
        for (int d = -1; d <= 1 && !crowded; ++d)
            for (int i = head[static_cast<size_t>((bj + d + kBuckets) % kBuckets)];
                 i >= 0 && !crowded; i = next[static_cast<size_t>(i)]) {
                const std::array<double, 4>& e = edges[static_cast<size_t>(i)];
                const bool near = CompareNormalisedBearings(z, e[0]) == -1 &&
                                  CompareNormalisedBearings(z, e[1]) == 1;
                const bool opposite = CompareNormalisedBearings(z, e[2]) == -1 &&
                                      CompareNormalisedBearings(z, e[3]) == 1;
                crowded = near || opposite;
            }
        if (crowded) continue;
        edges[static_cast<size_t>(j)] = {Norm360(zj + kBearingWindow), Norm360(zj - kBearingWindow),
                                         Norm360(zj + 180.0 + kBearingWindow),
                                         Norm360(zj + 180.0 - kBearingWindow)};
        next[static_cast<size_t>(j)] = head[static_cast<size_t>(bj)];
        head[static_cast<size_t>(bj)] = j;
        ++good;
    }
    return good;
}

}  // namespace orvex
