// What the files of the robust fit (robust_fit_*.cpp) share; not for
// callers, who use robust_fit.h. Where each stage lives:
//   robust_fit_plain.cpp       the normal equations, their Cholesky factor, FitPlain
//   robust_fit_start.cpp       stage 1: elemental sets, concentration steps
//   robust_fit_scale.cpp       stage 2: ResidualScale; the normal and chi-square quantiles
//   robust_fit_biweight.cpp    stage 3: FitRobust, the biweight at a fixed scale
//   robust_fit_covariance.cpp  the covariance of a robust fit (sandwich form)
//   robust_fit_subsets.cpp     FindWrongEquations, LargestUnseenError, FitWithout
#pragma once

#include <array>
#include <cstddef>
#include <type_traits>
#include <vector>

#include "navlib/arithmetic_fault.h"
#include "navlib/robust_fit.h"

namespace orvex::fit_internal {

using Unknowns = std::array<double, kMaxFitUnknowns>;

inline size_t At(int i, int j, int p) {
    return static_cast<size_t>(i * p + j);
}

// Calls f with the number of unknowns p (1..kMaxFitUnknowns) as a constant,
// so that the loops over the unknowns unroll.
template <typename F>
decltype(auto) WithUnknowns(int p, F&& f) {
    switch (p) {
        case 1:
            return f(std::integral_constant<int, 1>{});
        case 2:
            return f(std::integral_constant<int, 2>{});
        case 3:
            return f(std::integral_constant<int, 3>{});
        case 4:
            return f(std::integral_constant<int, 4>{});
        default:
            return f(std::integral_constant<int, kMaxFitUnknowns>{});
    }
}

template <int P>
double RowTimes(const double* row, const double* z) {
    double v = 0.0;
#pragma GCC unroll 8
    for (int j = 0; j < P; ++j) v += row[j] * z[j];
    return v;
}

// N = sum of w(i) row(i)^T row(i) and c = sum of w(i) b(i) row(i) over the
// rows listed (all when `rows` is null); w nullptr means 1. P unknowns, so
// that the loops over them unroll.
template <int P>
void NormalEquationsOf(const FitSystem& s, const double* w, const std::vector<int>* rows,
                       FitMatrix& N, Unknowns& c) {
    constexpr auto p = static_cast<std::size_t>(P);
    double n[p][p] = {}, v[p] = {};
    auto add = [&](int i) {
        const double wi = w ? w[i] : 1.0;
        if (wi == 0.0) return;
        const double* row = &s.a[static_cast<size_t>(i) * P];
        const double wb = wi * s.b[static_cast<size_t>(i)];
#pragma GCC unroll 8
        for (int j = 0; j < P; ++j) {
            const double wr = wi * row[j];
#pragma GCC unroll 8
            for (int k = j; k < P; ++k) n[j][k] += wr * row[k];
            v[j] += wb * row[j];
        }
    };
    if (rows)
        for (int i : *rows) add(i);
    else
        for (int i = 0; i < s.m; ++i) add(i);
    N.fill(0.0);
    c.fill(0.0);
    for (int j = 0; j < P; ++j) {
        c[static_cast<size_t>(j)] = v[j];
        for (int k = j; k < P; ++k) N[At(j, k, P)] = N[At(k, j, P)] = n[j][k];
    }
}

// M z - b for every row.
void Residuals(const FitSystem& s, const double* z, std::vector<double>& r);

// NormalEquationsOf for the system's own number of unknowns.
void NormalEquations(const FitSystem& s, const double* w, const std::vector<int>* rows,
                     FitMatrix& N, Unknowns& c);

// N = U^T U, U upper triangular. A pivot below kPivotShare of its diagonal
// element is 0 (DivisionByZero); a negative one InvalidArgument.
ArithmeticFault Cholesky(int p, const FitMatrix& N, FitMatrix& U);

// U^T U z = c.
void SolveFactored(int p, const FitMatrix& U, const Unknowns& c, Unknowns& z);

// (U^T U)^-1.
void InverseFactored(int p, const FitMatrix& U, FitMatrix& Q);

// Weighted least squares over the rows listed (all when nullptr); w nullptr
// means 1. U, when given, receives the Cholesky factor.
ArithmeticFault Solve(const FitSystem& s, const double* w, const std::vector<int>* rows,
                      Unknowns& z, FitMatrix* U = nullptr);

// Least squares on the h rows that fit best, while that lowers their sum
// of squares (the least-trimmed-squares concentration step).
void Concentrate(const FitSystem& s, Unknowns& z);

// The inverse of the standard normal distribution function, 0 < q < 1.
double NormalQuantile(double q);

// The quantile of chi-square on dof degrees of freedom at probability q
// (0 for dof <= 0).
double ChiSquareQuantile(double q, int dof);

// The root mean square of the residuals whose squares are r2 without the
// largest ones, a normal variable's scale (robust_fit_scale.cpp). Reorders r2.
double TrimmedScale(const FitSystem& s, std::vector<double>& r2, int out = 0);

// The covariance of a robust fit and its degrees of freedom
// (robust_fit_covariance.cpp); written only when it succeeds.
ArithmeticFault RobustCovariance(const FitSystem& s, const FitOutcome& out, FitMatrix& cov,
                                 int& dof);

}  // namespace orvex::fit_internal
