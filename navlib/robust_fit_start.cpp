// Stage 1 of the robust fit: the least median of squares over elemental
// sets, then the concentration steps.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

#include "navlib/robust_fit.h"
#include "navlib/robust_fit_work.h"

namespace orvex {

using namespace fit_internal;

namespace {

// Elemental sets: all of them when there are at most kMaxElementalSets, else
// kSampledSets drawn (with 20 % wrong sights a set of five is free of them
// with probability 0.33: 30 draws all miss with probability 6e-6; two wrong
// of ten leave a set of three free with probability 0.47).
constexpr int kMaxElementalSets = 40;
constexpr int kSampledSets = 30;
constexpr int kConcentrationSteps = 2;

// The p x p system of the rows listed, by elimination with partial pivoting,
// on the design with each column divided by its largest entry (`scaled`, so
// z comes in those units). False when it is singular.
template <int P>
bool SolveElementalOf(const FitSystem& s, const std::vector<double>& scaled, const int* rows,
                      Unknowns& z) {
    constexpr auto p = static_cast<std::size_t>(P);
    double M[p][p + 1];
    for (int i = 0; i < P; ++i) {
        const double* row = &scaled[At(rows[i], 0, P)];
        for (int j = 0; j < P; ++j) M[i][j] = row[j];
        M[i][P] = s.b[static_cast<size_t>(rows[i])];
    }
    for (int k = 0; k < P; ++k) {
        int piv = k;
        for (int i = k + 1; i < P; ++i)
            if (std::fabs(M[i][k]) > std::fabs(M[piv][k])) piv = i;
        if (!(std::fabs(M[piv][k]) > 1e-9)) return false;
        if (piv != k)
            for (int j = k; j <= P; ++j) std::swap(M[k][j], M[piv][j]);
        const double inverse = 1.0 / M[k][k];
        for (int i = k + 1; i < P; ++i) {
            const double f = M[i][k] * inverse;
            for (int j = k + 1; j <= P; ++j) M[i][j] -= f * M[k][j];
        }
    }
    for (int i = P - 1; i >= 0; --i) {
        double v = M[i][P];
        for (int j = i + 1; j < P; ++j) v -= M[i][j] * z[static_cast<size_t>(j)];
        z[static_cast<size_t>(i)] = v / M[i][i];
    }
    return true;
}

bool SolveElemental(const FitSystem& s, const std::vector<double>& scaled, const int* rows,
                    Unknowns& z) {
    return WithUnknowns(s.p, [&](auto P) { return SolveElementalOf<P>(s, scaled, rows, z); });
}

// The number of elemental sets, C(m, p), capped above the sampling limit.
int ElementalSetCount(int m, int p) {
    double c = 1.0;
    for (int k = 0; k < p; ++k) {
        c = c * (m - k) / (k + 1);
        if (c > kMaxElementalSets) return kMaxElementalSets + 1;
    }
    return static_cast<int>(std::lround(c));
}

// The h-th smallest absolute residual of z when it is below `best`, else
// `best` itself; `scratch` holds m doubles. Gives up as soon as more than
// m - h residuals reach `best`.
template <int P>
double OrderStatisticOf(const FitSystem& s, const Unknowns& z, int h, double best,
                        std::vector<double>& scratch) {
    int below = 0, above = 0;
    const double* row = s.a.data();
    for (int i = 0; i < s.m; ++i, row += P) {
        const double v = std::fabs(RowTimes<P>(row, z.data()) - s.b[static_cast<size_t>(i)]);
        if (v < best) {
            scratch[static_cast<size_t>(below++)] = v;
        } else if (++above > s.m - h) {
            return best;
        }
    }
    std::nth_element(scratch.begin(), scratch.begin() + (h - 1), scratch.begin() + below);
    return scratch[static_cast<size_t>(h - 1)];
}

double OrderStatistic(const FitSystem& s, const Unknowns& z, int h, double best,
                      std::vector<double>& scratch) {
    return WithUnknowns(s.p, [&](auto P) { return OrderStatisticOf<P>(s, z, h, best, scratch); });
}

int HalfSet(const FitSystem& s) {
    return (s.m + s.p + 1) / 2;
}

// The rows of the h smallest absolute residuals.
void BestRows(const std::vector<double>& r, int h, std::vector<int>& rows) {
    rows.resize(r.size());
    std::iota(rows.begin(), rows.end(), 0);
    std::nth_element(rows.begin(), rows.begin() + (h - 1), rows.end(), [&r](int a, int b) {
        return std::fabs(r[static_cast<size_t>(a)]) < std::fabs(r[static_cast<size_t>(b)]);
    });
    rows.resize(static_cast<size_t>(h));
}

double SumOfSmallestSquares(const std::vector<double>& r, const std::vector<int>& rows) {
    double v = 0.0;
    for (int i : rows) v += r[static_cast<size_t>(i)] * r[static_cast<size_t>(i)];
    return v;
}

}  // namespace

namespace fit_internal {

// Least squares on the h rows that fit best, while that lowers their sum
// of squares (the least-trimmed-squares concentration step).
void Concentrate(const FitSystem& s, Unknowns& z) {
    const int h = HalfSet(s);
    std::vector<double> r;
    std::vector<int> rows;
    Residuals(s, z.data(), r);
    BestRows(r, h, rows);
    double objective = SumOfSmallestSquares(r, rows);
    for (int step = 0; step < kConcentrationSteps; ++step) {
        Unknowns next{};
        if (Solve(s, nullptr, &rows, next) != ArithmeticFault::None) return;
        Residuals(s, next.data(), r);
        std::vector<int> nextRows;
        BestRows(r, h, nextRows);
        const double value = SumOfSmallestSquares(r, nextRows);
        if (!(value < objective)) return;
        z = next;
        objective = value;
        rows.swap(nextRows);
    }
}

}  // namespace fit_internal

bool LeastMedianStart(const FitSystem& s, Unknowns& z) {
    const int m = s.m, p = s.p;
    if (m < p || p < 1 || p > kMaxFitUnknowns) return false;
    Unknowns columnSize{};
    for (int j = 0; j < p; ++j) {
        double big = 0.0;
        for (int i = 0; i < m; ++i) big = std::max(big, std::fabs(s.A(i, j)));
        if (!(big > 0.0) || !std::isfinite(big)) return false;
        columnSize[static_cast<size_t>(j)] = big;
    }
    std::vector<double> scaled(s.a.size());
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < p; ++j)
            scaled[At(i, j, p)] = s.A(i, j) / columnSize[static_cast<size_t>(j)];
    const int h = HalfSet(s);
    std::vector<double> scratch(static_cast<size_t>(m));
    double best = HUGE_VAL;
    bool found = false;
    auto tryRows = [&](const int* rows) {
        Unknowns candidate{};
        if (!SolveElemental(s, scaled, rows, candidate)) return;
        for (int j = 0; j < p; ++j)
            candidate[static_cast<size_t>(j)] /= columnSize[static_cast<size_t>(j)];
        const double v = OrderStatistic(s, candidate, h, best, scratch);
        if (v < best || !found) {
            best = v;
            z = candidate;
            found = true;
        }
    };
    int rows[kMaxFitUnknowns];
    if (ElementalSetCount(m, p) <= kMaxElementalSets) {
        // Every set, in lexicographic order.
        for (int j = 0; j < p; ++j) rows[j] = j;
        for (;;) {
            tryRows(rows);
            int j = p - 1;
            while (j >= 0 && rows[j] == m - p + j) --j;
            if (j < 0) break;
            ++rows[j];
            for (int k = j + 1; k < p; ++k) rows[k] = rows[k - 1] + 1;
        }
    } else {
        // A fixed pseudo-random choice (xorshift), the same for every call.
        std::uint64_t state = 0x9E3779B97F4A7C15ULL;
        auto next = [&state, m] {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            return static_cast<int>(state % static_cast<std::uint64_t>(m));
        };
        for (int set = 0; set < kSampledSets; ++set) {
            for (int j = 0; j < p; ++j) {
                int candidate = 0;
                bool taken = true;
                while (taken) {
                    candidate = next();
                    taken = std::find(rows, rows + j, candidate) != rows + j;
                }
                rows[j] = candidate;
            }
            tryRows(rows);
        }
    }
    return found;
}

}  // namespace orvex
