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
    int problems = 0;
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
            ++problems;
        }
    }
    EXPECT_EQ(problems, 24);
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
