/*
 * Solves an overdetermined system A x = b by least squares through the normal equations A^T A x =
 * A^T b, factored by Cholesky as U^T U, and gives the residuals A x - b. Indices run from 1 to the
 * upper bounds of A. The solve writes x and, when copyFactor is nonzero, U only after every check
 * has passed, so on a fault both are left untouched.
 */
#include "navlib/least_squares.h"

#include <cmath>

#include "navlib/matrix_lib.h"

namespace orvex {

namespace {

bool AllFinite(const Vector& v) {
    for (int i = v.lbound(); i <= v.ubound(); ++i)
        if (!std::isfinite(v(i))) return false;
    return true;
}

bool AllFinite(const Matrix& m) {
    for (int i = m.lbound1(); i <= m.ubound1(); ++i)
        for (int j = m.lbound2(); j <= m.ubound2(); ++j)
            if (!std::isfinite(m(i, j))) return false;
    return true;
}

// The kind of failure of a square root about to be taken.
ArithmeticFault PivotFault(double d) {
    if (std::isnan(d)) return ArithmeticFault::Overflow;
    if (d < 0.0) return ArithmeticFault::InvalidArgument;
    if (d == 0.0) return ArithmeticFault::DivisionByZero;
    return ArithmeticFault::None;
}

}  // namespace

// r(i) = sum over j of A(i, j) x(j), minus b(i); r must hold m entries.
void ComputeResiduals(const Matrix& A, const Vector& b, const Vector& x, Vector& r) {
    const int m = A.ubound1();
    const int n = A.ubound2();
    for (int i = 1; i <= m; ++i) {
        double s = 0.0;
        for (int j = 1; j <= n; ++j) s += A(i, j) * x(j);
        r(i) = s - b(i);
    }
}

ArithmeticFault SolveLeastSquaresCholesky(const Matrix& A, const Vector& b, Vector& x,
                                          int copyFactor, Matrix& U) {
    const int m = A.ubound1();
    const int n = A.ubound2();

    // Normal equations N = A^T A.
    Matrix At(n, m);
    MatTranspose(A, At);
    Matrix N(n, n);
    MatMultiply(At, A, N, 0);

    // Cholesky factor, row by row: N = U^T U.
    Matrix Uw(n, n);
    for (int i = 1; i <= n; ++i) {
        double d = N(i, i);
        for (int k = 1; k <= i - 1; ++k) d -= Uw(k, i) * Uw(k, i);
        // Dependent columns of A make a pivot zero or negative. For example, two equal columns
        // give d = 0 at the second one.
        if (const ArithmeticFault f = PivotFault(d); f != ArithmeticFault::None) return f;
        Uw(i, i) = std::sqrt(d);
        for (int j = i + 1; j <= n; ++j) {
            double s = N(i, j);
            for (int k = 1; k <= i - 1; ++k) s -= Uw(k, i) * Uw(k, j);
            Uw(i, j) = s / Uw(i, i);
        }
    }
    // Catches overflow in the off-diagonal divisions, which PivotFault does not see.
    if (!AllFinite(Uw)) return ArithmeticFault::Overflow;

    // c = A^T b.
    Vector c(n);
    for (int i = 1; i <= n; ++i) {
        double s = 0.0;
        for (int k = 1; k <= m; ++k) s += A(k, i) * b(k);
        c(i) = s;
    }

    // Forward substitution U^T y = c, then back substitution U x = y.
    Vector y(n);
    for (int i = 1; i <= n; ++i) {
        double s = c(i);
        for (int k = 1; k <= i - 1; ++k) s -= Uw(k, i) * y(k);
        y(i) = s / Uw(i, i);
    }
    Vector xw(n);
    for (int i = n; i >= 1; --i) {
        double s = y(i);
        for (int k = i + 1; k <= n; ++k) s -= Uw(i, k) * xw(k);
        xw(i) = s / Uw(i, i);
    }
    if (!AllFinite(xw)) return ArithmeticFault::Overflow;

    for (int i = 1; i <= n; ++i) x(i) = xw(i);
    if (copyFactor != 0) MatCopy(Uw, U, 0);
    return ArithmeticFault::None;
}

}  // namespace orvex
