/*
 * Computes summary values over bounded Vector arrays, sorts three arrays and a name list together
 * by the first, binary-searches a sorted text list, and waits while pumping window events. Name
 * lists are indexed from zero, offset by the array's lower bound or by lowerBound.
 */
#include "navlib/array_lib.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "navlib/hooks.h"

namespace orvex {

double ArrayMean(const Vector& a) {
    // Count comes from the bounds: lbound 1 and ubound 4 give 4.
    const int count = a.ubound() - a.lbound() + 1;
    if (count <= 0) return 0.0;
    double s = 0.0;
    for (int i = a.lbound(); i <= a.ubound(); ++i) s += a(i);
    return s / count;
}

double ArrayMeanAbsDev(const Vector& a) {
    const int count = a.ubound() - a.lbound() + 1;
    if (count <= 0) return 0.0;
    const double mean = ArrayMean(a);
    double s = 0.0;
    for (int i = a.lbound(); i <= a.ubound(); ++i) s += std::fabs(a(i) - mean);
    return s / count;
}

namespace {

// Resolves the -1 placeholders and keeps the range inside the array.
bool ScanRange(const Vector& a, int& from, int& to) {
    if (a.ubound() < a.lbound()) return false;
    if (from == -1) from = a.lbound();
    if (to == -1) to = a.ubound();
    // Placeholders are resolved before clamping; then from = -5 on bounds 1..10 becomes 1.
    from = std::clamp(from, a.lbound(), a.ubound());
    to = std::clamp(to, a.lbound(), a.ubound());
    return true;
}

}  // namespace

double ArrayMax(const Vector& a, int from, int to) {
    if (!ScanRange(a, from, to)) return 0.0;
    // If from ends above to, the loop never runs and a(from) alone is returned.
    double m = a(from);
    for (int i = from + 1; i <= to; ++i)
        if (a(i) > m) m = a(i);
    return m;
}

double ArrayMin(const Vector& a, int from, int to) {
    if (!ScanRange(a, from, to)) return 0.0;
    double m = a(from);
    for (int i = from + 1; i <= to; ++i)
        if (a(i) < m) m = a(i);
    return m;
}

void SortParallel(Vector& a, Vector& b, Vector& c, std::vector<std::string>& names) {
    const int lo = a.lbound(), hi = a.ubound();
    for (int i = lo; i <= hi; ++i) {
        int m = i;
        // Strict < keeps the first of equal keys as the minimum.
        for (int k = i + 1; k <= hi; ++k)
            if (a(k) < a(m)) m = k;
        if (m != i) {
            SwapValues(a(i), a(m));
            SwapValues(b(i), b(m));
            SwapValues(c(i), c(m));
            // i - lo turns an array index into a list position; at() throws std::out_of_range if
            // names is shorter than a.
            SwapValues(names.at(static_cast<size_t>(i - lo)),
                       names.at(static_cast<size_t>(m - lo)));
        }
    }
}

int BinarySearchText(const std::string& key, const std::vector<std::string>& list, int lowerBound) {
    const size_t b = key.find_first_not_of(' ');
    const std::string k =
        (b == std::string::npos) ? std::string() : key.substr(b, key.find_last_not_of(' ') - b + 1);
    int lo = lowerBound;
    int hi = lowerBound + static_cast<int>(list.size()) - 1;
    while (hi >= lo) {
        // (lo + hi) / 2 rounded half to even.
        const int sum = lo + hi;
        int mid = static_cast<int>(std::floor(sum / 2.0));
        // Example: lo 0, hi 3 gives sum 3, floor 1, odd, so mid 2; lo 0, hi 5 gives mid 2, which
        // is even and stays.
        if (sum % 2 != 0 && mid % 2 != 0) ++mid;
        // mid - lowerBound turns the caller's index back into a list position.
        const std::string& item = list[static_cast<size_t>(mid - lowerBound)];
        const int cmp = k.compare(item);  // byte order, case-sensitive
        if (cmp == 0) return mid;
        if (cmp < 0)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return -1;
}

void Pause(float seconds) {
    // Written as !(seconds > 0) so that NaN also returns at once.
    if (!(seconds > 0.0f)) return;
    double start = TimerSeconds();
    for (;;) {
        PumpEvents();
        const double now = TimerSeconds();
        // Example: start 86399.5 and now 0.2 shift start to -0.5, so 0.7 s have passed.
        if (now < start) start -= 86400.0;  // midnight has passed
        // The duration is single precision; so is the comparison, so that a
        // pause of 0.3 s ends on the tick that reads 0.3 s later.
        if (static_cast<float>(now - start) >= seconds) return;
        // Give the processor back between two rounds of events.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace orvex
