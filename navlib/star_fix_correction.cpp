// Steps 9g and 9h: the correction of one iteration from its linearised
// system, by two lines crossed, a subset search, a robust or a plain fit.
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "navlib/constants.h"
#include "navlib/hooks.h"
#include "navlib/robust_fit.h"
#include "navlib/star_fix.h"
#include "navlib/star_fix_stages.h"

namespace orvex {

using namespace fix_internal;

namespace fix_internal {

// Two lines of position cross in one point (Cramer's rule, the intercepts
// in degrees).
void CrossTwoLines(FixWork& w, Vector& x) {
    const FitSystem& s = w.sys;
    const double i1 = w.obs.ObsIntercept(1), i2 = w.obs.ObsIntercept(2);
    const double det = s.A(0, 0) * s.A(1, 1) - s.A(1, 0) * s.A(0, 1);
    if (det == 0.0) {
        w.Ok(ArithmeticFault::DivisionByZero);
        return;
    }
    const double x1 = (i1 * s.A(1, 1) - i2 * s.A(0, 1)) / det;
    const double x2 = (s.A(0, 0) * i2 - s.A(1, 0) * i1) / det;
    if (std::isfinite(x1) && std::isfinite(x2)) {
        x(1) = x1 * kDegToRad;
        x(2) = x2 * kDegToRad;
    } else {
        w.Ok(ArithmeticFault::Overflow);
    }
}

// The plain least-squares solution of the position unknowns for an error of
// 1 common to every sight: how far such an error moves a plain fix.
bool PlainShiftOfCommonError(const FitSystem& joint, int kk, FitSystem& s,
                             std::array<double, 4>& shift) {
    s.Resize(joint.m, kk);
    for (int i = 0; i < joint.m; ++i) {
        for (int j = 0; j < kk; ++j) s.A(i, j) = joint.A(i, j);
        s.b[static_cast<size_t>(i)] = 1.0;
    }
    std::array<double, kMaxFitUnknowns> z{};
    if (SolvePlain(s, z) != ArithmeticFault::None) return false;
    for (int j = 0; j < kk; ++j) shift[static_cast<size_t>(j)] = z[static_cast<size_t>(j)];
    return true;
}

// Step 9h: the correction from three sights or more. A small set is first
// judged against what good sights hold (FindWrongEquations): the sights a
// search of every subset singles out are weighted 0 and the rest fitted
// plainly. Otherwise, with enough redundant sights a robust fit (the first
// from its own start, the next ones from the last fit); else plain least
// squares. The common error, when it is an
// unknown: sought, it is the systematic error and the position is the fit's;
// not sought, it moves the position as it moves a plain fix.
void SolveCorrection(FixWork& w, int kk, Vector& x) {
    const int n = w.n;
    const FitSystem& s = w.sys;
    SubsetOutcome subsets;
    if (n <= kMaxSubsetSights) subsets = FindWrongEquations(s, kGoodSightSpread, kLeastRobustScale);
    w.disagree = subsets.verdict == SubsetVerdict::Disagree;
    const bool found = subsets.verdict == SubsetVerdict::Found;
    const bool robust = !found && w.withOffset && n - s.p >= kMinRedundancy;
    const bool shiftByOffset = w.withOffset && !w.in.FindSystErr;
    std::array<double, 4> shift{};
    if (shiftByOffset && !PlainShiftOfCommonError(s, kk, w.shiftSys, shift)) {
        w.Ok(ArithmeticFault::DivisionByZero);
        return;
    }
    // The last fit, seen from the position it moved to: the common error
    // as it was, the position where its fit put it.
    std::array<double, kMaxFitUnknowns> start{};
    const bool fromLast = robust && w.fitted && w.fit.robust && w.fitP == s.p && w.lastKk == kk;
    if (fromLast && w.withOffset) {
        const double c = w.fit.z[static_cast<size_t>(kk)];
        start[static_cast<size_t>(kk)] = c;
        if (shiftByOffset)
            for (int j = 0; j < kk; ++j)
                start[static_cast<size_t>(j)] = -c * shift[static_cast<size_t>(j)];
    }
    // The scale: measured at the start of a fit from scratch (the first);
    // then, in the iteration after it, measured again at that iteration's
    // fit, whose lines of position pass near the fix; from then on held, so
    // that the iterations fit one and the same objective. Only the last
    // fit's covariance is wanted: it is worked out after the iterations.
    constexpr CovarianceTime later = CovarianceTime::Later;
    FitOutcome out;
    ArithmeticFault f = ArithmeticFault::None;
    if (found) {
        f = FitWithout(s, subsets.out, kLeastRobustScale, out, later);
        w.scaleHeld = false;
    } else if (!robust) {
        f = FitPlain(s, out);
    } else if (!fromLast) {
        // Lines of position taken at the estimate: a coarse fit will do, the
        // next iteration fits them again near the fix.
        f = FitRobust(s, nullptr, 0.0, kLeastRobustScale, out, kCoarseWeights, later);
        w.scaleHeld = false;
    } else if (!w.scaleHeld) {
        f = FitRobust(s, start.data(), w.fit.scale, kLeastRobustScale, out, kCoarseWeights, later);
        if (f == ArithmeticFault::None) {
            double scale = ResidualScale(s, out.z.data(), kLeastRobustScale);
            std::array<double, kMaxFitUnknowns> z = out.z;
            // A set whose sights agree holds no blunder the plain fit would
            // spread over the rest. There the robust fit's residuals, leaning
            // away from the worst good sight, understate the spread (ten
            // clean sights: a scale of 0.12' for sights of 0.2', and a good
            // sight weighted 0 in one fix in 60): the larger of the two
            // scales is taken. And the reweighting starts from the plain fit:
            // from the robust one, a good sight it had pushed out (one of high
            // leverage, as in a course and speed fit, lies off it by its
            // deviation over 1 - h) stays beyond the biweight's reach, and
            // clean fixes of 10 to 12 sights with course and speed lost a
            // sight in one in six, their course at 1.8 x its bound.
            std::array<double, kMaxFitUnknowns> zp{};
            if (PlainFitAgrees(s, kGoodSightSpread, zp)) {
                scale = std::max(scale, ResidualScale(s, zp.data(), kLeastRobustScale));
                z = zp;
            }
            f = FitRobust(s, z.data(), scale, kLeastRobustScale, out, kFineWeights, later);
            w.scaleHeld = true;
        }
    } else {
        f = FitRobust(s, start.data(), w.fit.scale, kLeastRobustScale, out, kFineWeights, later);
    }
    if (!w.Ok(f)) return;
    w.weakSight = 0;
    if (n <= kMaxSubsetSights && !w.disagree) {
        int row = -1;
        // Once a blunder was set aside a second may hide among the rest:
        // then every weakly checked sight is named, however well it agrees.
        const double apart = found ? 0.0 : kWeakCheckDeviation;
        w.weakBlunder = LargestUnseenError(s, out.w, kGoodSightSpread, apart, row);
        int kept = 0;
        for (double v : out.w) kept += v > 0.0 ? 1 : 0;
        if (kept - s.p <= kMostSparedForWeakCheck && w.weakBlunder > kLargestUnseenBlunder)
            w.weakSight = row + 1;
    }
    if (!out.settled)
        ReportMessage(kIconCritical + kButtonsOk, " Error in mathematical routine",
                      "Overdetermined system not solved by weighted least square method.\r\n"
                      "See doc for help.");
    for (int j = 0; j < kk; ++j) {
        double v = out.z[static_cast<size_t>(j)];
        if (shiftByOffset) v += out.z[static_cast<size_t>(kk)] * shift[static_cast<size_t>(j)];
        x(j + 1) = v;
    }
    if (w.withOffset && w.in.FindSystErr)
        w.fix.SystErr = out.z[static_cast<size_t>(kk)] * kRadToDeg * 60.0;
    // The weights as square roots of the biweights.
    for (int i = 1; i <= n; ++i) w.obs.ObsWeight(i) = std::sqrt(out.w[static_cast<size_t>(i - 1)]);
    w.fit = std::move(out);
    w.fitSys = s;
    w.fitted = true;
    w.fitP = s.p;
    w.offsetShift = shift;
}

}  // namespace fix_internal

}  // namespace orvex
