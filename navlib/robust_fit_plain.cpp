// The normal equations of the rows with their weights, their Cholesky
// factor, and the plain least-squares fit from it.
#include <cmath>
#include <vector>

#include "navlib/robust_fit.h"
#include "navlib/robust_fit_work.h"

namespace orvex {

using namespace fit_internal;

namespace {

// A Cholesky pivot below this share of its diagonal element is 0: the
// columns depend on one another.
constexpr double kPivotShare = 1e-13;

}  // namespace

namespace fit_internal {

// Each residual is the row times z minus its b, fitted less observed; the rows lie one after
// another, p values each.
void Residuals(const FitSystem& s, const double* z, std::vector<double>& r) {
    r.resize(static_cast<size_t>(s.m));
    WithUnknowns(s.p, [&](auto P) {
        const double* row = s.a.data();
        for (int i = 0; i < s.m; ++i, row += P)
            r[static_cast<size_t>(i)] = RowTimes<P>(row, z) - s.b[static_cast<size_t>(i)];
    });
}

// Solve passes rows to restrict the sums to the rows listed; FitPlain passes null weights and
// reports every weight as 1.
void NormalEquations(const FitSystem& s, const double* w, const std::vector<int>* rows,
                     FitMatrix& N, Unknowns& c) {
    WithUnknowns(s.p, [&](auto P) { NormalEquationsOf<P>(s, w, rows, N, c); });
}

// N = U^T U, U upper triangular.
ArithmeticFault Cholesky(int p, const FitMatrix& N, FitMatrix& U) {
    U.fill(0.0);
    for (int i = 0; i < p; ++i) {
        // d is the pivot: the diagonal less the squares already placed above it in column i.
        double d = N[At(i, i, p)];
        for (int k = 0; k < i; ++k) d -= U[At(k, i, p)] * U[At(k, i, p)];
        if (std::isnan(d)) return ArithmeticFault::Overflow;
        if (d < 0.0) return ArithmeticFault::InvalidArgument;
        // Example: N = [[1,1],[1,1]] gives U00 = 1 and U01 = 1, then d = 1 - 1 = 0, so
        // DivisionByZero: the second column repeats the first.
        if (d <= kPivotShare * N[At(i, i, p)] || d == 0.0) return ArithmeticFault::DivisionByZero;
        const double u = std::sqrt(d);
        U[At(i, i, p)] = u;
        for (int j = i + 1; j < p; ++j) {
            double v = N[At(i, j, p)];
            for (int k = 0; k < i; ++k) v -= U[At(k, i, p)] * U[At(k, j, p)];
            U[At(i, j, p)] = v / u;
        }
    }
    // A tiny but accepted pivot can still overflow the entries to its right, hence the final scan.
    for (double v : U)
        if (!std::isfinite(v)) return ArithmeticFault::Overflow;
    return ArithmeticFault::None;
}

// U^T U z = c.
void SolveFactored(int p, const FitMatrix& U, const Unknowns& c, Unknowns& z) {
    Unknowns y{};
    // Forward substitution solves U^T y = c; the loop below then solves U z = y from the last
    // unknown up, each step using the z values already set after it.
    for (int i = 0; i < p; ++i) {
        double v = c[static_cast<size_t>(i)];
        for (int k = 0; k < i; ++k) v -= U[At(k, i, p)] * y[static_cast<size_t>(k)];
        y[static_cast<size_t>(i)] = v / U[At(i, i, p)];
    }
    for (int i = p - 1; i >= 0; --i) {
        double v = y[static_cast<size_t>(i)];
        for (int k = i + 1; k < p; ++k) v -= U[At(i, k, p)] * z[static_cast<size_t>(k)];
        z[static_cast<size_t>(i)] = v / U[At(i, i, p)];
    }
}

// (U^T U)^-1.
void InverseFactored(int p, const FitMatrix& U, FitMatrix& Q) {
    FitMatrix V{};  // U^-1, upper triangular
    // V is built column by column, its diagonal first and then upward; a successful Cholesky
    // guarantees the diagonals divided by are nonzero.
    for (int j = 0; j < p; ++j) {
        V[At(j, j, p)] = 1.0 / U[At(j, j, p)];
        for (int i = j - 1; i >= 0; --i) {
            double v = 0.0;
            for (int k = i + 1; k <= j; ++k) v += U[At(i, k, p)] * V[At(k, j, p)];
            V[At(i, j, p)] = -v / U[At(i, i, p)];
        }
    }
    Q.fill(0.0);
    for (int i = 0; i < p; ++i)
        for (int j = i; j < p; ++j) {
            double v = 0.0;
            // Q = V V^T; V is zero left of its diagonal, so k starts at j, and each entry is
            // mirrored.
            for (int k = j; k < p; ++k) v += V[At(i, k, p)] * V[At(j, k, p)];
            Q[At(i, j, p)] = Q[At(j, i, p)] = v;
        }
}

// Weighted least squares over the rows listed (all when nullptr).
ArithmeticFault Solve(const FitSystem& s, const double* w, const std::vector<int>* rows,
                      Unknowns& z, FitMatrix* U) {
    FitMatrix N{}, Uw{};
    Unknowns c{};
    NormalEquations(s, w, rows, N, c);
    if (const ArithmeticFault f = Cholesky(s.p, N, Uw); f != ArithmeticFault::None) return f;
    Unknowns x{};
    SolveFactored(s.p, Uw, c, x);
    // z and U are written only once the solution is finite, so on any fault the caller's values
    // stand.
    for (int j = 0; j < s.p; ++j)
        if (!std::isfinite(x[static_cast<size_t>(j)])) return ArithmeticFault::Overflow;
    z = x;
    if (U) *U = Uw;
    return ArithmeticFault::None;
}

}  // namespace fit_internal

ArithmeticFault SolvePlain(const FitSystem& s, Unknowns& z) {
    if (s.p < 1 || s.p > kMaxFitUnknowns) return ArithmeticFault::InvalidArgument;
    return Solve(s, nullptr, nullptr, z);
}

ArithmeticFault FitPlain(const FitSystem& s, FitOutcome& out) {
    if (s.p < 1 || s.p > kMaxFitUnknowns) return ArithmeticFault::InvalidArgument;
    Unknowns z{};
    FitMatrix U{};
    if (const ArithmeticFault f = Solve(s, nullptr, nullptr, z, &U); f != ArithmeticFault::None)
        return f;
    // out is cleared only after the solve succeeds.
    out = FitOutcome{};
    out.z = z;
    Residuals(s, z.data(), out.r);
    out.w.assign(static_cast<size_t>(s.m), 1.0);
    out.dof = s.m - s.p;
    // With no spare equations, scale and cov keep their cleared values. Example: m = 5, p = 2 and
    // squared residuals summing to 0.6 give s2 = 0.2, a scale of about 0.447, and cov equal to 0.2
    // times the inverse of the normal matrix.
    if (out.dof > 0) {
        double sum = 0.0;
        for (double v : out.r) sum += v * v;
        const double s2 = sum / out.dof;
        out.scale = std::sqrt(s2);
        FitMatrix Q{};
        InverseFactored(s.p, U, Q);
        for (int k = 0; k < s.p * s.p; ++k)
            out.cov[static_cast<size_t>(k)] = s2 * Q[static_cast<size_t>(k)];
    }
    return ArithmeticFault::None;
}

}  // namespace orvex
