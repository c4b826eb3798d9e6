// The covariance of a robust fit: the sandwich form of a weighted least-squares
// fit with its weights held fixed, and its variance factor.
#include <cmath>
#include <vector>

#include "navlib/robust_fit.h"
#include "navlib/robust_fit_work.h"

namespace orvex {

using namespace fit_internal;

namespace fit_internal {

// The covariance of the fit as a least-squares fit with the final weights
// held fixed, (M^T W M)^-1 (M^T W^2 M) (M^T W M)^-1 s^2, with s^2 the mean
// square residual of the equations that count (weight above 0) on their
// degrees of freedom: for good sights, whose weights are near 1, that of
// plain least squares; a sight weighted out counts for nothing. Written to
// cov and dof only when it succeeds.
ArithmeticFault RobustCovariance(const FitSystem& s, const FitOutcome& out, FitMatrix& cov,
                                 int& dof) {
    const int p = s.p;
    int counted = 0;
    double sum = 0.0;
    std::vector<double> w2(out.w.size());
    for (int i = 0; i < s.m; ++i) {
        const double w = out.w[static_cast<size_t>(i)];
        w2[static_cast<size_t>(i)] = w * w;
        if (w <= 0.0) continue;
        ++counted;
        sum += out.r[static_cast<size_t>(i)] * out.r[static_cast<size_t>(i)];
    }
    const int freedom = counted - p;
    if (freedom <= 0) {
        dof = 0;
        cov.fill(0.0);
        return ArithmeticFault::None;
    }
    // The sights weighted out were chosen as those that fit worst: among
    // good ones, the others then agree better than good sights do. The
    // variance is then never below that of the trimmed scale of the rest.
    // With none weighted out the mean square is already unbiased, and the
    // larger of the two would widen every ellipse.
    std::vector<double> r2;
    for (size_t i = 0; i < out.r.size(); ++i)
        if (out.w[i] > 0.0) r2.push_back(out.r[i] * out.r[i]);
    const double all = counted < s.m ? TrimmedScale(s, r2, s.m - counted) : 0.0;
    const double s2 = std::max(sum / freedom, all * all);
    FitMatrix N{}, U{}, Q{}, N2{};
    Unknowns c{};
    NormalEquations(s, out.w.data(), nullptr, N, c);
    NormalEquations(s, w2.data(), nullptr, N2, c);
    if (const ArithmeticFault f = Cholesky(p, N, U); f != ArithmeticFault::None) return f;
    InverseFactored(p, U, Q);
    FitMatrix T{};  // Q N2
    for (int i = 0; i < p; ++i)
        for (int j = 0; j < p; ++j) {
            double v = 0.0;
            for (int k = 0; k < p; ++k) v += Q[At(i, k, p)] * N2[At(k, j, p)];
            T[At(i, j, p)] = v;
        }
    cov.fill(0.0);
    for (int i = 0; i < p; ++i)
        for (int j = 0; j < p; ++j) {
            double v = 0.0;
            for (int k = 0; k < p; ++k) v += T[At(i, k, p)] * Q[At(k, j, p)];
            cov[At(i, j, p)] = s2 * v;
        }
    dof = freedom;
    return ArithmeticFault::None;
}

}  // namespace fit_internal

ArithmeticFault AddRobustCovariance(const FitSystem& s, FitOutcome& fit) {
    if (!fit.robust) return ArithmeticFault::None;
    return RobustCovariance(s, fit, fit.cov, fit.dof);
}

}  // namespace orvex
