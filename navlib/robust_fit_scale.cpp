// Stage 2 of the robust fit, the scale of the residuals, and the quantiles
// of the normal and chi-square distributions it and the tests of agreement use.
#include <algorithm>
#include <cmath>
#include <vector>

#include "navlib/least_squares.h"
#include "navlib/robust_fit.h"
#include "navlib/robust_fit_work.h"

namespace orvex {

using namespace fit_internal;

namespace {

// A residual beyond this many scales by the median is a gross error.
constexpr double kGrossError = 3.0 * kTukeyConstant;
// The median absolute residual times this is the standard deviation of
// normal errors.
constexpr double kMadToSigma = 1.4826;

// The mean square of a standard normal variable kept within the central
// share of its distribution (1 for the whole of it).
double TrimmedNormalVariance(double share) {
    if (share >= 1.0) return 1.0;
    const double q = NormalQuantile((1.0 + share) / 2.0);
    const double density = std::exp(-q * q / 2.0) / std::sqrt(2.0 * 3.14159265358979323846);
    return 1.0 - 2.0 * q * density / share;
}
}  // namespace

namespace fit_internal {

// The inverse of the standard normal distribution function, 0 < q < 1
// (Acklam's rational approximation refined by one Halley step: 1e-15).
double NormalQuantile(double q) {
    static const double a[] = {-3.969683028665376e+01, 2.209460984245205e+02,
                               -2.759285104469687e+02, 1.383577518672690e+02,
                               -3.066479806614716e+01, 2.506628277459239e+00};
    static const double b[] = {-5.447609879822406e+01, 1.615858368580409e+02,
                               -1.556989798598866e+02, 6.680131188771972e+01,
                               -1.328068155288572e+01};
    static const double c[] = {-7.784894002430293e-03, -3.223964580411365e-01,
                               -2.400758277161838e+00, -2.549732539343734e+00,
                               4.374664141464968e+00,  2.938163982698783e+00};
    static const double d[] = {7.784695709041462e-03, 3.224671290700398e-01, 2.445134137142996e+00,
                               3.754408661907416e+00};
    double x;
    if (q < 0.02425) {
        const double t = std::sqrt(-2.0 * std::log(q));
        x = (((((c[0] * t + c[1]) * t + c[2]) * t + c[3]) * t + c[4]) * t + c[5]) /
            ((((d[0] * t + d[1]) * t + d[2]) * t + d[3]) * t + 1.0);
    } else if (q > 1.0 - 0.02425) {
        const double t = std::sqrt(-2.0 * std::log(1.0 - q));
        x = -(((((c[0] * t + c[1]) * t + c[2]) * t + c[3]) * t + c[4]) * t + c[5]) /
            ((((d[0] * t + d[1]) * t + d[2]) * t + d[3]) * t + 1.0);
    } else {
        const double u = q - 0.5, t = u * u;
        x = (((((a[0] * t + a[1]) * t + a[2]) * t + a[3]) * t + a[4]) * t + a[5]) * u /
            (((((b[0] * t + b[1]) * t + b[2]) * t + b[3]) * t + b[4]) * t + 1.0);
    }
    const double e = 0.5 * std::erfc(-x / std::sqrt(2.0)) - q;
    const double g = e * std::sqrt(2.0 * 3.14159265358979323846) * std::exp(x * x / 2.0);
    return x - g / (1.0 + x * g / 2.0);
}

// The root mean square of the residuals whose squares are `r2` (of m
// equations, `out` of them set aside as wrong beforehand) without the
// largest of them, as many as (m - p) / 3 less those set aside, divided by
// the mean square of a normal variable within the central share of its
// distribution that is kept and by the degrees of freedom: the standard
// deviation of normal errors, unmoved by as many wrong equations as the
// third of the spare ones. Reorders r2.
double TrimmedScale(const FitSystem& s, std::vector<double>& r2, int out) {
    const int n = static_cast<int>(r2.size());
    const int trim = std::max((s.m - s.p) / 3 - out, 0);
    const int kept = n - trim;
    if (kept <= 0 || n <= s.p) return 0.0;
    std::nth_element(r2.begin(), r2.begin() + (kept - 1), r2.end());
    double sum = 0.0;
    for (int i = 0; i < kept; ++i) sum += r2[static_cast<size_t>(i)];
    const double share = static_cast<double>(kept) / n;
    return std::sqrt(sum / ((n - s.p) * share * TrimmedNormalVariance(share)));
}

// The quantile of chi-square on dof degrees of freedom at probability q
// (exact for 1 and 2, the Wilson-Hilferty cube above: within 1 %).
double ChiSquareQuantile(double q, int dof) {
    if (dof <= 0) return 0.0;
    if (dof == 1) {
        const double z = NormalQuantile((1.0 + q) / 2.0);
        return z * z;
    }
    if (dof == 2) return -2.0 * std::log1p(-q);
    const double a = 2.0 / (9.0 * dof);
    const double c = 1.0 - a + NormalQuantile(q) * std::sqrt(a);
    return dof * c * c * c;
}

}  // namespace fit_internal

double ResidualScale(const FitSystem& s, const double* z, double leastScale) {
    std::vector<double> r;
    Residuals(s, z, r);
    const int m = s.m, p = s.p;
    if (m <= p) return leastScale;
    for (double& v : r) v *= v;
    const size_t half = r.size() / 2;
    std::nth_element(r.begin(), r.begin() + static_cast<std::ptrdiff_t>(half), r.end());
    double median = std::sqrt(r[half]);
    if (r.size() % 2 == 0)
        median = (median + std::sqrt(*std::max_element(
                               r.begin(), r.begin() + static_cast<std::ptrdiff_t>(half)))) /
                 2.0;
    const double byMedian = kMadToSigma * (1.0 + 5.0 / (m - p)) * median;
    // Residuals the median already shows to be grossly wrong are left out
    // first (far enough out that a median small by chance takes no good
    // residual with them).
    const double limit = kGrossError * byMedian;
    std::vector<double> kept;
    for (double v : r)
        if (v <= limit * limit) kept.push_back(v);
    const int wrong = m - static_cast<int>(kept.size());
    return std::max({byMedian, TrimmedScale(s, kept, wrong), leastScale});
}

}  // namespace orvex
