// Guards of the robust fit's constants (navlib/robust_fit.h): every
// elemental set is tried when there are few, the concentration steps carry
// the best of them to the majority, the covariance has its sandwich form,
// and the star fix's scale floor lets a small blunder among close sights go.
// Each test fails when its constant or part is changed or left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "navlib/constants.h"
#include "navlib/hooks.h"
#include "navlib/robust_fit.h"
#include "navlib/star_fix.h"
#include "synthetic_sights.h"

using namespace orvex;
using namespace orvex::testing;

namespace {

using Unknowns = std::array<double, kMaxFitUnknowns>;

// The h-th smallest absolute residual of z, h = (m + p + 1) / 2: what the
// least median of squares makes least.
double OrderedResidual(const FitSystem& s, const double* z) {
    std::vector<double> r;
    for (int i = 0; i < s.m; ++i) {
        double v = -s.b[static_cast<size_t>(i)];
        for (int j = 0; j < s.p; ++j) v += s.A(i, j) * z[j];
        r.push_back(std::fabs(v));
    }
    const size_t h = static_cast<size_t>((s.m + s.p + 1) / 2);
    std::nth_element(r.begin(), r.begin() + static_cast<std::ptrdiff_t>(h - 1), r.end());
    return r[h - 1];
}

// The exact solution through the p rows listed (Gauss-Jordan, p <= 3).
bool ThroughRows(const FitSystem& s, const std::vector<int>& rows, Unknowns& z) {
    const int p = s.p;
    double M[3][4];
    for (int i = 0; i < p; ++i) {
        for (int j = 0; j < p; ++j) M[i][j] = s.A(rows[static_cast<size_t>(i)], j);
        M[i][p] = s.b[static_cast<size_t>(rows[static_cast<size_t>(i)])];
    }
    for (int k = 0; k < p; ++k) {
        int piv = k;
        for (int i = k + 1; i < p; ++i)
            if (std::fabs(M[i][k]) > std::fabs(M[piv][k])) piv = i;
        if (std::fabs(M[piv][k]) < 1e-9) return false;
        std::swap(M[k], M[piv]);
        for (int i = 0; i < p; ++i)
            if (i != k) {
                const double f = M[i][k] / M[k][k];
                for (int j = k; j <= p; ++j) M[i][j] -= f * M[k][j];
            }
    }
    for (int i = 0; i < p; ++i) z[static_cast<size_t>(i)] = M[i][p] / M[i][i];
    return true;
}

// The least h-th residual over every set of p rows, by brute force.
double BestOverAllSets(const FitSystem& s) {
    double best = HUGE_VAL;
    std::vector<int> rows(static_cast<size_t>(s.p));
    auto visit = [&](auto& self, int from, int k) -> void {
        if (k == s.p) {
            Unknowns z{};
            if (ThroughRows(s, rows, z)) best = std::min(best, OrderedResidual(s, z.data()));
            return;
        }
        for (int i = from; i < s.m; ++i) {
            rows[static_cast<size_t>(k)] = i;
            self(self, i + 1, k + 1);
        }
    };
    visit(visit, 0, 0);
    return best;
}

// A straight line b = z0 + z1 x over the points given.
FitSystem Line(const std::vector<double>& x, const std::vector<double>& b) {
    FitSystem s;
    s.Resize(static_cast<int>(x.size()), 2);
    for (int i = 0; i < s.m; ++i) {
        s.A(i, 0) = 1.0;
        s.A(i, 1) = x[static_cast<size_t>(i)];
        s.b[static_cast<size_t>(i)] = b[static_cast<size_t>(i)];
    }
    return s;
}

}  // namespace

// With at most 40 elemental sets the start is the least median of squares
// over all of them: a sample of 30 (with repeats) misses the best set in
// about half of these problems, and a fix of a few sights then starts from
// a worse place than it could. Sets of 40 (p = 1), 36 and 35, a third of
// each problem wrong by up to 3.
TEST(RobustFitGuard, FewElementalSetsAreAllTried) {
    std::mt19937 gen(40);
    std::normal_distribution<double> noise(0.0, 0.1);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (const auto& [m, p] : {std::pair{40, 1}, std::pair{9, 2}, std::pair{7, 3}}) {
        for (int trial = 0; trial < 8; ++trial) {
            FitSystem s;
            s.Resize(m, p);
            for (int i = 0; i < m; ++i) {
                s.A(i, 0) = 1.0;
                for (int j = 1; j < p; ++j) s.A(i, j) = u(gen);
                s.b[static_cast<size_t>(i)] = noise(gen) + (i % 3 == 1 ? 3.0 * u(gen) : 0.0);
            }
            Unknowns z{};
            ASSERT_TRUE(LeastMedianStart(s, z));
            const double best = BestOverAllSets(s);
            EXPECT_LE(OrderedResidual(s, z.data()), best * (1.0 + 1e-9) + 1e-12)
                << "m " << m << " p " << p << " trial " << trial;
        }
    }
}

// A wrong point far out along the line (a lever) among four or five good
// ones: the best elemental set fits the good points only roughly, and from
// there the biweight would follow the lever and keep it. The concentration
// steps (least squares on the half that fits best) bring the start to the
// good points, and the wrong one is weighted out. Expected: the fit of the
// good points alone, the lever at a weight below 1 %.
TEST(RobustFitGuard, ConcentrationStepsBringTheStartToTheMajority) {
    const std::vector<std::pair<std::vector<double>, std::vector<double>>> cases = {
        {{-1.6, 1.6, 0.7, 0.3, 1.0}, {-2.7, 0.0, -0.1, 0.4, 0.1}},
        {{1.7, -0.1, -1.1, -1.0, -1.6}, {1.7, 0.0, -0.2, -0.1, 0.0}},
        {{-1.6, 0.1, 1.3, 1.2, 0.2, 1.0}, {-1.7, 0.1, -0.2, -0.3, -0.3, -0.2}},
    };
    for (const auto& [x, b] : cases) {
        const FitSystem s = Line(x, b);
        FitOutcome fit;
        ASSERT_EQ(FitRobust(s, nullptr, 0.0, 1e-6, fit), ArithmeticFault::None);
        ASSERT_TRUE(fit.robust);
        EXPECT_LT(fit.w[0], 0.01) << "lever at " << x[0];
        for (int i = 1; i < s.m; ++i) EXPECT_GT(fit.w[static_cast<size_t>(i)], 0.9);
        // The good points' line by the closed form of simple regression
        // (their weights near 1 move it by less than 0.05).
        const double n = s.m - 1.0;
        double sx = 0, sy = 0, sxx = 0, sxy = 0;
        for (size_t i = 1; i < x.size(); ++i) {
            sx += x[i];
            sy += b[i];
            sxx += x[i] * x[i];
            sxy += x[i] * b[i];
        }
        const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
        EXPECT_NEAR(fit.z[1], slope, 0.05);
        EXPECT_NEAR(fit.z[0], (sy - slope * sx) / n, 0.05);
    }
}

// With weights between 0 and 1 the fit z = (M^T W M)^-1 M^T W b is linear
// in b, J b; with independent errors of variance s^2 its covariance is
// s^2 J J^T. Worked out here through J itself (the 2 x 2 inverse in closed
// form), it must be the fit's to rounding: the plain form s^2 (M^T W M)^-1
// overstates it by 4 % here, and the ellipse with it. A point 2.5 scales
// off takes weight 0.5, the others between 0.9 and 1.
TEST(RobustFitGuard, CovarianceIsThatOfTheWeightedSolve) {
    const FitSystem s = Line({-2.0, -1.4, -0.8, -0.1, 0.5, 1.1, 1.7, 2.3},
                             {0.3, -0.2, 0.1, 2.5, -0.3, 0.2, -0.1, 0.25});
    FitOutcome fit;
    const double start[2] = {0.0, 0.0};
    ASSERT_EQ(FitRobust(s, start, 1.0, 1e-6, fit), ArithmeticFault::None);
    ASSERT_TRUE(fit.robust);
    EXPECT_GT(fit.w[3], 0.3);
    EXPECT_LT(fit.w[3], 0.7);
    double n00 = 0, n01 = 0, n11 = 0, sum = 0;
    for (int i = 0; i < s.m; ++i) {
        const double w = fit.w[static_cast<size_t>(i)], x = s.A(i, 1);
        n00 += w, n01 += w * x, n11 += w * x * x;
        sum += fit.r[static_cast<size_t>(i)] * fit.r[static_cast<size_t>(i)];
    }
    const double det = n00 * n11 - n01 * n01, s2 = sum / (s.m - 2);
    double c[2][2] = {}, plain00 = s2 * n11 / det;
    for (int i = 0; i < s.m; ++i) {
        const double w = fit.w[static_cast<size_t>(i)], x = s.A(i, 1);
        const double j0 = (n11 - n01 * x) * w / det, j1 = (n00 * x - n01) * w / det;
        c[0][0] += s2 * j0 * j0, c[0][1] += s2 * j0 * j1, c[1][1] += s2 * j1 * j1;
    }
    EXPECT_EQ(fit.dof, s.m - 2);
    EXPECT_NEAR(fit.cov[0], c[0][0], 1e-12 * c[0][0]);
    EXPECT_NEAR(fit.cov[1], c[0][1], 1e-12 * std::fabs(c[0][1]) + 1e-15);
    EXPECT_NEAR(fit.cov[3], c[1][1], 1e-12 * c[1][1]);
    EXPECT_GT(plain00 / c[0][0], 1.03);
}

// The robust scale never falls below 0.1' (a sextant's reading), but no
// higher: among 14 exact sights (seven stars twice, from ERFA) one
// read 1.5' high is 15 such scales off and weighted 0, and the fix stays
// on the truth. A floor of 0.35' or more keeps it (at 10', weight 0.98) and
// moves the fix by a fifth of a mile.
TEST(RobustFitGuard, ScaleFloorLetsASmallBlunderGo) {
    const EarthModel E = Wgs84();
    const Track truth{41.5, -31.8, kDay + 22 * kHour, 60.0, 12.0};
    // Seven stars round the horizon, each taken twice.
    std::vector<double> times;
    for (int k = 0; k < 7; ++k) times.push_back(kDay + 21.8 * kHour + k * 2.5 * kMinute);
    std::vector<PlannedSight> plan = SpreadStars(truth, times, E);
    for (int k = 0; k < 7; ++k)
        plan.push_back({plan[static_cast<size_t>(k)].time + 17.5 * kMinute,
                        plan[static_cast<size_t>(k)].body});
    for (const PlannedSight& q : plan) ASSERT_FALSE(q.body.empty());
    plan[5].biasDeg = 1.5 / 60.0;
    const Conditions cond;
    StarFixInputs in = MakeInputs(truth, truth.t0 - 1.5 * kHour, truth.t0, 15.0, -20.0,
                                  truth.course, truth.speed, cond, E);
    in.Ephemeris = ErfaEphemeris();
    ObservationSet obs = MakeSights(truth, plan, cond, E);
    RecordingReporter rec;
    FixResult fix;
    ASSERT_EQ(ComputeStarFix(in, obs, fix, E), StarFixStatus::Solved);
    EXPECT_EQ(obs.ObsWeight(6), 0.0);
    for (int i = 1; i <= 14; ++i) {
        if (i == 6) continue;
        EXPECT_GT(obs.ObsWeight(i), 0.99) << i;
    }
    EXPECT_NEAR(fix.MppLat, truth.lat, 0.01 / 60.0);
    EXPECT_NEAR(fix.MppLong * std::cos(truth.lat * kDegToRad),
                truth.lon * std::cos(truth.lat * kDegToRad), 0.01 / 60.0);
}

namespace {

// m equations in p unknowns: a column of ones and the others uniform in
// [-1, 1], the right-hand sides normal errors of standard deviation 1
// about a true z of 0.
FitSystem CleanSystem(int m, int p, std::mt19937& gen) {
    FitSystem s;
    s.Resize(m, p);
    for (int i = 0; i < m; ++i) {
        s.A(i, 0) = 1.0;
        for (int j = 1; j < p; ++j) s.A(i, j) = 2.0 * (gen() / 4294967296.0) - 1.0;
        s.b[static_cast<size_t>(i)] = Gauss(gen);
    }
    return s;
}

}  // namespace

// Good equations fail the test of agreement once in a thousand sets: of
// 20,000 clean sets of 4 to 9 equations in 2 unknowns, their spread the one
// given, about 20 are judged to disagree (at a level of 0.99, 200: a
// twilight's honest sights reported as disagreeing one time in a hundred).
TEST(RobustFitGuard, CleanSetsDisagreeOnceInAThousand) {
    std::mt19937 gen(999);
    int disagree = 0;
    for (int t = 0; t < 20000; ++t) {
        const FitSystem s = CleanSystem(4 + t % 6, 2, gen);
        Unknowns z{};
        disagree += PlainFitAgrees(s, 1.0, z) ? 0 : 1;
    }
    EXPECT_GE(disagree, 8);
    EXPECT_LE(disagree, 40);
}

// A row is singled out only when it lies at least 4 spreads off the fit of
// the rest (its leverage counted): three readings of one quantity, two of
// them 0 and the third 4.75 spreads off, disagree (their sum of squares,
// 15.0, is above the 0.999 quantile of chi-square on 2, 13.8), yet the
// third stands only 3.9 spreads off the mean of the others, sqrt(1 + 1/2)
// spreads counted: the set disagrees with none named. At 5.2 it is named.
TEST(RobustFitGuard, RowNamedOnlyFourSpreadsApart) {
    FitSystem s;
    s.Resize(3, 1);
    for (int i = 0; i < 3; ++i) s.A(i, 0) = 1.0;
    s.b[2] = 4.75;
    EXPECT_EQ(FindWrongEquations(s, 1.0, 0.1).verdict, SubsetVerdict::Disagree);
    s.b[2] = 5.2;
    const SubsetOutcome found = FindWrongEquations(s, 1.0, 0.1);
    EXPECT_EQ(found.verdict, SubsetVerdict::Found);
    EXPECT_EQ(found.out, std::vector<int>{2});
}

// Beyond 40 elemental sets 30 are drawn: with four wrong equations among 20
// in 5 unknowns a set is clean with probability 0.28, and 30 draws all miss
// with probability 5e-5 (10 draws: 0.04). Over 200 placements of the wrong
// ones the start lies on the good rows every time: its median residual
// within 50 of their spread, the wrong ones 10,000 off.
TEST(RobustFitGuard, SampledSetsFindACleanOne) {
    std::mt19937 gen(30);
    int carried = 0;
    for (int t = 0; t < 200; ++t) {
        FitSystem s = CleanSystem(20, 5, gen);
        std::vector<int> rows(20);
        for (int i = 0; i < 20; ++i) rows[static_cast<size_t>(i)] = i;
        std::shuffle(rows.begin(), rows.end(), gen);
        for (int k = 0; k < 4; ++k) s.b[static_cast<size_t>(rows[static_cast<size_t>(k)])] += 1e4;
        Unknowns z{};
        ASSERT_TRUE(LeastMedianStart(s, z));
        carried += OrderedResidual(s, z.data()) > 50.0 ? 1 : 0;
    }
    EXPECT_EQ(carried, 0);
}

// 1.4826 times the median absolute residual estimates the standard
// deviation of normal errors, (1 + 5 / (m - p)) correcting it for the few
// residuals of an elemental start: the scale FitRobust measures at its own
// start over clean sets of 8 to 20 equations in 2 unknowns does not
// understate their spread (1.12 on average; the bare median, 0.97). In a
// large set the trimmed root mean square carries the scale either way.
TEST(RobustFitGuard, StartScaleOfSmallSetsDoesNotUnderstate) {
    std::mt19937 gen(14826);
    double sum = 0.0;
    int n = 0;
    for (int m : {8, 10, 12, 15, 20})
        for (int t = 0; t < 80; ++t, ++n) {
            const FitSystem s = CleanSystem(m, 2, gen);
            FitOutcome fit;
            ASSERT_EQ(FitRobust(s, nullptr, 0.0, 1e-9, fit), ArithmeticFault::None);
            sum += fit.scale;
        }
    EXPECT_GT(sum / n, 1.04);
    EXPECT_LT(sum / n, 1.25);
}

// A Cholesky pivot is 0 only below 1e-13 of its diagonal element: normal
// equations that keep their digits are solved, those with none left are
// refused. A line through eight points 0.01 apart 100 units out (pivot
// share 5e-8) is found to 1e-6 in slope; a column that is 0.1 times the other
// (rounding leaves a pivot share near 1e-17) gives DivisionByZero.
TEST(RobustFitGuard, PivotShareRefusesOnlyColumnsWithNoDigitLeft) {
    std::vector<double> x, b, noise;
    for (int i = 0; i < 8; ++i) {
        x.push_back(100.0 + 0.01 * i);
        b.push_back(2.0 + 3.0 * x.back());
    }
    FitOutcome fit;
    ASSERT_EQ(FitPlain(Line(x, b), fit), ArithmeticFault::None);
    EXPECT_NEAR(fit.z[0], 2.0, 1e-4);
    EXPECT_NEAR(fit.z[1], 3.0, 1e-6);
    std::mt19937 gen(13);
    FitSystem s;
    s.Resize(8, 2);
    for (int i = 0; i < 8; ++i) {
        s.A(i, 0) = Gauss(gen);
        s.A(i, 1) = 0.1 * s.A(i, 0);
        s.b[static_cast<size_t>(i)] = Gauss(gen);
    }
    EXPECT_EQ(FitPlain(s, fit), ArithmeticFault::DivisionByZero);
}

// The weights have settled when none moves by 1e-5 in a pass: the
// unknowns are then those of the settled biweight to 3e-4 of their
// standard deviation (worst of 200 sets of twelve with a 3-sigma outlier:
// 4e-5; a tolerance of 1e-4 leaves 1.2e-3).
TEST(RobustFitGuard, SettledWeightsGiveTheSettledFit) {
    std::mt19937 gen(105);
    double worst = 0.0;
    for (int t = 0; t < 200; ++t) {
        FitSystem s = CleanSystem(12, 3, gen);
        s.b[3] += 3.0;
        FitOutcome fit, settled;
        ASSERT_EQ(FitRobust(s, nullptr, 0.0, 1e-9, fit), ArithmeticFault::None);
        ASSERT_EQ(FitRobust(s, fit.z.data(), fit.scale, 1e-9, settled, 1e-15),
                  ArithmeticFault::None);
        for (size_t j = 0; j < 3; ++j)
            worst = std::max(
                worst, std::fabs(fit.z[j] - settled.z[j]) / std::sqrt(settled.cov[j * 3 + j]));
    }
    EXPECT_LT(worst, 3e-4);
}

namespace {

// Stars at about the bearings given, seen from the track at the times given
// (altitudes 20 to 70 degrees), each with its error in minutes of arc.
std::vector<PlannedSight> StarsAt(const Track& truth, const std::vector<double>& times,
                                  const std::vector<double>& bearings,
                                  const std::vector<double>& errMin, const EarthModel& E) {
    std::vector<PlannedSight> plan;
    for (size_t k = 0; k < times.size(); ++k) {
        double la, lo, bestDiff = 1e9;
        truth.At(times[k], E, la, lo);
        std::string best;
        for (const CatalogueStar& c : TestCatalogue()) {
            bool taken = false;
            for (const PlannedSight& q : plan) taken = taken || q.body == c.name;
            double gha = 0, dec = 0, dist = 0, alt, az;
            ErfaStarPlace(c.name, times[k], gha, dec, dist);
            ErfaAltAz(la, lo, gha, dec, alt, az);
            const double diff = std::fabs(std::remainder(az - bearings[k], 360.0));
            if (!taken && alt > 20.0 && alt < 70.0 && diff < bestDiff)
                bestDiff = diff, best = c.name;
        }
        plan.push_back({times[k], best, errMin[k] / 60.0});
    }
    return plan;
}

struct SmallFix {
    std::vector<double> weights;
    std::vector<std::string> titles, texts;
};

SmallFix RunSmallFix(const std::vector<double>& bearings, const std::vector<double>& errMin) {
    const EarthModel E = Wgs84();
    const Track truth{41.5, -31.8, kDay + 22 * kHour, 60.0, 12.0};
    std::vector<double> times;
    for (size_t k = 0; k < bearings.size(); ++k) times.push_back(truth.t0 - (8.0 - k) * kMinute);
    const Conditions cond;
    StarFixInputs in = MakeInputs(truth, truth.t0 - 1.5 * kHour, truth.t0, 15.0, -20.0,
                                  truth.course, truth.speed, cond, E);
    in.Ephemeris = ErfaEphemeris();
    ObservationSet obs = MakeSights(truth, StarsAt(truth, times, bearings, errMin, E), cond, E);
    RecordingReporter rec;
    FixResult fix;
    SmallFix out;
    if (ComputeStarFix(in, obs, fix, E) != StarFixStatus::Solved) return out;
    for (int i = 1; i <= obs.ObsCount; ++i) out.weights.push_back(obs.ObsWeight(i));
    for (const auto& m : rec.messages) {
        out.titles.push_back(m.title);
        out.texts.push_back(m.text);
    }
    return out;
}

}  // namespace

// The biweight needs four sights to spare (a common error counted): six
// honest sights of 0.3' have three, the residuals cannot tell a wrong sight
// from the spread of good ones, and the fit is plain, every weight 1. With
// seven the biweight weighs them, each a little below 1.
TEST(RobustFitGuard, BiweightOnlyFromFourSpare) {
    const std::vector<double> err = {0.3, -0.25, 0.35, -0.3, 0.2, -0.35, 0.3};
    const SmallFix six = RunSmallFix({10, 70, 130, 190, 250, 310}, err);
    ASSERT_EQ(six.weights.size(), 6u);
    for (double w : six.weights) EXPECT_EQ(w, 1.0);
    const SmallFix seven = RunSmallFix({10, 60, 110, 160, 210, 260, 310}, err);
    ASSERT_EQ(seven.weights.size(), 7u);
    for (double w : seven.weights) {
        EXPECT_GT(w, 0.9);
        EXPECT_LT(w, 1.0);
    }
}

// A weakly checked sight is named only when it lies 4' or more off the fit
// of the others. Kochab alone in the north, four stars from east to south
// (its leverage 0.98 with the common error column of five sights): an error
// of up to 24' in it would pass the test of agreement, yet with the others
// exact an error of 3' is not named and one of 6' is.
TEST(RobustFitGuard, WeakCheckNamedOnlyFourMinutesOff) {
    const std::vector<double> bearings = {80, 100, 120, 140, 0};
    const SmallFix agrees = RunSmallFix(bearings, {0.0, 0.0, 0.0, 0.0, 3.0});
    ASSERT_EQ(agrees.weights.size(), 5u);
    EXPECT_TRUE(agrees.titles.empty());
    const SmallFix apart = RunSmallFix(bearings, {0.0, 0.0, 0.0, 0.0, 6.0});
    ASSERT_EQ(apart.titles, std::vector<std::string>{"Position with a weak check"});
    EXPECT_NE(apart.texts[0].find("of KOCHAB at"), std::string::npos) << apart.texts[0];
    EXPECT_EQ(apart.weights, std::vector<double>(5, 1.0));
}
