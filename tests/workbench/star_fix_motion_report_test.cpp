// Course and speed from an independent sky to the numeric report: sights
// made from ERFA's apparent places on a true track (tests/navlib/
// synthetic_sights.h), written as an observation file, read back, loaded
// as the star-fix page loads it, solved with the program's own ephemeris,
// and reported. The fix once answered a reciprocal dead-reckoning course
// with a fix on that course at a negative speed, written into the session; at a stop it could not
// say that the course was unknown.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "ephemeris/ephemeris.h"
#include "navlib/app_path.h"
#include "navlib/hooks.h"
#include "navlib/number_format.h"
#include "tests/navlib/synthetic_sights.h"
#include "workbench/core/observation_file.h"
#include "workbench/core/report_numeric.h"
#include "workbench/core/session_file.h"
#include "workbench/core/solve_fix.h"

namespace orvex {
namespace {

using namespace orvex::testing;

// The file of eight star sights over four and a quarter hours, to the second,
// from a ship on `truth`, with the dead reckoning entered as (course, speed)
// at the wanted time from the truth moved 10' north and 10' of longitude
// west.
std::string ObservationFileOf(const Track& truth, double course, double speed) {
    const Conditions c;
    std::vector<double> times;
    for (int k = 0; k < 8; ++k) times.push_back(kDay + 19 * kHour + k * 36 * kMinute);
    const ObservationSet sights = MakeSights(truth, SpreadStars(truth, times, Wgs84()), c, Wgs84());
    ObservationFileData d;
    d.TimeEstPos = d.TimeTruePos = truth.t0;
    d.Lat = truth.lat + 10.0 / 60.0;
    d.Long = truth.lon - 10.0 / 60.0;
    d.CourseInput = course;
    d.SpeedInput = speed;
    d.HeightEye = c.heightEye;
    d.InstErr = c.instErrDeg * 60.0;
    d.TempAirC = c.tempAirC;
    d.TempWaterC = c.tempWaterC;
    d.PressMBars = c.pressMBars;
    // Errors of a careful observer, minutes of arc.
    const double error[8] = {0.05, -0.03, -0.05, 0.02, 0.04, -0.05, 0.01, -0.02};
    for (int i = 1; i <= sights.ObsCount; ++i)
        d.Sights.push_back({sights.ObsTime(i), sights.ObsBody[static_cast<size_t>(i)],
                            sights.ObsHs(i) + error[i - 1] / 60.0, sights.ObsInstErr(i)});
    return WriteObservationFile(d);
}

struct Reported {
    StarFixSession s;
    NumericReport report;
    std::string Slot(int k) const { return report.fills[static_cast<size_t>(k - 1)].Text(); }
};

Reported SolveFile(const std::string& file) {
    Reported r;
    ObservationFileData d;
    EXPECT_EQ(ParseObservationFile(file, BodyNames(), d).Number, 0);
    LoadObservationFile(d, r.s);
    EXPECT_EQ(SolveFix(r.s, false), SolveOutcome::Solved);
    NumericReportInputs in = ReportInputsOf(r.s);
    r.report = BuildNumericReport(in, r.s.Fix, r.s.Obs, r.s.Details);
    return r;
}

}  // namespace

// The course made good and a positive speed, however far off the entered
// course: 120° at 6 kn entered as 300° at 3 kn, and a 0.5 kn drift entered
// on its reciprocal.
TEST(StarFixMotionReport, ReciprocalDeadReckoningReportsTheCourseMadeGood) {
    struct Row {
        double speed, enteredCourse, enteredSpeed, speedTolerance, courseTolerance;
    };
    for (const Row& row : {Row{6.0, 300.0, 6.0, 0.05, 0.5}, Row{0.5, 300.0, 0.5, 0.05, 6.0}}) {
        RecordingReporter rec;
        const Track truth{38.2, -31.8, kDay + 23 * kHour, 120.0, row.speed};
        const Reported r = SolveFile(ObservationFileOf(truth, row.enteredCourse, row.enteredSpeed));
        ASSERT_EQ(r.s.Fix.UnknownCount, 4);
        EXPECT_TRUE(rec.messages.empty()) << rec.messages.front().text;
        EXPECT_FALSE(r.s.Fix.CourseUndetermined) << row.speed;
        EXPECT_NEAR(r.s.Speed, row.speed, row.speedTolerance);
        EXPECT_NEAR(r.s.Course, 120.0, row.courseTolerance);
        const std::string course = FormatNumber(r.s.Course, "000°.0", ".");
        const std::string speed = FormatNumber(r.s.Speed, "##0.0", ".");
        EXPECT_NE(r.Slot(11).find("to correct the course = " + course +
                                  " and the speed = " + speed + " knot(s)."),
                  std::string::npos)
            << r.Slot(11);
        EXPECT_EQ(r.Slot(19).rfind("Course " + course + " ± ", 0), 0u) << r.Slot(19);
        EXPECT_NE(r.Slot(19).find("Speed " + speed + " knot(s) ± "), std::string::npos);
        EXPECT_EQ(r.Slot(11).find('-'), std::string::npos) << r.Slot(11);
    }
}

// A ship stopped, entered as making 1 kn on 200°: the speed is about 0, and
// the report says the course is undetermined rather than giving one.
TEST(StarFixMotionReport, ShipAtRestHasNoCourse) {
    RecordingReporter rec;
    const Track truth{38.2, -31.8, kDay + 23 * kHour, 120.0, 0.0};
    const Reported r = SolveFile(ObservationFileOf(truth, 200.0, 1.0));
    ASSERT_EQ(r.s.Fix.UnknownCount, 4);
    EXPECT_TRUE(r.s.Fix.CourseUndetermined);
    EXPECT_GE(r.s.Speed, 0.0);
    EXPECT_LT(r.s.Speed, 0.05);
    EXPECT_NE(r.Slot(11).find("the course is undetermined"), std::string::npos) << r.Slot(11);
    EXPECT_EQ(r.Slot(19).rfind("Course undetermined", 0), 0u) << r.Slot(19);
    EXPECT_NE(r.Slot(32).find("(course undetermined)"), std::string::npos) << r.Slot(32);
}

// Two sights far higher than they could be: the circles never meet and the
// iterations stop at their limit. The fix is kept, marked as not converged,
// with its lines of position for the chart, so that the navigator can
// follow the advice to compare them.
TEST(StarFixMotionReport, FixWithoutConvergenceReachesItsLinesOfPosition) {
    RecordingReporter rec;
    ManualClock clock;
    const Track truth{38.2, -31.8, kDay + 23 * kHour, 120.0, 0.0};
    ObservationFileData d;
    ASSERT_EQ(ParseObservationFile(ObservationFileOf(truth, 120.0, 0.0), BodyNames(), d).Number, 0);
    d.Sights.resize(2);
    for (ObsFileSight& o : d.Sights) o.Hs = 88.0;
    StarFixSession s;
    LoadObservationFile(d, s);
    ASSERT_EQ(SolveFix(s, false), SolveOutcome::NotConverged);
    bool told = false;
    for (const auto& m : rec.messages)
        told = told || m.text == "The main routine don't converge on a solution. See doc for help.";
    EXPECT_TRUE(told);
    EXPECT_FALSE(s.Fix.Converged);
    EXPECT_EQ(s.Fix.IterCount, 101);
    ASSERT_EQ(s.Lines.ObsCount, 2);
    for (int i = 1; i <= 2; ++i) EXPECT_TRUE(std::isfinite(s.Lines.Intercept(i))) << i;
    const NumericReport r = BuildNumericReport(ReportInputsOf(s), s.Fix, s.Obs, s.Details);
    EXPECT_EQ(r.fills[11].Text().rfind("101 (NOT CONVERGED", 0), 0u) << r.fills[11].Text();
}

}  // namespace orvex
