#include "navlib/least_squares.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

#include "navlib/arrays.h"
#include "navlib/hooks.h"
#include "navlib/robust_fit.h"

using namespace orvex;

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
