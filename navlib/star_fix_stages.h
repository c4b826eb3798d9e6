// The stages of one star fix, in the order ComputeStarFix (star_fix.cpp)
// goes through them, and the file each lives in; with what they share: the
// fix's constants and FixWork, the state of one computation. Private to the
// star fix's files: callers use star_fix.h.
//
//   0. The arrays checked (ArraysFit)                                star_fix_sights.cpp
//   1-3. The estimated position run to the wanted time and every
//      sight placed on the track (PlaceSightsOnTrack; the runs:
//      RunToSights)                                    star_fix_sights.cpp, star_fix_run.cpp
//   4. The places of the bodies, once per fix (FindBodyPlaces)      star_fix_sights.cpp
//   5-6. The azimuths and the sights that count in the spread of
//      bearings (ComputeAzimuths, GoodSights, CountSpreadBearings)  star_fix_sights.cpp
//   7. Two unknowns, or four with course and speed (ChooseUnknowns) star_fix_sights.cpp
//      Too few sights, or lines too flat: the fix stops here
//      (EnoughSightsForFix, ReportFlatCrossing)      star_fix_sights.cpp, star_fix_warnings.cpp
//   8. The statistics set to 0, the observed altitudes reduced
//      once (ReduceObservedAltitudes, sight_reduction.h)            star_fix.cpp
//   9. The iterations (Iterate), each:                              star_fix_iterate.cpp
//      9c-9f. the sights run to their times, reduced, and the rows
//         of the design matrix (Linearise, LineariseReduced; the
//         derivatives: SightPartials)                               star_fix_linearise.cpp
//      9g-9h. the correction: two lines crossed (CrossTwoLines), or
//         the fit (SolveCorrection): a small set's subset search,
//         the robust fit or the plain one (robust_fit.h)            star_fix_correction.cpp
//      the correction made as a step on the Earth (StepOnSphere)
//      and the velocity turned into course and speed; the
//      convergence test                                             star_fix_iterate.cpp
//   10. The azimuths at the last sight positions                    star_fix_sights.cpp
//   11. The covariance, standard deviations, ellipse and circle
//      (Statistics, FixCovariance, VelocityStatistics)              star_fix_statistics.cpp
//   12. The fix written, the estimated position put back            star_fix.cpp
//   13. What cannot be right: bodies below the horizon, a weak
//      check, sights that disagree (CheckSightsHold), a wide fix
//      naming its least weighted sight (CheckWrongObservation);
//      the error reports (ShowErrorReport)                          star_fix_warnings.cpp
#pragma once

#include <array>
#include <string>
#include <vector>

#include "navlib/arithmetic_fault.h"
#include "navlib/arrays.h"
#include "navlib/constants.h"
#include "navlib/earth_model.h"
#include "navlib/robust_fit.h"
#include "navlib/star_fix.h"
#include "navlib/star_fix_types.h"

namespace orvex::fix_internal {

// The constants of the fix, each with what it buys and what it costs; those
// of the fit itself, with their sources and the accuracy the fix obtains,
// are in robust_fit.h.

// The iterations allowed; a fix from an estimate near the truth converges
// in a few. Beyond, "The main routine don't converge" is
// shown and the last iteration's fix is given, marked as not converged.
constexpr int kMaxIterations = 100;
// Convergence limits: change of latitude and longitude (degrees), course
// (degrees) and speed (knots) made by one iteration. 0.0004 degree is
// 0.024', a tenth of what a sight holds: an iteration more changes nothing
// a navigator can see, and each costs a reduction of every sight and a fit.
constexpr double kPositionLimit = 0.0004;
constexpr double kCourseLimit = 0.25;
constexpr double kSpeedLimit = 0.025;
// A velocity that moves by less than this (knots) in one iteration has
// settled, whatever its course does (at rest the course is anywhere).
constexpr double kSettledVelocity = 1e-4;
// Two sights closer than this in bearing (or to the reciprocal) count once
// when judging the spread of the set, degrees: lines of position that cross
// at less than this fix nothing along them. Larger: sound sets refused as
// too flat; smaller: fixes from lines that hardly cross.
constexpr double kBearingWindow = 3.6;
// Course and speed are solved only over more than this span of sight times,
// hours, and with more than kMinSightsForRun sights (and well-spread ones):
// over a shorter span the run of a few knots moves the lines of position by
// less than the sights show, and two unknowns more would only widen the
// fix.
constexpr double kMinRunSpanHours = 3.0;
constexpr int kMinSightsForRun = 7;
// A run that would come nearer a pole than this (degrees) is not made: the
// rhumb line has no longitude there.
constexpr double kPoleMargin = 1e-4;
// The largest deviation of a course given, degrees: a course that may lie
// anywhere.
constexpr double kWholeCircleDeviation = 180.0;
// A run shorter than this (nautical miles north or south) is taken as its
// limit in the derivatives by the velocity: its error, of the order of the
// run over the Earth's radius, is far below anything a sight can show.
constexpr double kShortRun = 1e-3;
// Fewer miles than this in a degree of any meridian: a run's reach in
// latitude is never underestimated.
constexpr double kLeastMilesPerDegree = 59.5;
// A standard deviation above this (degrees, 10') calls for the
// wrong-observation check.
constexpr double kWrongObsDeviation = 0.1666667;
// The biweight fit (an MM estimate from its own scale) needs at least this
// many sights more than its unknowns (a common error counted): with fewer,
// the residuals cannot tell a wrong sight from the spread of the good ones
// (one good sight set aside makes the others agree). Smaller sets are
// judged against what good sights hold (kGoodSightSpread) instead.
constexpr int kMinRedundancy = 4;
// The smallest spread of good sights the robust fit assumes, radians: 0.1',
// what a sextant reads (its rounding and the models' own error are of that
// order). It keeps sights that agree closely from weighing each other by
// their last digits: with 0.01' a set whose sights were all within 0.09'
// of the truth had most of them weighted 0. It costs nothing where the
// sights agree within it: a blunder is still beyond 4.685 of it.
constexpr double kLeastRobustScale = 0.1 / 60.0 * kDegToRad;
// The largest standard deviation of a good sight, radians: 1', what sights
// at sea hold (comparisons with satellite fixes find 0.9 to 1.4 nm per
// line). Sets of up to kMaxSubsetSights sights are tested against it
// (FindWrongEquations): sights that agree within it keep the fit as it was;
// a set that does not is searched for the one or two sights whose removal
// leaves the rest agreeing, each at least 4' off their fit; a set that
// disagrees with none to single out is reported. Larger: a 10' blunder
// among a twilight's few sights at 1' would be passed over unseen; smaller:
// sets of honest 1' sights would be reported as disagreeing.
constexpr double kGoodSightSpread = 1.0 / 60.0 * kDegToRad;
// Sets of at most this many sights have every subset tried when their
// sights disagree: up to 10 + 45 small fits per iteration. Larger sets have
// enough sights to spare for the biweight fit to find their blunders.
constexpr int kMaxSubsetSights = 10;
// A sight in which an error larger than this (radians, 8') would pass the
// test of agreement unseen is named, with the fix's weak check: a set with
// a single sight to spare cannot see a blunder in a sight that the others
// hardly check. Below the 10' blunders the test is to catch, with room for
// the good sights' own errors; lower, sound sets of four would be named.
constexpr double kLargestUnseenBlunder = 8.0 / 60.0 * kDegToRad;
// Only fixes with at most this many sights to spare are so judged: beyond,
// the subset search and the biweight see such a blunder, and a course and
// speed fit of eight sights would be named for a sight the test leaves
// weakly checked without harm.
constexpr int kMostSparedForWeakCheck = 2;
// ... and only when that sight lies at least this far (radians, 4', the
// kStandApart spreads at which a sight is singled out) off the fit of the
// others: a weakly checked sight that agrees with them shows no sign of an
// error, and an ordinary three- or four-star fix whose lines cross in a
// small cocked hat is shown without a box. (When the subset search has set
// a sight aside, every weakly checked sight is named: that set has shown a
// blunder, and a second one may agree with the rest.) Larger: a 10' blunder in a
// sight checked at leverage 0.9 (deviation 10' plus its noise) might pass
// with no word; smaller: honest 1' sights so checked would be named more
// often than the one in five they are now.
constexpr double kWeakCheckDeviation = kStandApart * kGoodSightSpread;
// A body whose computed altitude at the fix lies below this, degrees, could
// not have been seen at the sea horizon (refraction there is about 0.6
// degree, the dip a few tenths): the sight is named as wrong.
constexpr double kBelowHorizon = -1.0;
// The weights of a fit that only prepares the next one have settled when
// none moves by more than this; those of any other fit, by more than the
// second. The coarse one saves passes in fits whose lines of position are
// taken again at the next iteration; the fine one (robust_fit.h) is that of
// the fix given.
constexpr double kCoarseWeights = 1e-3;
constexpr double kFineWeights = 1e-5;

// The trigonometry of one sight at its position, shared by its computed
// altitude, its azimuth and the altitude's derivatives.
struct SightTrig {
    double sinPhi, cosPhi, sinDec, cosDec, sinLha, cosLha;
};

// The text of an arithmetic failure, and the " ERROR REPORT" that shows it
// (the same text at most once a second).
std::string FaultDescription(ArithmeticFault f);
void ShowErrorReport(const std::string& description);

// One fix computation: its inputs, what it has found so far, and the state
// of its iterations. The stages listed above work on it in turn.
struct FixWork {
    FixWork(const StarFixInputs& i, ObservationSet& o, FixResult& f, const EarthModel& e)
        : in(i), obs(o), fix(f), E(e), n(o.ObsCount) {}

    const StarFixInputs& in;
    ObservationSet& obs;
    FixResult& fix;
    const EarthModel& E;
    const int n;
    int k = 2;  // unknowns of the fix: 2, or 4 with course and speed
    double course = 0.0, speed = 0.0;
    double runLat = 0.0, runLong = 0.0;  // the estimated position run to the wanted time
    Vector meridianLat;
    std::vector<double> psi;  // isometric latitude of each sight's position (RunToSights)
    bool poleRun = false;
    bool observedReduced = false;  // ObsHo holds every sight's observed altitude
    Vector sinDec, cosDec;         // of each sight's body
    // The trigonometry of each sight at its position (sight i at i - 1),
    // when it is that of the positions in ObsLat and ObsLong.
    std::vector<SightTrig> trig;
    bool trigCurrent = false;
    // The derivatives D1 to D8 of each sight (sight i's at 8 (i - 1)): those
    // kept, and those of this iteration until all are good.
    std::vector<double> partials, partialsAside;
    bool failed = false;

    // The iterations.
    int iter = 0;
    bool limitHit = false;
    int lastKk = 2;      // unknowns of the last iteration (2 on a pole)
    Vector x;            // the last correction, radians and knots
    FitSystem sys;       // the last linearised system
    FitOutcome fit;      // the last fit (robust: its covariance once the iterations end)
    FitSystem fitSys;    // the system it fitted
    FitSystem shiftSys;  // the position columns, for the shift of a common error
    bool fitted = false;
    int fitP = 0;             // its unknowns
    bool scaleHeld = false;   // its scale was measured at a fit near the fix
    bool withOffset = false;  // the fit has a constant common to every sight
    bool disagree = false;    // the last iteration's sights disagree with none to single out
    std::vector<double> estimatedHc;      // each sight's computed altitude at the estimate
    int weakSight = 0;                    // a sight the others hardly check (1..n), 0: none
    double weakBlunder = 0.0;             // the error in it that would pass unseen, radians
    std::array<double, 4> offsetShift{};  // the plain solution of a unit common error

    // Reports a failed step; the caller then goes on with the next one.
    bool Ok(ArithmeticFault f) {
        if (f == ArithmeticFault::None) return true;
        ShowErrorReport(FaultDescription(f));
        failed = true;
        return false;
    }
};

// The stages, in the order of the list above.

// star_fix_sights.cpp
bool ArraysFit(ObservationSet& obs, int n);
void PlaceSightsOnTrack(FixWork& w);
void FindBodyPlaces(FixWork& w);
void ComputeAzimuths(FixWork& w);
int GoodSights(const FixWork& w);
int ChooseUnknowns(const FixWork& w);

// star_fix_run.cpp: RunPositionToSight; with psi given, also the isometric
// latitude of each sight's position where its run worked it out, else NaN.
ArithmeticFault RunToSights(int n, double course, double speed, const Vector& ObsTime,
                            Vector& ObsLat, Vector& ObsLong, Vector& meridianLat,
                            const EarthModel& E, bool* poleReached, std::vector<double>* psi);

// star_fix_iterate.cpp
void Iterate(FixWork& w);

// star_fix_linearise.cpp: the trigonometry of every sight at its position
// (also for its azimuth); the rows of one iteration, returning its unknowns.
const std::vector<SightTrig>& SightTrigs(FixWork& w);
void LineariseReduced(FixWork& w, int kk, bool atPole);
int Linearise(FixWork& w);

// star_fix_correction.cpp
void CrossTwoLines(FixWork& w, Vector& x);
bool PlainShiftOfCommonError(const FitSystem& joint, int kk, FitSystem& s,
                             std::array<double, 4>& shift);
void SolveCorrection(FixWork& w, int kk, Vector& x);

// star_fix_statistics.cpp
void Statistics(FixWork& w);

// star_fix_warnings.cpp
void ReportNoRedundancy(int sights, int unknowns);
void ReportFlatCrossing();
void CheckWrongObservation(const FixWork& w);
void CheckSightsHold(const FixWork& w);

}  // namespace orvex::fix_internal
