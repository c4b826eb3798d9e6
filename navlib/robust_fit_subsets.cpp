// The search of a small set for its wrong equations, every subset tried,
// and what it leaves: the check each row gets, the fit without those found.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "navlib/robust_fit.h"
#include "navlib/robust_fit_work.h"

namespace orvex {

using namespace fit_internal;

namespace {

// The level of the test of agreement: good equations fail it once in a
// thousand sets.
constexpr double kAgreementLevel = 0.999;

// The sum of squared residuals of the plain fit of the rows listed.
bool SubsetFit(const FitSystem& s, const std::vector<int>& rows, Unknowns& z, FitMatrix& U,
               double& rss) {
    if (Solve(s, nullptr, &rows, z, &U) != ArithmeticFault::None) return false;
    rss = 0.0;
    for (int i : rows) {
        double v = -s.b[static_cast<size_t>(i)];
        for (int j = 0; j < s.p; ++j) v += s.A(i, j) * z[static_cast<size_t>(j)];
        rss += v * v;
    }
    return true;
}

// The leverage a (U^T U)^-1 a^T of the row a (p values) in the fit whose
// normal matrix has the Cholesky factor U: |y|^2 with U^T y = a^T.
double Leverage(const double* a, const FitMatrix& U, int p) {
    Unknowns y{};
    double h = 0.0;
    for (int j = 0; j < p; ++j) {
        double v = a[j];
        for (int k = 0; k < j; ++k) v -= U[At(k, j, p)] * y[static_cast<size_t>(k)];
        y[static_cast<size_t>(j)] = v / U[At(j, j, p)];
        h += y[static_cast<size_t>(j)] * y[static_cast<size_t>(j)];
    }
    return h;
}

// Row i's residual from the fit z and its leverage.
void Deviation(const FitSystem& s, int i, const Unknowns& z, const FitMatrix& U, double& d,
               double& h) {
    const int p = s.p;
    d = -s.b[static_cast<size_t>(i)];
    for (int j = 0; j < p; ++j) d += s.A(i, j) * z[static_cast<size_t>(j)];
    h = Leverage(&s.a[At(i, 0, p)], U, p);
}

// One way of leaving rows out that the search found acceptable.
struct SubsetCandidate {
    int out[2] = {-1, -1};
    int k = 0;
    double rss = 0.0;
    int dof = 0;
};

// The plain fit of every row but those in `out` (k of them, ascending), from
// the normal equations of all rows (N, c) less theirs: its sum of squared
// residuals over the rows kept, and for each row left out its deviation d
// and leverage h against that fit. P unknowns.
template <int P>
bool FitLeavingOut(const FitSystem& s, const FitMatrix& N, const Unknowns& c, const int* out, int k,
                   double& rss, double* d, double* h) {
    FitMatrix Nk = N, U{};
    Unknowns ck = c, z{};
    for (int l = 0; l < k; ++l) {
        const double* row = &s.a[static_cast<size_t>(out[l]) * P];
        const double bi = s.b[static_cast<size_t>(out[l])];
        for (int j = 0; j < P; ++j) {
            ck[static_cast<size_t>(j)] -= bi * row[j];
            for (int q = 0; q < P; ++q) Nk[At(j, q, P)] -= row[j] * row[q];
        }
    }
    if (Cholesky(P, Nk, U) != ArithmeticFault::None) return false;
    SolveFactored(P, U, ck, z);
    rss = 0.0;
    int next = 0;
    const double* row = s.a.data();
    for (int i = 0; i < s.m; ++i, row += P) {
        const double v = RowTimes<P>(row, z.data()) - s.b[static_cast<size_t>(i)];
        if (next < k && out[next] == i) {
            d[next] = v;
            h[next++] = Leverage(row, U, P);
        } else {
            rss += v * v;
        }
    }
    return std::isfinite(rss);
}

template <int P>
SubsetOutcome FindWrongEquationsOf(const FitSystem& s, double spread, double least) {
    SubsetOutcome result;
    const int m = s.m;
    const double s2 = spread * spread;
    FitMatrix N{};
    Unknowns c{};
    NormalEquationsOf<P>(s, nullptr, nullptr, N, c);
    double rss = 0.0, d[2], h[2];
    if (!FitLeavingOut<P>(s, N, c, nullptr, 0, rss, d, h)) return result;
    if (rss <= s2 * ChiSquareQuantile(kAgreementLevel, m - P)) return result;
    result.verdict = SubsetVerdict::Disagree;
    const int most = m - P >= 4 ? 2 : (m - P >= 2 ? 1 : 0);
    std::vector<SubsetCandidate> found;
    for (int k = 1; k <= most; ++k) {
        const int dof = m - k - P;
        const double agree = s2 * ChiSquareQuantile(kAgreementLevel, dof);
        int left[2] = {0, 1};
        for (;;) {
            if (FitLeavingOut<P>(s, N, c, left, k, rss, d, h) && rss <= agree) {
                bool apart = true;
                for (int j = 0; j < k && apart; ++j)
                    apart = d[j] * d[j] >= kStandApart * kStandApart * s2 * (1.0 + h[j]);
                if (apart) found.push_back({{left[0], k > 1 ? left[1] : -1}, k, rss, dof});
            }
            // The next set of k rows, in lexicographic order.
            int j = k - 1;
            while (j >= 0 && left[j] == m - k + j) --j;
            if (j < 0) break;
            ++left[j];
            for (int i = j + 1; i < k; ++i) left[i] = left[i - 1] + 1;
        }
    }
    if (found.empty()) return result;
    // The set whose rest agree best gives the spread of good rows (between
    // `least` and `spread`); any other set whose rest agree as well at that
    // spread leaves the choice open.
    const SubsetCandidate* best = &found[0];
    for (const SubsetCandidate& f : found)
        if (f.rss * best->dof < best->rss * f.dof) best = &f;
    const double own = std::clamp(best->rss / best->dof, least * least, s2);
    for (const SubsetCandidate& f : found)
        if (&f != best && f.rss <= own * ChiSquareQuantile(kAgreementLevel, f.dof)) return result;
    result.verdict = SubsetVerdict::Found;
    result.out.assign(best->out, best->out + best->k);
    return result;
}

}  // namespace

SubsetOutcome FindWrongEquations(const FitSystem& s, double spread, double least) {
    if (s.m - s.p < 1 || s.p < 1 || s.p > kMaxFitUnknowns || !(spread > 0.0) || !(least > 0.0) ||
        least > spread)
        return {};
    return WithUnknowns(s.p, [&](auto P) { return FindWrongEquationsOf<P>(s, spread, least); });
}

bool PlainFitAgrees(const FitSystem& s, double spread, Unknowns& z) {
    if (s.m - s.p < 1 || s.p < 1 || s.p > kMaxFitUnknowns || !(spread > 0.0)) return false;
    std::vector<int> rows(static_cast<size_t>(s.m));
    std::iota(rows.begin(), rows.end(), 0);
    Unknowns fit{};
    FitMatrix U{};
    double rss = 0.0;
    if (!SubsetFit(s, rows, fit, U, rss)) return false;
    z = fit;
    return rss <= spread * spread * ChiSquareQuantile(kAgreementLevel, s.m - s.p);
}

double LargestUnseenError(const FitSystem& s, const std::vector<double>& w, double spread,
                          double apart, int& row) {
    row = -1;
    std::vector<int> rows;
    for (int i = 0; i < s.m; ++i)
        if (w[static_cast<size_t>(i)] > 0.0) rows.push_back(i);
    const int dof = static_cast<int>(rows.size()) - s.p;
    if (dof < 1 || s.p < 1 || s.p > kMaxFitUnknowns) return 0.0;
    Unknowns z{};
    FitMatrix U{};
    double rss = 0.0;
    if (!SubsetFit(s, rows, z, U, rss)) return 0.0;
    const double q = ChiSquareQuantile(kAgreementLevel, dof);
    double largest = 0.0;
    for (int i : rows) {
        double d = 0.0, h = 0.0;
        Deviation(s, i, z, U, d, h);
        // The row's deviation from the fit of the others is d / (1 - h).
        if (h < 1.0 && std::fabs(d) < apart * (1.0 - h)) continue;
        const double e = h < 1.0 ? spread * std::sqrt(q / (1.0 - h)) : HUGE_VAL;
        if (e > largest) largest = e, row = i;
    }
    return largest;
}

ArithmeticFault FitWithout(const FitSystem& s, const std::vector<int>& out, double leastScale,
                           FitOutcome& fit, CovarianceTime when) {
    if (s.p < 1 || s.p > kMaxFitUnknowns) return ArithmeticFault::InvalidArgument;
    std::vector<double> w(static_cast<size_t>(s.m), 1.0);
    for (int i : out) w[static_cast<size_t>(i)] = 0.0;
    Unknowns z{};
    if (const ArithmeticFault f = Solve(s, w.data(), nullptr, z); f != ArithmeticFault::None)
        return f;
    FitOutcome result;
    result.z = z;
    Residuals(s, z.data(), result.r);
    double sum = 0.0;
    for (int i = 0; i < s.m; ++i)
        sum += w[static_cast<size_t>(i)] * result.r[static_cast<size_t>(i)] *
               result.r[static_cast<size_t>(i)];
    const int dof = s.m - static_cast<int>(out.size()) - s.p;
    result.scale = std::max(dof > 0 ? std::sqrt(sum / dof) : 0.0, leastScale);
    result.w = std::move(w);
    result.robust = true;
    if (when == CovarianceTime::WithFit)
        if (const ArithmeticFault f = RobustCovariance(s, result, result.cov, result.dof);
            f != ArithmeticFault::None)
            return f;
    fit = std::move(result);
    return ArithmeticFault::None;
}

}  // namespace orvex
