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
// fixed, scaled by the mean square residual of the equations that count
// (weight above 0) on their degrees of freedom (their number less p), or,
// when some were set aside (weight 0), by the square of the trimmed scale
// of those that count when that is larger (the ones set aside were chosen
// as those that fit worst, so among good equations the others agree better
// than good ones do). With none set aside the mean square alone: raised to
// the trimmed scale there, the 50 % ellipse of clean fixes held 53 %.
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
