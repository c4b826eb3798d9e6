// Stage 3 of the robust fit: Tukey's biweight at a fixed scale, reweighted
// until the weights settle.
#include <algorithm>
#include <cmath>
#include <vector>

#include "navlib/least_squares.h"
#include "navlib/robust_fit.h"
#include "navlib/robust_fit_work.h"

namespace orvex {

using namespace fit_internal;

namespace {

// Caps the reweighting loop so that weights which keep moving still end it; settled then stays
// false in the outcome.
constexpr int kMaxPasses = 1000;

}  // namespace

ArithmeticFault FitRobust(const FitSystem& s, const double* start, double scale, double leastScale,
                          FitOutcome& out, double weightTolerance, CovarianceTime when) {
    // With no more equations than unknowns, no residual can judge a sight, so the plain fit is
    // returned. A p out of range also reaches FitPlain, which reports InvalidArgument.
    if (s.m <= s.p || s.p < 1 || s.p > kMaxFitUnknowns) return FitPlain(s, out);
    Unknowns z{};
    if (start) {
        std::copy(start, start + s.p, z.begin());
        // A scale that is not above zero, NaN included, is measured from the residuals of the
        // given start.
        if (!(scale > 0.0)) scale = ResidualScale(s, z.data(), leastScale);
    } else {
        // When no elemental set can be solved, the fit falls back to plain least squares;
        // otherwise the scale comes from the least-median start before concentration moves it.
        if (!LeastMedianStart(s, z)) return FitPlain(s, out);
        if (!(scale > 0.0)) scale = ResidualScale(s, z.data(), leastScale);
        Concentrate(s, z);
    }

    // Stage 3: the biweights at that scale, until they settle.
    std::vector<double> r, w(static_cast<size_t>(s.m)), next(static_cast<size_t>(s.m));
    Residuals(s, z.data(), r);
    for (int i = 0; i < s.m; ++i)
        w[static_cast<size_t>(i)] = TukeyBiweight(r[static_cast<size_t>(i)] / scale);
    int passes = 0;
    bool settled = false;
    while (!settled && passes <= kMaxPasses) {
        int weighted = 0;
        for (double v : w) weighted += v > 0.0 ? 1 : 0;
        // Fewer nonzero weights than unknowns leave the weighted normal equations singular, so the
        // plain fit is used instead.
        if (weighted < s.p) return FitPlain(s, out);
        if (const ArithmeticFault f = Solve(s, w.data(), nullptr, z); f != ArithmeticFault::None)
            return f;
        Residuals(s, z.data(), r);
        double moved = 0.0;
        for (int i = 0; i < s.m; ++i) {
            next[static_cast<size_t>(i)] = TukeyBiweight(r[static_cast<size_t>(i)] / scale);
            moved = std::max(moved,
                             std::fabs(next[static_cast<size_t>(i)] - w[static_cast<size_t>(i)]));
        }
        ++passes;
        settled = moved < weightTolerance;
        // On settling, w keeps the weights z was solved with, and next differs from them by less
        // than weightTolerance.
        if (!settled) w.swap(next);
    }

    // The outcome is built apart and moved into out only at the end, so a failed covariance leaves
    // out unchanged.
    FitOutcome result;
    result.z = z;
    result.r = std::move(r);
    result.w = std::move(w);
    result.scale = scale;
    result.robust = true;
    result.passes = passes;
    result.settled = settled;
    if (when == CovarianceTime::WithFit)
        if (const ArithmeticFault f = RobustCovariance(s, result, result.cov, result.dof);
            f != ArithmeticFault::None)
            return f;
    out = std::move(result);
    return ArithmeticFault::None;
}

}  // namespace orvex
