#include "navlib/geodesic_inverse.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "navlib/constants.h"
#include "navlib/math_lib.h"

namespace orvex {

namespace {

// Nodes and weights of the 16-point Gauss-Legendre rule on -1..1, by
// Newton's method on the Legendre polynomial from the Chebyshev guesses.
struct GaussRule {
    static constexpr int kN = 16;
    std::array<double, kN> x{}, w{};
    GaussRule() {
        for (int i = 0; i < kN; ++i) {
            double z = std::cos(kPi * (i + 0.75) / (kN + 0.5));
            double dp = 1.0;
            for (int it = 0; it < 100; ++it) {
                double p0 = 1.0, p1 = z;
                for (int n = 2; n <= kN; ++n) {
                    const double p2 = ((2.0 * n - 1.0) * z * p1 - (n - 1.0) * p0) / n;
                    p0 = p1;
                    p1 = p2;
                }
                dp = kN * (z * p1 - p0) / (z * z - 1.0);
                const double dz = p1 / dp;
                z -= dz;
                if (std::fabs(dz) < 1e-16) break;
            }
            x[static_cast<size_t>(i)] = z;
            w[static_cast<size_t>(i)] = 2.0 / ((1.0 - z * z) * dp * dp);
        }
    }
};

const GaussRule& Rule() {
    static const GaussRule rule;
    return rule;
}

// The integrals of sqrt(1 + k2 sin^2 s) (the distance over the minor
// semi-axis) and of (2 - f) / (1 + (1 - f) sqrt(1 + k2 sin^2 s)) (the
// longitude's lag behind the auxiliary sphere's, over f sin alpha0) from s1
// to s2, on panels of at most an eighth of a circle: both are smooth with
// the period pi, so each panel is exact to rounding.
void ArcIntegrals(double s1, double s2, double k2, double f, double& distance, double& lag) {
    distance = lag = 0.0;
    const int panels = std::max(1, static_cast<int>(std::ceil(std::fabs(s2 - s1) / (kPi / 8.0))));
    const double width = (s2 - s1) / panels;
    const GaussRule& g = Rule();
    for (int p = 0; p < panels; ++p) {
        const double mid = s1 + (p + 0.5) * width;
        for (int i = 0; i < GaussRule::kN; ++i) {
            const double s = mid + 0.5 * width * g.x[static_cast<size_t>(i)];
            const double sn = std::sin(s);
            const double root = std::sqrt(1.0 + k2 * sn * sn);
            const double wt = 0.5 * width * g.w[static_cast<size_t>(i)];
            distance += wt * root;
            lag += wt * (2.0 - f) / (1.0 + (1.0 - f) * root);
        }
    }
}

// The auxiliary sphere's longitude at the arc s of a great circle whose
// equatorial azimuth has the sine sinA0 >= 0, unwrapped with s (the two
// agree at every multiple of a quarter circle and differ by less between).
double AuxiliaryLongitude(double s, double sinA0) {
    return s + std::remainder(std::atan2(sinA0 * std::sin(s), std::cos(s)) - s, 2.0 * kPi);
}

double ReducedLatitude(double lat, double f) {
    const double phi = lat * kDegToRad;
    return std::atan2((1.0 - f) * std::sin(phi), std::cos(phi));
}

// One geodesic of the arranged pair (beta1 <= 0, |beta2| <= |beta1|, the
// arrival east): leaving on alpha1 (radians, 0..pi) up to its first
// northward crossing of beta2 (for two positions on the equator, its first
// return to it). Gives the longitude gained, the distance over the minor
// semi-axis and the arrival's azimuth.
struct Shot {
    double lambda12, s12, alpha2;
};

Shot Shoot(double alpha1, double beta1, double beta2, bool equatorial, double f, double ep2) {
    const double sa1 = std::sin(alpha1), ca1 = std::cos(alpha1);
    const double cb1 = std::cos(beta1), cb2 = std::cos(beta2);
    const double sinA0 = sa1 * cb1;
    const double cosA0 = std::hypot(ca1, sa1 * std::sin(beta1));
    const double sigma1 = std::atan2(std::sin(beta1), ca1 * cb1);
    double sigma2 = 0.0, ca2cb2 = 0.0;
    if (equatorial) {
        sigma2 = sigma1 + kPi;
        ca2cb2 = -ca1;
    } else {
        ca2cb2 = std::sqrt(std::max(0.0, ca1 * ca1 * cb1 * cb1 + (cb2 - cb1) * (cb2 + cb1)));
        sigma2 = std::atan2(std::sin(beta2), ca2cb2);
    }
    double distance = 0.0, lag = 0.0;
    ArcIntegrals(sigma1, sigma2, ep2 * cosA0 * cosA0, f, distance, lag);
    Shot shot{};
    shot.lambda12 =
        AuxiliaryLongitude(sigma2, sinA0) - AuxiliaryLongitude(sigma1, sinA0) - f * sinA0 * lag;
    shot.s12 = distance;
    shot.alpha2 = std::atan2(sinA0, ca2cb2);
    return shot;
}

}  // namespace

GeodesicInverseResult SolveGeodesicInverse(double lat1, double lon1, double lat2, double lon2,
                                           const EarthModel& E) {
    GeodesicInverseResult r;
    const double f = 1.0 / E.InvFlattening;
    const double e2 = f * (2.0 - f);
    const double ep2 = e2 / (1.0 - e2);
    const double b = E.SemiMajorAxis * (1.0 - f);

    // Arrange the pair: the arrival east, the departure nearer a pole and
    // south of the equator.
    const bool swapped = std::fabs(lat1) < std::fabs(lat2);
    if (swapped) {
        std::swap(lat1, lat2);
        std::swap(lon1, lon2);
    }
    double lam = std::remainder(lon2 - lon1, 360.0);
    const bool west = lam < 0.0;
    lam = std::fabs(lam) * kDegToRad;
    const bool north = lat1 > 0.0;
    if (north) {
        lat1 = -lat1;
        lat2 = -lat2;
    }
    const double beta1 = ReducedLatitude(lat1, f);
    const double beta2 = ReducedLatitude(lat2, f);
    if (lam == 0.0 && beta1 == beta2) return r;

    double alpha1 = 0.0;
    Shot shot{};
    const bool equatorial = beta1 == 0.0 && beta2 == 0.0;
    if (equatorial && lam <= (1.0 - f) * kPi) {
        // Along the equator, as long as it is the shortest way.
        alpha1 = kHalfPi;
        shot = {lam, lam / (1.0 - f), kHalfPi};
    } else {
        // Bisection: the longitude reached rises from 0 (due north) to pi
        // (due south, over the pole) with the azimuth; on the equator it
        // falls from pi (due north) to (1 - f) pi (along it).
        double lo = 0.0, hi = equatorial ? kHalfPi : kPi;
        const double sense = equatorial ? -1.0 : 1.0;
        for (int i = 0; i < 200 && hi - lo > 1e-16; ++i) {
            const double mid = 0.5 * (lo + hi);
            shot = Shoot(mid, beta1, beta2, equatorial, f, ep2);
            ((shot.lambda12 - lam) * sense < 0.0 ? lo : hi) = mid;
        }
        alpha1 = 0.5 * (lo + hi);
        shot = Shoot(alpha1, beta1, beta2, equatorial, f, ep2);
    }
    double azi1 = alpha1 * kRadToDeg, azi2 = shot.alpha2 * kRadToDeg;

    // Back to the pair as given.
    if (north) {
        azi1 = 180.0 - azi1;
        azi2 = 180.0 - azi2;
    }
    if (west) {
        azi1 = -azi1;
        azi2 = -azi2;
    }
    if (swapped) {
        const double t = azi1;
        azi1 = azi2 + 180.0;
        azi2 = t + 180.0;
    }
    r.azi1 = Norm360(azi1);
    r.azi2 = Norm360(azi2);
    r.dist = b * shot.s12;
    return r;
}

double GeodesicLongitudeGain(double lat1, double azi1, double sigma2, double F, double& sigma1) {
    const double f = 1.0 / F;
    const double e2 = f * (2.0 - f);
    const double ep2 = e2 / (1.0 - e2);
    const double beta1 = ReducedLatitude(lat1, f);
    const double a1 = azi1 * kDegToRad;
    const double sinA0 = std::sin(a1) * std::cos(beta1);
    const double cosA0 = std::hypot(std::cos(a1), std::sin(a1) * std::sin(beta1));
    sigma1 = std::atan2(std::sin(beta1), std::cos(a1) * std::cos(beta1));
    double distance = 0.0, lag = 0.0;
    ArcIntegrals(sigma1, sigma2, ep2 * cosA0 * cosA0, f, distance, lag);
    // The auxiliary longitude runs with the sign of sin alpha0.
    const double s = sinA0 < 0.0 ? -1.0 : 1.0;
    const double omega12 = s * (AuxiliaryLongitude(sigma2, std::fabs(sinA0)) -
                                AuxiliaryLongitude(sigma1, std::fabs(sinA0)));
    return (omega12 - f * sinA0 * lag) * kRadToDeg;
}

bool NearlyAntipodal(double lat1, double lon1, double lat2, double lon2, double F) {
    if (F > 1000.0) return false;
    const double f = 1.0 / F;
    const double beta1 = ReducedLatitude(lat1, f) * kRadToDeg;
    const double beta2 = ReducedLatitude(lat2, f) * kRadToDeg;
    const double c = std::cos(0.5 * (std::fabs(beta1) + std::fabs(beta2)) * kDegToRad);
    const double lonScale = 180.0 * f * c;
    const double latScale = lonScale * c;
    const double lonShort = 180.0 - std::fabs(std::remainder(lon2 - lon1, 360.0));
    return lonShort <= 3.0 * lonScale && std::fabs(beta1 + beta2) <= 3.0 * latScale;
}

}  // namespace orvex
