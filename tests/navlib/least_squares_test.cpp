#include "navlib/least_squares.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

#include "navlib/arrays.h"
#include "navlib/hooks.h"
#include "navlib/robust_fit.h"

using namespace orvex;

namespace {

// A straight-line fit y = c0 + c1 t over m points.
Matrix LineDesign(int m) {
    Matrix A(m, 2);
    for (int i = 1; i <= m; ++i) {
        A(i, 1) = 1.0;
        A(i, 2) = 0.5 * i - 2.0;
    }
    return A;
}

Matrix RandomDesign(int m, int n, std::mt19937& gen) {
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    Matrix A(m, n);
    for (int i = 1; i <= m; ++i)
        for (int j = 1; j <= n; ++j) A(i, j) = u(gen);
    return A;
}

}  // namespace

// The robust weights: a wrong threshold or a sign-sensitive formula would
// let a wrong sight keep its weight, or punish a sight for being low.
TEST(TukeyBiweight, ThresholdAndSymmetry) {
    EXPECT_DOUBLE_EQ(TukeyBiweight(0.0), 1.0);
    EXPECT_NEAR(TukeyBiweight(4.685), 0.0, 1e-15);
    EXPECT_EQ(TukeyBiweight(4.6851), 0.0);
    EXPECT_EQ(TukeyBiweight(-4.6851), 0.0);
    EXPECT_DOUBLE_EQ(TukeyBiweight(-2.0), TukeyBiweight(2.0));
    const double t = 2.0 / 4.685;
    EXPECT_DOUBLE_EQ(TukeyBiweight(2.0), (1 - t * t) * (1 - t * t));
}

// The normal-equation solve must meet the optimality condition A^T (A x - b)
// = 0 and its factor must rebuild A^T A; a wrong index in the forward or back
// substitution breaks one of the two.
TEST(SolveLeastSquaresCholesky, OptimalAndFactorRebuildsNormalMatrix) {
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (int n = 1; n <= 4; ++n) {
        const int m = 12;
        const Matrix A = RandomDesign(m, n, gen);
        Vector b(m);
        for (int i = 1; i <= m; ++i) b(i) = u(gen);
        Vector x(n);
        Matrix U(n, n);
        ASSERT_EQ(SolveLeastSquaresCholesky(A, b, x, 1, U), ArithmeticFault::None);
        Vector r(m);
        ComputeResiduals(A, b, x, r);
        for (int j = 1; j <= n; ++j) {
            double g = 0;
            for (int i = 1; i <= m; ++i) g += A(i, j) * r(i);
            EXPECT_NEAR(g, 0.0, 1e-12) << "n=" << n << " j=" << j;
        }
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j) {
                double utu = 0, ata = 0;
                for (int k = 1; k <= n; ++k) utu += U(k, i) * U(k, j);
                for (int k = 1; k <= m; ++k) ata += A(k, i) * A(k, j);
                EXPECT_NEAR(utu, ata, 1e-12);
                if (j < i) {
                    EXPECT_EQ(U(i, j), 0.0);
                }
            }
    }
}

// An exactly consistent system is solved exactly.
TEST(SolveLeastSquaresCholesky, ConsistentSystemExact) {
    std::mt19937 gen(11);
    const Matrix A = RandomDesign(6, 4, gen);
    const double truth[5] = {0, 0.3, -1.2, 2.5, 0.01};
    Vector b(6);
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 4; ++j) b(i) += A(i, j) * truth[j];
    Vector x(4);
    Matrix U(4, 4);
    ASSERT_EQ(SolveLeastSquaresCholesky(A, b, x, 0, U), ArithmeticFault::None);
    for (int j = 1; j <= 4; ++j) EXPECT_NEAR(x(j), truth[j], 1e-12);
}

// copyFactor 0 must leave the caller's U alone (the star fix keeps the factor
// of the weighted solve there).
TEST(SolveLeastSquaresCholesky, CopyFactorZeroLeavesFactor) {
    const Matrix A = LineDesign(5);
    Vector b(5);
    for (int i = 1; i <= 5; ++i) b(i) = i;
    Vector x(2);
    Matrix U(2, 2);
    U.Fill(7.0);
    ASSERT_EQ(SolveLeastSquaresCholesky(A, b, x, 0, U), ArithmeticFault::None);
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 2; ++j) EXPECT_EQ(U(i, j), 7.0);
}

// A rank-deficient design (two equal columns) has a zero pivot: the failure
// must be returned and x left as it was, never NaNs handed on.
TEST(SolveLeastSquaresCholesky, SingularNormalMatrixFailsWithoutWriting) {
    Matrix A(4, 2);
    for (int i = 1; i <= 4; ++i) A(i, 1) = A(i, 2) = i;
    Vector b(4);
    b.Fill(1.0);
    Vector x(2);
    x.Fill(-3.0);
    Matrix U(2, 2);
    const ArithmeticFault f = SolveLeastSquaresCholesky(A, b, x, 1, U);
    EXPECT_NE(f, ArithmeticFault::None);
    EXPECT_EQ(x(1), -3.0);
    EXPECT_EQ(x(2), -3.0);
    EXPECT_EQ(U(1, 1), 0.0);
}

// The robust fit of the star fix: its start fits the majority exactly
// (exact points are found whatever the outliers), and the reweighting gives
// wrong points no weight and the good ones the fit they make alone.
TEST(FitRobust, WrongPointsLoseTheirWeight) {
    std::mt19937 gen(11);
    std::normal_distribution<double> noise(0.0, 0.01);
    FitSystem s;
    s.Resize(10, 2);
    for (int i = 0; i < 10; ++i) {
        s.A(i, 0) = 1.0;
        s.A(i, 1) = 0.5 * i - 2.0;
        s.b[static_cast<size_t>(i)] = 2.0 - 0.5 * s.A(i, 1);
    }
    s.b[3] += 5.0;
    s.b[8] -= 3.0;
    std::array<double, kMaxFitUnknowns> z{};
    ASSERT_TRUE(LeastMedianStart(s, z));
    EXPECT_NEAR(z[0], 2.0, 1e-12);
    EXPECT_NEAR(z[1], -0.5, 1e-12);

    for (int i = 0; i < 10; ++i) s.b[static_cast<size_t>(i)] += noise(gen);
    FitOutcome out;
    ASSERT_EQ(FitRobust(s, nullptr, 0.0, 1e-9, out), ArithmeticFault::None);
    EXPECT_TRUE(out.robust);
    EXPECT_TRUE(out.settled);
    EXPECT_EQ(out.w[3], 0.0);
    EXPECT_EQ(out.w[8], 0.0);
    FitSystem good;
    good.Resize(8, 2);
    for (int i = 0, k = 0; i < 10; ++i)
        if (i != 3 && i != 8) {
            good.A(k, 0) = s.A(i, 0);
            good.A(k, 1) = s.A(i, 1);
            good.b[static_cast<size_t>(k++)] = s.b[static_cast<size_t>(i)];
        }
    FitOutcome plain;
    ASSERT_EQ(FitPlain(good, plain), ArithmeticFault::None);
    EXPECT_NEAR(out.z[0], plain.z[0], 0.005);
    EXPECT_NEAR(out.z[1], plain.z[1], 0.005);
    EXPECT_EQ(out.dof, 6);
    EXPECT_NEAR(out.cov[0], plain.cov[0], 0.5 * plain.cov[0]);
}

// A covariance worked out after the fit is the one worked out with it, and
// the plain unknowns alone are FitPlain's, to the bit.
TEST(FitRobust, CovarianceLaterIsTheCovarianceWithTheFit) {
    FitSystem s;
    s.Resize(12, 3);
    for (int i = 0; i < 12; ++i) {
        s.A(i, 0) = std::cos(0.5 * i);
        s.A(i, 1) = std::sin(0.5 * i);
        s.A(i, 2) = 1.0;
        s.b[static_cast<size_t>(i)] = 0.3 * s.A(i, 0) - 0.2 * s.A(i, 1) + 0.01 * std::sin(7.0 * i);
    }
    s.b[5] += 2.0;
    FitOutcome with, later;
    ASSERT_EQ(FitRobust(s, nullptr, 0.0, 1e-9, with), ArithmeticFault::None);
    ASSERT_EQ(FitRobust(s, nullptr, 0.0, 1e-9, later, 1e-5, CovarianceTime::Later),
              ArithmeticFault::None);
    EXPECT_EQ(later.dof, 0);
    EXPECT_EQ(later.cov[0], 0.0);
    ASSERT_EQ(AddRobustCovariance(s, later), ArithmeticFault::None);
    EXPECT_GT(with.dof, 0);
    EXPECT_EQ(later.dof, with.dof);
    EXPECT_EQ(later.cov, with.cov);
    EXPECT_EQ(later.z, with.z);

    FitOutcome plain;
    std::array<double, kMaxFitUnknowns> z{};
    ASSERT_EQ(FitPlain(s, plain), ArithmeticFault::None);
    ASSERT_EQ(SolvePlain(s, z), ArithmeticFault::None);
    EXPECT_EQ(z, plain.z);
    const FitMatrix before = plain.cov;
    EXPECT_EQ(AddRobustCovariance(s, plain), ArithmeticFault::None);  // plain: left alone
    EXPECT_EQ(plain.cov, before);
}
