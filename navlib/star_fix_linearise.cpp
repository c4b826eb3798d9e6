// Steps 9d to 9f: each sight reduced at its position on the track and its
// row of the design matrix, the derivatives of its altitude by the unknowns.
#include <algorithm>
#include <cmath>
#include <vector>

#include "navlib/constants.h"
#include "navlib/earth_radii.h"
#include "navlib/math_lib.h"
#include "navlib/sight_reduction.h"
#include "navlib/star_fix.h"
#include "navlib/star_fix_stages.h"

namespace orvex {

using namespace fix_internal;

namespace {

// The system's quarter pi (kPi / 4).
constexpr double kQuarterPi = 0.78539816339725;

// Isometric latitude and its derivative by the latitude, radians.
double Isometric(double phi, double e, double sinPhi) {
    const double es = e * sinPhi;
    return std::log(std::tan(kQuarterPi + phi / 2.0)) + e / 2.0 * std::log((1.0 - es) / (1.0 + es));
}
double IsometricDerivative(double phi, double e2) {
    const double s = std::sin(phi);
    return 1.0 / std::cos(phi) - e2 * std::cos(phi) / (1.0 - e2 * s * s);
}

// What the derivatives of every sight share: the position at the wanted
// time, the course and speed, the Earth model.
struct PartialsBase {
    PartialsBase(double lat0, double course, double knots, int unknownCount, const EarthModel& E)
        : speed(knots), four(unknownCount == 4) {
        const double F = E.InvFlattening;
        a = E.SemiMajorAxis;
        e2 = 2.0 / F - (1.0 / F) / F;
        e = std::sqrt(e2);
        phi0 = lat0 * kDegToRad;
        m0 = RadiusMeridian(lat0, F, a);
        n0 = RadiusPrimeVertical(lat0, F, a);
        const double sinPhi0 = std::sin(phi0);
        sin2Phi0 = std::sin(2.0 * phi0);
        cos2Phi0 = std::cos(2.0 * phi0);
        w0 = std::sqrt(1.0 - e2 * sinPhi0 * sinPhi0);
        const double c = course * kDegToRad;
        sinC = std::sin(c);
        cosC = std::cos(c);
        tanC = std::tan(c);
        // Due east or west the run is parallel sailing; on any other course,
        // however close, it is the rhumb line through the isometric latitude.
        eastWest = course == 90.0 || course == 270.0;
        k = 3.0 * e2 * sin2Phi0 / (2.0 * std::pow(1.0 - e2 * sinPhi0 * sinPhi0, 2.5));
        isometric0 = eastWest ? 0.0 : Isometric(phi0, e, sinPhi0);
        slope0 = tanC * IsometricDerivative(phi0, e2);
    }
    double speed;
    bool four;
    double a, e2, e, phi0, m0, n0, sin2Phi0, cos2Phi0, w0, sinC, cosC, tanC, k, isometric0, slope0;
    bool eastWest;
};

SightTrig TrigOf(double lat, double lon, double gha, double sinDec, double cosDec) {
    const double phi = lat * kDegToRad;
    const double lha = (lon + gha) * kDegToRad;
    return {std::sin(phi), std::cos(phi), sinDec, cosDec, std::sin(lha), std::cos(lha)};
}

// D1 .. D8 of one sight (D5 .. D8 only with four unknowns), except that
// D5 and D6, the derivatives by the course, come divided by the speed: so
// divided they stay finite and exact as the speed goes to 0, where the
// velocity's north and east components still move every sight. False when
// its body is in the zenith (cos Hc = 0). psi: the isometric latitude of
// the sight's position when its run gave it (RunToSights), else NaN.
bool SightPartials(const PartialsBase& b, const SightTrig& t, double lat, double cosHc, double dt,
                   double meridianLat, double psi, double out[8]) {
    if (cosHc == 0.0) return false;
    const double phi = lat * kDegToRad;
    out[0] = (t.sinDec * t.cosPhi - t.sinPhi * t.cosDec * t.cosLha) / cosHc;
    out[1] = -t.cosDec * t.cosPhi * t.sinLha / cosHc;
    // IsometricDerivative(phi, e2) from the same sine and cosine.
    const double slope = 1.0 / t.cosPhi - b.e2 * t.cosPhi / (1.0 - b.e2 * t.sinPhi * t.sinPhi);
    const double e2 = b.e2, a = b.a, speed = b.speed;
    const double northing = 24.0 * speed * dt * b.cosC;
    const double g = 1.0 - 3.0 * e2 * b.sin2Phi0 * b.w0 * northing / (2.0 * a * (1.0 - e2));
    double d3 = 0.0, d4 = 0.0, d5 = 0.0, d6 = 0.0, d7 = 0.0, d8 = 0.0;
    if (b.eastWest) {
        // Parallel sailing on the radii of the middle latitude.
        const double phiM = (b.phi0 + phi) / 2.0;
        const double cosM = std::cos(phiM), tanM = std::tan(phiM);
        d3 = g;
        d4 = (24.0 * speed * dt * b.sinC / cosM) *
             ((1.0 + d3) * tanM / (2.0 * b.n0) - e2 * b.sin2Phi0 / (2.0 * a * b.w0));
        if (b.four) {
            d5 = -24.0 * dt * b.sinC / b.m0;
            d6 = (24.0 * dt / (b.n0 * cosM)) * (b.cosC + tanM * b.sinC * speed * d5 / 2.0);
            d7 = 24.0 * dt * b.cosC / b.m0;
            d8 = (24.0 * dt * b.sinC / (b.n0 * cosM)) * (1.0 + speed * tanM * d7 / 2.0);
        }
    } else {
        // The rhumb line through the isometric latitude.
        const double phiBar = meridianLat * kDegToRad;
        const double p = b.tanC * slope;
        const double cos2Bar = std::cos(2.0 * phiBar);
        d3 = 1.0 +
             b.k * ((phiBar - b.phi0) * (1.0 - 0.75 * e2) +
                    0.375 * e2 * (std::sin(2.0 * phiBar) - b.sin2Phi0)) +
             ((cos2Bar * g - b.cos2Phi0) * 0.75 * e2 + (1.0 - 0.75 * e2) * (g - 1.0)) * b.m0 /
                 (a * (1.0 - e2));
        d4 = -b.slope0 + d3 * p;
        if (b.four) {
            const double arc = 1.0 - 0.75 * e2 + 0.75 * e2 * cos2Bar;
            d5 = -24.0 * dt * b.sinC / (a * (1.0 - e2)) * arc;
            d7 = 24.0 * dt * b.cosC / (a * (1.0 - e2)) * arc;
            d8 = p * d7;
            // The isometric latitude run, per knot: its limit, the slope times
            // the latitude run per knot, over a run too short for the
            // difference of two isometric latitudes to carry its digits.
            double psiPerKnot = slope * d7;
            if (std::fabs(northing) > kShortRun) {
                if (std::isnan(psi)) psi = Isometric(phi, b.e, t.sinPhi);
                psiPerKnot = (psi - b.isometric0) / speed;
            }
            d6 = psiPerKnot / (b.cosC * b.cosC) + p * d5;
        }
    }
    out[2] = d3;
    out[3] = d4;
    out[4] = d5;
    out[5] = d6;
    out[6] = d7;
    out[7] = d8;
    return true;
}

// Copies the derivatives worked out aside (sight i's eight at 8 (i - 1))
// into D, unless one is not finite.
ArithmeticFault KeepPartials(int n, bool four, const std::vector<double>& work, RunPartials& D) {
    for (double v : work)
        if (!std::isfinite(v)) return ArithmeticFault::Overflow;
    Vector* out[8] = {&D.D1, &D.D2, &D.D3, &D.D4, &D.D5, &D.D6, &D.D7, &D.D8};
    for (int j = 0; j < (four ? 8 : 4); ++j) {
        Vector& v = *out[j];
        if (v.lbound() != 1 || v.ubound() != n) v = Vector(n);
        for (int i = 1; i <= n; ++i) v(i) = work[static_cast<size_t>(8 * (i - 1) + j)];
    }
    return ArithmeticFault::None;
}

// The same into the fix's own store of derivatives (sight i's eight at
// 8 (i - 1)): D1 to D4, and D5 to D8 with four unknowns.
ArithmeticFault KeepPartials(bool four, const std::vector<double>& work,
                             std::vector<double>& kept) {
    for (double v : work)
        if (!std::isfinite(v)) return ArithmeticFault::Overflow;
    const size_t columns = four ? 8 : 4;
    for (size_t at = 0; at < work.size(); at += 8)
        for (size_t j = 0; j < columns; ++j) kept[at + j] = work[at + j];
    return ArithmeticFault::None;
}

// The derivatives of sights 1..n into work (sight i's eight at 8 (i - 1)),
// those by the course per knot of speed (SightPartials).
ArithmeticFault PartialsPerKnot(int n, double course, double speed, const Vector& ObsTime,
                                const Vector& ObsLat, const Vector& ObsLong,
                                const Vector& meridianLat, const Vector& ObsDec,
                                const Vector& ObsGHA, const Vector& ObsHc, int unknownCount,
                                const EarthModel& E, std::vector<double>& work) {
    const PartialsBase base(ObsLat(0), course, speed, unknownCount, E);
    work.assign(8 * static_cast<size_t>(std::max(n, 0)), 0.0);
    for (int i = 1; i <= n; ++i) {
        const double dec = ObsDec(i) * kDegToRad;
        const SightTrig t = TrigOf(ObsLat(i), ObsLong(i), ObsGHA(i), std::sin(dec), std::cos(dec));
        if (!SightPartials(base, t, ObsLat(i), std::cos(ObsHc(i) * kDegToRad),
                           ObsTime(i) - ObsTime(0), meridianLat(i), NAN,
                           &work[static_cast<size_t>(8 * (i - 1))]))
            return ArithmeticFault::DivisionByZero;
    }
    return ArithmeticFault::None;
}

}  // namespace

ArithmeticFault ComputeRunPartials(int n, double course, double speed, const Vector& ObsTime,
                                   const Vector& ObsLat, const Vector& ObsLong,
                                   const Vector& meridianLat, const Vector& ObsDec,
                                   const Vector& ObsGHA, const Vector& ObsHc, int unknownCount,
                                   RunPartials& D, const EarthModel& E) {
    // Worked out aside: a failure leaves D as it was.
    std::vector<double> work;
    const ArithmeticFault f =
        PartialsPerKnot(n, course, speed, ObsTime, ObsLat, ObsLong, meridianLat, ObsDec, ObsGHA,
                        ObsHc, unknownCount, E, work);
    if (f != ArithmeticFault::None) return f;
    for (size_t at = 0; at < work.size(); at += 8) {
        work[at + 4] *= speed;
        work[at + 5] *= speed;
    }
    return KeepPartials(n, unknownCount == 4, work, D);
}

namespace fix_internal {

// The trigonometry of every sight at its position, worked out when the
// positions have moved since (the declinations' sines and cosines are
// taken once per fix).
const std::vector<SightTrig>& SightTrigs(FixWork& w) {
    if (!w.trigCurrent) {
        w.trig.resize(static_cast<size_t>(w.n));
        for (int i = 1; i <= w.n; ++i)
            w.trig[static_cast<size_t>(i - 1)] = TrigOf(w.obs.ObsLat(i), w.obs.ObsLong(i),
                                                        w.obs.ObsGHA(i), w.sinDec(i), w.cosDec(i));
        w.trigCurrent = true;
    }
    return w.trig;
}

// Steps 9d to 9e for sights whose observed altitudes are reduced: each
// sight's computed altitude and intercept (as ReduceSights) and derivatives
// (as ComputeRunPartials) from one set of sines and cosines at its position,
// kept for its azimuth (as ComputeAzimuth) when the iterations end. A
// failure leaves that sight's altitude and intercept, or all the
// derivatives, as they were.
void LineariseReduced(FixWork& w, int kk, bool atPole) {
    const int n = w.n;
    ObservationSet& obs = w.obs;
    const PartialsBase base(obs.ObsLat(0), atPole ? 0.0 : w.course, atPole ? 0.0 : w.speed, kk,
                            w.E);
    std::vector<double>& work = w.partialsAside;  // every entry written before it is kept
    work.resize(8 * static_cast<size_t>(n));
    const std::vector<SightTrig>& trig = SightTrigs(w);
    ArithmeticFault altitudes = ArithmeticFault::None, partials = ArithmeticFault::None;
    for (int i = 1; i <= n; ++i) {
        const SightTrig& t = trig[static_cast<size_t>(i - 1)];
        const double hc = ArcSin(t.sinPhi * t.sinDec + t.cosPhi * t.cosDec * t.cosLha) * kRadToDeg;
        const double intercept = obs.ObsHo(i) - hc;
        if (std::isfinite(hc) && std::isfinite(intercept)) {
            obs.ObsHc(i) = hc;
            obs.ObsIntercept(i) = intercept;
        } else if (altitudes == ArithmeticFault::None) {
            altitudes = ArithmeticFault::Overflow;
        }
        if (partials == ArithmeticFault::None &&
            !SightPartials(base, t, obs.ObsLat(i), std::cos(obs.ObsHc(i) * kDegToRad),
                           obs.ObsTime(i) - obs.ObsTime(0), w.meridianLat(i),
                           w.psi[static_cast<size_t>(i - 1)],
                           &work[static_cast<size_t>(8 * (i - 1))]))
            partials = ArithmeticFault::DivisionByZero;
    }
    w.Ok(altitudes);
    w.Ok(partials == ArithmeticFault::None ? KeepPartials(kk == 4, work, w.partials) : partials);
}

// Steps 9c to 9f: the sights run to their times, reduced, and the rows of
// the design matrix (chain rule: the altitude by the sight's position times
// the position by the unknowns) with the intercepts in radians. Returns the
// unknowns of this iteration: on a pole, or where the track would reach one,
// the rhumb line has no longitude, and the iteration takes every sight at
// the solution's position and solves for that position alone, which moves
// it off the pole.
int Linearise(FixWork& w) {
    const int n = w.n;
    ObservationSet& obs = w.obs;
    if (w.iter > 1) {
        w.Ok(RunToSights(n, w.course, w.speed, obs.ObsTime, obs.ObsLat, obs.ObsLong, w.meridianLat,
                         w.E, &w.poleRun, &w.psi));
        w.trigCurrent = false;
    }
    const bool atPole = w.poleRun || std::fabs(obs.ObsLat(0)) >= 90.0 - kPoleMargin;
    if (atPole) {
        w.trigCurrent = false;
        w.psi.assign(static_cast<size_t>(n), NAN);
        for (int i = 1; i <= n; ++i) {
            obs.ObsLat(i) = w.meridianLat(i) = obs.ObsLat(0);
            obs.ObsLong(i) = obs.ObsLong(0);
        }
    }
    const int kk = atPole ? 2 : w.k;
    // The observed altitudes do not change with the position: once reduced
    // without a failure, the computed altitudes, the azimuths and the
    // derivatives are taken together from one set of sines and cosines.
    if (w.observedReduced) {
        LineariseReduced(w, kk, atPole);
    } else {
        const ArithmeticFault f =
            ReduceSights(n, w.in.HeightEye, w.in.TempAirC, w.in.TempWaterC, w.in.PressMBars, obs);
        w.observedReduced = f == ArithmeticFault::None;
        w.Ok(f);
        const ArithmeticFault p =
            PartialsPerKnot(n, atPole ? 0.0 : w.course, atPole ? 0.0 : w.speed, obs.ObsTime,
                            obs.ObsLat, obs.ObsLong, w.meridianLat, obs.ObsDec, obs.ObsGHA,
                            obs.ObsHc, kk, w.E, w.partialsAside);
        w.Ok(p == ArithmeticFault::None ? KeepPartials(kk == 4, w.partialsAside, w.partials) : p);
    }

    // A common error is an unknown when it is sought and there are sights
    // for it, and whenever two sights are spare beyond it, so that it moves
    // no weight (nor a verdict on which sight is wrong).
    w.withOffset = n > 2 && (w.in.FindSystErr ? n >= kk + 1 : n - (kk + 1) >= 2);
    FitSystem& s = w.sys;
    const double sinC = std::sin(w.course * kDegToRad), cosC = std::cos(w.course * kDegToRad);
    const int columns = kk + (w.withOffset ? 1 : 0);
    if (s.m != n || s.p != columns) s.Resize(n, columns);  // every entry is written below
    for (int i = 1; i <= n; ++i) {
        const int r = i - 1;
        const double* D = &w.partials[static_cast<size_t>(8 * r)];  // D1 at D[0]
        s.A(r, 0) = D[0] * D[2] + D[1] * D[3];
        s.A(r, 1) = D[1];
        if (kk == 4) {
            // The velocity's north and east components (knots) as the
            // unknowns: by the course (per knot) and by the speed, turned
            // through the course.
            const double byCourse = D[0] * D[4] + D[1] * D[5];
            const double bySpeed = D[0] * D[6] + D[1] * D[7];
            s.A(r, 2) = -sinC * byCourse + cosC * bySpeed;
            s.A(r, 3) = cosC * byCourse + sinC * bySpeed;
        }
        if (w.withOffset) s.A(r, kk) = 1.0;
        s.b[static_cast<size_t>(r)] = obs.ObsIntercept(i) * kDegToRad;
    }
    return kk;
}

}  // namespace fix_internal

}  // namespace orvex
