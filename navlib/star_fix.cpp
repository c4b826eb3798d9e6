#include "navlib/star_fix.h"

#include <cmath>
#include <vector>

#include "navlib/hooks.h"
#include "navlib/math_lib.h"
#include "navlib/sight_reduction.h"
#include "navlib/star_fix_stages.h"

namespace orvex {

using namespace fix_internal;

StarFixStatus ComputeStarFix(const StarFixInputs& in, ObservationSet& obs, FixResult& fix,
                             const EarthModel& E) {
    TechnicalMessageLimit oneTechnicalBox;
    const int n = obs.ObsCount;
    if (!ArraysFit(obs, n)) {
        ShowErrorReport("Error 9: Subscript out of range");
        return StarFixStatus::ArithmeticFailure;
    }
    if (!in.Ephemeris) {
        ShowErrorReport("Error 91: no ephemeris was given to the fix.");
        return StarFixStatus::ArithmeticFailure;
    }
    FixWork w(in, obs, fix, E);
    PlaceSightsOnTrack(w);
    FindBodyPlaces(w);
    ComputeAzimuths(w);
    fix.GoodObsCount = GoodSights(w);
    w.k = fix.UnknownCount = ChooseUnknowns(w);
    if (!EnoughSightsForFix(n)) return StarFixStatus::TooFewSights;
    // Azimuths from a pole say nothing; there the spread is judged at the end.
    const bool fromPole = std::fabs(obs.ObsLat(0)) >= 90.0 - kPoleMargin;
    if (fix.GoodObsCount < 2 && !fromPole) {
        ReportFlatCrossing();
        return StarFixStatus::LinesTooFlat;
    }

    // Step 8: the statistics start from 0 together, so that a statistics
    // step that fails never leaves the ellipse or the circle of an earlier
    // fix beside this fix's deviations.
    fix.StdDev = Vector(w.k);
    fix.EllipseEW = fix.EllipseNS = fix.CircleRadius = 0.0;
    fix.Correlation = 0.0;
    // The observed altitudes, once (they do not depend on the position): the
    // first iteration's reduction made ahead.
    {
        const ArithmeticFault f = ReduceObservedAltitudes(n, in.HeightEye, in.TempAirC,
                                                          in.TempWaterC, in.PressMBars, obs);
        w.observedReduced = f == ArithmeticFault::None;
        w.Ok(f);
    }
    Iterate(w);

    // Step 10: azimuths at the last sight positions.
    ComputeAzimuths(w);
    if (fromPole && GoodSights(w) < 2) {
        ReportFlatCrossing();
        return StarFixStatus::LinesTooFlat;
    }
    Statistics(w);

    // Step 12: the fix; the run estimated position goes back to element 0.
    fix.MppLat = obs.ObsLat(0);
    fix.MppLong = Norm180(obs.ObsLong(0));
    fix.Course = Norm360(w.course);
    fix.Speed = w.speed;
    obs.ObsLat(0) = w.runLat;
    obs.ObsLong(0) = w.runLong;

    CheckSightsHold(w);
    CheckWrongObservation(w);

    if (w.failed) return StarFixStatus::ArithmeticFailure;
    return w.limitHit ? StarFixStatus::NotConverged : StarFixStatus::Solved;
}

}  // namespace orvex
