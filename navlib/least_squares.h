// Tukey's biweight, the weight function of the robust fit (robust_fit.h)
// that the star fix uses. The plain least-squares solve through the normal
// equations and their Cholesky factor now lives inside that fit
// (robust_fit_plain.cpp), on its fixed-size systems.
#pragma once

#include <cmath>

namespace orvex {

// Tukey's tuning constant: 95 % efficiency on normally distributed residuals.
inline constexpr double kTukeyConstant = 4.685;

// Tukey's biweight of a scaled residual u: 0 when |u| > 4.685, otherwise
// (1 - (u / 4.685)^2)^2. Even in u; 1 at u = 0, 0 at |u| = 4.685. (Inline:
// a robust fit takes it for every equation in every pass.)
inline double TukeyBiweight(double u) {
    if (std::fabs(u) > kTukeyConstant) return 0.0;
    const double t = u / kTukeyConstant;
    const double s = 1.0 - t * t;
    return s * s;
}

}  // namespace orvex
