// The fit of one linearised star fix: a small overdetermined linear system
// M z ~ b (one equation per sight, a few unknowns), solved plainly or by a
// robust MM estimate that a minority of wrong equations cannot pull away.
//
// The robust estimate, in three stages:
//  1. a start that ignores up to about half of the equations: the least
//     median of squares over elemental sets of p equations (all of them when
//     there are few, else a fixed pseudo-random choice, so the same data give
//     the same fix), refined by concentration steps (least squares on the h
//     equations that fit it best, h = (m + p + 1) / 2); or a start given by
//     the caller (the fit of the last iteration of the star fix);
//  2. a scale from the residuals of that start (ResidualScale), or one
//     given by the caller;
//  3. Tukey's biweight (constant 4.685) with that scale held fixed,
//     reweighted from the start until no weight moves by more than a
//     tolerance (1e-5 unless the caller says otherwise; at most 1001 passes).
//     This stage is the star fix's reweighting by the biweight of old, now
//     with the scale of stage 2 held fixed instead of one taken anew each pass.
// Units are the caller's: z in the units of b over those of M's columns.
// The file of each stage: robust_fit_work.h.
//
// What it withstands. The start has the highest breakdown point a fit of p
// unknowns can have: up to (m - p) / 2 wrong equations (rounded down) among
// m, about half, cannot carry it arbitrarily far (the least median of
// squares, Rousseeuw 1984; the coverage h = (m + p + 1) / 2 is the one
// that gives it). Stage 3 keeps that breakdown point and gives the
// efficiency of the biweight (the MM estimate, Yohai 1987): 95 % of that
// of least squares for normal errors. The elemental sets are searched
// exhaustively only up to 40 of them: beyond, the breakdown point holds
// with the probability that one of the 30 sets drawn is free of wrong
// equations (see kSampledSets below).
//
// The constants, what each buys and what it costs:
//   4.685 (kTukeyConstant, least_squares.h): Tukey's biweight (Beaton and
//       Tukey 1974); an equation more than 4.685 scales off gets weight 0.
//       Buys 95 % efficiency at the normal law. Larger: more efficient
//       (6.0: 98.1 %) but a blunder must be larger to be set aside; smaller
//       (3.88: 90 %): blunders go sooner, good equations too.
//   40 (kMaxElementalSets): every elemental set is tried when there are at
//       most 40 (C(m, p): up to 40 sights for p = 1, 9 for 2, 7 for 3), so
//       the start of a small set is the exact least median over elemental
//       sets. Costs 40 small solves and order statistics at most.
//   30 (kSampledSets): sets drawn beyond 40 (a fixed xorshift sequence, so
//       the same data give the same fix). With 20 % wrong equations a set of
//       five is clean with probability 0.33 and 30 draws all miss with
//       probability 6e-6; with two wrong among ten a set of three is clean
//       with probability 0.47 (Rousseeuw and Leroy 1987, the random p-subset
//       algorithm). Costs 30 small solves.
//   2 (kConcentrationSteps): least-trimmed-squares concentration steps
//       (Rousseeuw and Van Driessen 2006, FAST-LTS): each lowers the sum of
//       the h smallest squared residuals or stops. Buys a start on the
//       majority where the best elemental set fits it only roughly (a lever
//       point otherwise kept); each step costs one solve and a partial sort.
//   1.4826 (kMadToSigma): 1 / (the normal law's 3/4 quantile), so that the
//       median absolute residual estimates the standard deviation;
//       (1 + 5 / (m - p)) corrects it for few residuals (Rousseeuw and Leroy
//       1987). 3 x 4.685 (kGrossError): residuals beyond that many such
//       scales are left out of the trimmed root mean square before it is
//       taken; far enough that a median small by chance takes no good
//       residual with it.
//   (m - p) / 3: the largest residuals the trimmed root mean square leaves
//       out, divided by the truncated normal law's variance so that it
//       estimates the standard deviation: it withstands as many wrong
//       equations as a third of the spare ones, and keeps the scale from
//       falling to nearly 0 where half of a small set happens to agree.
//   1e-5 (weightTolerance): the weights have settled when none moves by
//       more than this in a pass; the star fix takes 1e-3 for a fit that only
//       prepares the next iteration's. 1000 (kMaxPasses, 1001 passes): the
//       reweighting stops there and says so (FitOutcome::settled false, and
//       the star fix reports it); a biweight at fixed scale settles in a
//       few tens of passes.
//   1e-13 (kPivotShare): a Cholesky pivot below this share of its diagonal
//       element is 0: the columns depend on one another (lines of position
//       that do not cross), DivisionByZero instead of a fix with no digit
//       left. 1e-9: the same for an elemental set, on columns scaled to a
//       largest entry of 1 (such a set is skipped).
//   0.999 (kAgreementLevel) and 4 (kStandApart): see FindWrongEquations.
//
// The fall-backs, to plain least squares (FitOutcome::robust false, every
// weight 1): FitRobust with no equation to spare (m <= p), with no
// elemental set that could be solved (every set of p rows singular), and
// when the biweight leaves fewer than p equations with a weight above 0.
// The caller (the star fix) fits plainly a set with fewer than four
// equations to spare, and one whose wrong equations the subset search has
// found (FitWithout).
//
// What the star fix obtains from it (sights of 0.2' and 1', Monte Carlo with
// fixed seeds in tests/navlib/star_fix_robust_test.cpp and
// star_fix_motion_test.cpp, the Cramer-Rao bound from the design matrix of
// the good sights):
//   clean sets of 5, 10 and 30 sights: 0.98 to 1.06 times the bound;
//   one 20' blunder among 10: 1.00 to 1.05; two 10' blunders among 10:
//   0.96 to 1.00; two blunders of 10' to 20' of either sign among 8: 1.04
//   (worst 0.54 nm), no good sight weighted out in 400 fixes;
//   sets of 4 to 10 with one blunder of 10' to 5 degrees: the blunder found
//   or the navigator told in every trial, 0.87 to 1.36 times the bound when
//   found; no fix wrong by more than 3 times its bound without a message;
//   the ellipse: 49.4, 94.8, 98.9 and 99.9 % of 10,000 fixes inside the
//   50, 95, 99 and 99.9 % ellipses, each level within 1.5 % from 5 sights;
//   a good sight weighted out in 2 of 4,000 clean sets of ten (0.05 %);
//   course and speed from 0.5 kn up: 0.83 to 1.08 times their bounds.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "navlib/arithmetic_fault.h"

namespace orvex {

// Latitude, longitude, course, speed and a constant common to every sight.
inline constexpr int kMaxFitUnknowns = 5;

// The system: m equations, p unknowns (1..kMaxFitUnknowns), the design
// row-major in `a` (m x p), the right-hand sides in `b`.
struct FitSystem {
    int m = 0;
    int p = 0;
    std::vector<double> a;
    std::vector<double> b;

    void Resize(int rows, int cols) {
        m = rows;
        p = cols;
        a.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols), 0.0);
        b.assign(static_cast<std::size_t>(rows), 0.0);
    }
    double& A(int i, int j) { return a[static_cast<std::size_t>(i * p + j)]; }
    double A(int i, int j) const { return a[static_cast<std::size_t>(i * p + j)]; }
};

using FitMatrix = std::array<double, kMaxFitUnknowns * kMaxFitUnknowns>;  // row-major p x p

// What a fit gives back. Indices from 0.
struct FitOutcome {
    std::array<double, kMaxFitUnknowns> z{};  // the unknowns
    std::vector<double> w;                    // biweight of each equation, 0..1 (1 plainly)
    std::vector<double> r;                    // residuals M z - b
    double scale = 0.0;  // robust: the fixed scale; plain: sqrt(sum r^2 / (m - p)), 0 when m = p
    // Covariance of z with the variance factor included, and the degrees of
    // freedom behind that factor (0: none, the precision is not known).
    FitMatrix cov{};
    int dof = 0;
    bool robust = false;  // false: plain least squares
    int passes = 0;       // reweighting passes made
    bool settled = true;  // false: the weights still moved after 1001 passes
};

// Plain least squares through the Cholesky factor of the normal equations.
// A non-positive pivot gives InvalidArgument (negative) or DivisionByZero
// (zero), any non-finite number Overflow; `out` is then left as it was.
ArithmeticFault FitPlain(const FitSystem& s, FitOutcome& out);

// The unknowns of FitPlain alone, to the bit, without residuals or
// covariance. Failures as FitPlain; z is then left as it was.
ArithmeticFault SolvePlain(const FitSystem& s, std::array<double, kMaxFitUnknowns>& z);

// When FitRobust works out the covariance: with the fit, or later through
// AddRobustCovariance (a fit that may only prepare another need not pay for
// it).
enum class CovarianceTime { WithFit, Later };

// The MM estimate described above. `start`: p unknowns to start from, or
// nullptr for the elemental-set start. `scale`: the scale to reweight with,
// or 0 to measure it from the start (stage 2). `leastScale`: the smallest
// scale measured (> 0; sights of perfect numbers would otherwise give a
// scale of 0). With m <= p this is FitPlain. Failures as FitPlain.
// The covariance is that of the last weighted solve with its weights held
// fixed (the sandwich form (M^T W M)^-1 M^T W^2 M (M^T W M)^-1, Huber 1967:
// with weights below 1 the plain form (M^T W M)^-1 would overstate it), scaled by the mean square
// residual of the equations that count (weight above 0) on their degrees of freedom (their number
// less p), or, when some were set aside (weight 0), by the square of the trimmed scale of those
// that count when that is larger (the ones set aside were chosen as those that fit worst, so among
// good equations the others agree better than good ones do). With none set aside the mean square
// alone: raised to the trimmed scale there, the 50 % ellipse of clean fixes held 53 %.
// weightTolerance: the weights have settled when none moves by more than
// this in a pass (a fit that only prepares another may take a coarse one).
// when: CovarianceTime::Later leaves cov at 0 and dof at 0 for
// AddRobustCovariance to fill.
ArithmeticFault FitRobust(const FitSystem& s, const double* start, double scale, double leastScale,
                          FitOutcome& out, double weightTolerance = 1e-5,
                          CovarianceTime when = CovarianceTime::WithFit);

// The covariance and its degrees of freedom of a robust fit of s that
// FitRobust made with CovarianceTime::Later: the numbers it would have given
// with the fit (a plain fit has them already and is left alone). Failures as
// FitPlain; the fit is then left as it was.
ArithmeticFault AddRobustCovariance(const FitSystem& s, FitOutcome& fit);

// The scale of stage 2 for the residuals of z (p unknowns), the larger of
// two estimates of the standard deviation of normal errors, each unmoved by
// a few wrong equations: 1.4826 times the median absolute residual, times
// (1 + 5 / (m - p)) for the few residuals of a small set and those a start
// fits exactly; and the root mean square of the residuals within 14 times
// the first (gross errors left out), without their largest ones as well, as
// many as the third of the spare ones, (m - p) / 3, less the gross ones,
// divided by the mean square of a normal variable within the central share
// of its distribution that is kept and by the degrees of freedom (the
// median alone may fall to nearly 0 when half of a small set happens to
// agree). Never below leastScale (nor for m <= p).
double ResidualScale(const FitSystem& s, const double* z, double leastScale);

// What the sights of a small set say about themselves (FindWrongEquations).
enum class SubsetVerdict {
    Agree,     // the equations agree within what they can hold (or none is spare)
    Found,     // leaving out `out` the rest agree and each left out stands apart
    Disagree,  // they do not agree, and no equation (or pair) can be singled out
};

struct SubsetOutcome {
    SubsetVerdict verdict = SubsetVerdict::Agree;
    std::vector<int> out;  // Found: the rows left out, ascending
};

// The search of a small set for its wrong equations, every subset tried.
// `spread` (> 0, the units of b) is the largest standard deviation a good
// equation has, `least` (0 < least <= spread) the smallest. The equations
// agree when the sum of squared residuals of their plain fit is within
// spread^2 times the 0.999 quantile of chi-square on their spare count
// m - p; otherwise, with two or more to spare, every set of k = 1 rows left
// out is tried, and with four or more to spare every set of k = 2 as well
// (each rest keeps a spare row): a set is acceptable when the rest agree by
// the same test and each row left out lies off the rest's fit by at least
// kStandApart spreads (its own deviation from that fit, the leverage
// counted: spread sqrt(1 + h)). Of the acceptable sets the one whose rest
// has the least mean square residual gives the rows' own spread (held
// between least and spread); Found when no other acceptable set's rest
// agrees within that spread by the same test, else Disagree (also when no
// set is acceptable). Two wrong rows among eight may let a single good row
// left out pass the test at `spread`: the pair then agrees far better, and
// is taken. Cost: one plain fit when they agree; else m + m (m - 1) / 2 fits
// from the normal equations of all rows less those left out (a set of ten:
// 55 fits of a p x p system, each about as dear as one pass over the rows).
inline constexpr double kStandApart = 4.0;
SubsetOutcome FindWrongEquations(const FitSystem& s, double spread, double least);

// The plain fit z of all m equations, and whether they agree by the test of
// FindWrongEquations at `spread` (> 0, the units of b): the sum of squared
// residuals within spread^2 times the 0.999 quantile of chi-square on m - p.
// False as well with no equation to spare or when the fit fails (z is then
// left as it was). Cost: one plain fit.
bool PlainFitAgrees(const FitSystem& s, double spread, std::array<double, kMaxFitUnknowns>& z);

// The largest error of one equation that the test of agreement of
// FindWrongEquations would let pass unseen among the rows whose weight in
// `w` (m values) is above 0, at `spread`: spread sqrt(q / (1 - h)), q the
// 0.999 quantile of chi-square on their spare count and h the row's
// leverage in their plain fit; `row` the row it belongs to. Only rows that
// lie at least `apart` (>= 0, the units of b) off the plain fit of the
// other rows count (a row nothing checks always counts): a row the others
// agree with shows no sign of an error, however weakly they check it.
// 0 with no row to spare (no check at all) or none counted (`row` -1),
// HUGE_VAL for a row that nothing checks.
double LargestUnseenError(const FitSystem& s, const std::vector<double>& w, double spread,
                          double apart, int& row);

// The fit with the rows `out` weighted 0 and every other 1, as a robust fit
// (FitOutcome::robust; its covariance as FitRobust's), its scale the root
// mean square residual of the rows kept, never below leastScale. Failures as
// FitPlain.
ArithmeticFault FitWithout(const FitSystem& s, const std::vector<int>& out, double leastScale,
                           FitOutcome& fit, CovarianceTime when = CovarianceTime::WithFit);

// The elemental-set start of stage 1 alone (tests): the unknowns whose h-th
// smallest absolute residual is least, before the concentration steps.
// Returns false when no elemental set could be solved.
bool LeastMedianStart(const FitSystem& s, std::array<double, kMaxFitUnknowns>& z);

}  // namespace orvex
