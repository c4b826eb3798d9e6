// What the fix tells the navigator: the error reports, a fix without a
// check, lines too flat, and the sights that cannot be right.
#include <cmath>
#include <string>
#include <vector>

#include "navlib/constants.h"
#include "navlib/hooks.h"
#include "navlib/message_throttle.h"
#include "navlib/number_format.h"
#include "navlib/star_fix.h"
#include "navlib/star_fix_stages.h"

namespace orvex {

using namespace fix_internal;

namespace {

const char* const kFlatCrossingTitle = " Error when computing the true position";
const char* const kFlatCrossingText =
    "The lines of position cross too flatly to fix the position:\r\n"
    "all the bodies were observed within 3.6° of one bearing or of its opposite.\r\n"
    "Please add an observation of a body in another direction.";

const char* const kErrorReportTitle = " ERROR REPORT";

// The last error report shown and when, kept across fixes so that a failure
// repeating in every iteration is shown once.
MessageThrottle& LastErrorReport() {
    static MessageThrottle throttle;
    return throttle;
}

}  // namespace

void ResetStarFixErrorReport() {
    LastErrorReport().Reset();
}

namespace fix_internal {

std::string FaultDescription(ArithmeticFault f) {
    switch (f) {
        case ArithmeticFault::DivisionByZero:
            return "Division by zero.";
        case ArithmeticFault::Overflow:
            return "Overflow.";
        case ArithmeticFault::InvalidArgument:
            return "Illegal procedure call.";
        case ArithmeticFault::None:
            break;
    }
    return "Error 0: no error.";
}

// A fix with as many unknowns as sights (counting a common error sought)
// has no check: its precision cannot be known, and the navigator is told.
void ReportNoRedundancy(int sights, int unknowns) {
    ReportMessage(kIconInformation + kButtonsOk, "Position without a check",
                  "There are no more observations than unknowns (" + std::to_string(sights) +
                      " for " + std::to_string(unknowns) +
                      "):\r\nthe position has no check, and its precision cannot be estimated.\r\n"
                      "No ellipse and no circle are given; one more observation would give them.");
}

void ShowErrorReport(const std::string& description) {
    const std::string text =
        "An error occured in the main subroutine.\r\n"
        "The program will try to resume execution\r\n"
        "but please report the following error:\r\n" +
        description;
    if (LastErrorReport().Admit(text, TimerSeconds()))
        ReportMessage(kIconCritical + kButtonsOk, kErrorReportTitle, text);
}

// Lines of position all within the bearing window of one bearing or its
// reciprocal cross too flatly for a position: say so.
void ReportFlatCrossing() {
    ReportMessage(kIconExclamation + kButtonsOk, kFlatCrossingTitle, kFlatCrossingText);
}

// Step 13: a wide fix names the sight that weighs least. The longitude's
// deviation is judged in arc (times the cosine of the latitude): in degrees
// of longitude it grows without bound near a pole, however good the fix.
void CheckWrongObservation(const FixWork& w) {
    const FixResult& fix = w.fix;
    if (fix.StdDev.ubound() < 2) return;
    const double eastArc = fix.StdDev(2) * std::cos(fix.MppLat * kDegToRad);
    if (!(fix.StdDev(1) > kWrongObsDeviation || eastArc > kWrongObsDeviation)) return;
    int worst = 0;
    double least = 1.0;
    for (int i = 1; i <= w.n; ++i)
        if (w.obs.ObsWeight(i) < least) {
            least = w.obs.ObsWeight(i);
            worst = i;
        }
    if (worst > 0)
        ReportMessage(kIconInformation + kButtonsOk, "Wrong observation",
                      "The observation of " + w.obs.ObsBody[static_cast<size_t>(worst)] + " at " +
                          FormatDateTime(w.obs.ObsTime(worst), "hh:mm:ss") +
                          " is most probably erroneous.\r\n"
                          "Please check and correct if necessary.\r\n"
                          "In the meantime, the following results are unreliable.");
}

// Sights that cannot be right whatever their weight: a body below the
// horizon at the fix (or, for a fix without a check or whose sights
// disagree, at the estimated position) is named (a wrong name or time); sights that disagree
// by more than good sights do, with none to single out, are reported, as
// the fix from them may be miles off.
void CheckSightsHold(const FixWork& w) {
    // A fix the sights do not check, or whose sights disagree, may lie far
    // from the truth: there the altitudes at the estimate are judged too.
    const bool doubtful = w.disagree || w.n == 2 || !w.fitted || w.fit.dof <= 0;
    std::string below;
    for (int i = 1; i <= w.n; ++i)
        if (w.obs.ObsHc(i) < kBelowHorizon ||
            (doubtful && w.estimatedHc[static_cast<size_t>(i - 1)] < kBelowHorizon))
            below += "The observation of " + w.obs.ObsBody[static_cast<size_t>(i)] + " at " +
                     FormatDateTime(w.obs.ObsTime(i), "hh:mm:ss") +
                     " cannot be right: at the position found that body is below the "
                     "horizon.\r\n";
    if (!below.empty())
        ReportMessage(kIconInformation + kButtonsOk, "Wrong observation",
                      below +
                          "Please check the name of the body and the time, and correct if "
                          "necessary.");
    if (w.weakSight > 0) {
        const int i = w.weakSight;
        const double minutes =
            std::isfinite(w.weakBlunder) ? w.weakBlunder * kRadToDeg * 60.0 : 5400.0;
        ReportMessage(kIconInformation + kButtonsOk, "Position with a weak check",
                      "The other observations hardly check the observation of " +
                          w.obs.ObsBody[static_cast<size_t>(i)] + " at " +
                          FormatDateTime(w.obs.ObsTime(i), "hh:mm:ss") + ":\r\nan error of up to " +
                          std::to_string(static_cast<int>(std::ceil(minutes))) +
                          "' in it would not show.\r\n"
                          "Please check it; another observation would check it.");
    }
    if (w.disagree)
        ReportMessage(kIconExclamation + kButtonsOk, "Observations disagree",
                      "The observations disagree by more than good sights do, and no single "
                      "one can be named as the wrong one.\r\n"
                      "Please check every observation (body, time, altitude) and correct if "
                      "necessary.\r\n"
                      "In the meantime, the following results are unreliable.");
}

}  // namespace fix_internal

}  // namespace orvex
