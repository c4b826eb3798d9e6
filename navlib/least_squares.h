// Plain least-squares solution of an overdetermined linear system A x ~ b
// through the normal equations and their Cholesky factor: one equation per
// sight, one column per unknown. The robust solution (Tukey's biweight,
// iteratively reweighted) that the star fix uses is in robust_fit.h.
//
// Arrays are indexed from 1 (navlib/arrays.h); sizes come from the upper
// bounds: m = rows of A (equations), n = columns of A (unknowns). b and r
// have m elements, x has n, the triangular factor U is n x n with zeros
// below its diagonal and N = A^T A = U^T U.
//
// Arithmetic failures are not reported here: the routines return the kind of
// failure and leave their outputs as they were, and the caller (the star-fix
// solver) reports it.
#pragma once

#include <cmath>

#include "navlib/arithmetic_fault.h"
#include "navlib/arrays.h"

namespace orvex {

// Plain least squares through the normal equations.
//   A           m x n design matrix, read
//   b           m right-hand sides, read
//   x           out: the n unknowns (elements 1..n; x must already hold n)
//   copyFactor  when not 0 the upper triangular factor U is copied into U
//               (n x n, sized by the caller); when 0 U is not touched
// Returns ArithmeticFault::None on success. A negative pivot of the Cholesky
// factorisation gives InvalidArgument, a zero one DivisionByZero, any other
// non-finite number Overflow; x and U are then unchanged.
ArithmeticFault SolveLeastSquaresCholesky(const Matrix& A, const Vector& b, Vector& x,
                                          int copyFactor, Matrix& U);

// r(i) = sum over j = 1..n of A(i, j) x(j) - b(i), i = 1..m (model minus
// observation). r must already hold m elements.
void ComputeResiduals(const Matrix& A, const Vector& b, const Vector& x, Vector& r);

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
