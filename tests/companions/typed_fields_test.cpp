// Entries typed into the masked fields of the star-fix wizard and the
// azimuth tool, each field holding an old value and entered by Tab or by a
// click at the left end, middle or right end of its text: the keys of one
// entry make the new value and the field shows what is stored.
#include <gtest/gtest.h>

#include <map>

#include "companion_driver.h"
#include "tests/entry_checks.h"
#include "tests/position_entries.h"

namespace orvex {
namespace {

constexpr double kMin = 1.0 / 60.0;
const char* const kNoLatHemisphere = "A latitude can only be N (North) or S (South).";
const char* const kNoLongHemisphere = "A longitude can only be W (West) or E (East).";

QString AsIs(const QString& t) {
    return t;
}

// Guards the wizard's position and height of eye.
TEST(CompanionTypedFields, Wizard) {
    PlatformScript script;
    CompanionLinks links;
    links.Clock = std::make_shared<ManualSystemClock>();
    FrmStarFixWizard w(links);
    w.resize(640, 520);
    w.SetTag("FromMain");
    test::Activate(&w);
    const auto stored = [&](const QString& n) {
        const WizardInputs& in = w.Inputs();
        const std::map<QString, double> v = {{"mskLat", in.lat},
                                             {"mskLong", in.lon},
                                             {"mskHeightM", in.heightEye},
                                             {"mskHeightF", in.heightEye / 0.3048}};
        return v.at(n);
    };
    test::CheckFieldEntries(
        &w,
        {{"mskLat", "12°34'.5 N", "41100n", "41°10'.0 N", 41 + 10 * kMin},
         {"mskLat", "12°34'.5 N", "4110", "", 0, kNoLatHemisphere},
         {"mskLong", "012°34'.5 E", "0051230w", "005°12'.3 W", -(5 + 12.3 * kMin)},
         {"mskLong", "012°34'.5 E", "512", "", 0, kNoLongHemisphere},
         {"mskHeightM", "14.0", "2", "02.0", 2},
         {"mskHeightM", "14.0", "12.5", "12.5", 12.5},
         {"mskHeightF", "045.9", "8", "008.0", 8},
         {"mskHeightF", "045.9", "328", "328.0", 328}},
        stored, script, AsIs);
}

// Guards the azimuth tool's position, directions and variation.
TEST(CompanionTypedFields, AzimuthTool) {
    PlatformScript script;
    CompanionLinks links;
    links.Clock = std::make_shared<ManualSystemClock>();
    FrmAzimuth t(links);
    test::Activate(&t);
    const auto stored = [&](const QString& n) {
        const AzimuthInputs& in = t.Inputs();
        const std::map<QString, double> v = {{"mskLat", in.lat},
                                             {"mskLong", in.lon},
                                             {"mskCourse_0", in.direction[0]},
                                             {"mskCourse_1", in.direction[1]},
                                             {"mskCourse_2", in.direction[2]},
                                             {"mskVariation", std::fabs(in.variation)}};
        return v.at(n);
    };
    test::CheckFieldEntries(
        &t,
        {{"mskLat", "12°34'.5 N", "41100n", "41°10'.0 N", 41 + 10 * kMin},
         {"mskLat", "12°34'.5 N", "4110", "", 0, kNoLatHemisphere},
         {"mskLong", "012°34'.5 E", "0051230w", "005°12'.3 W", -(5 + 12.3 * kMin)},
         {"mskLong", "012°34'.5 E", "512", "", 0, kNoLongHemisphere},
         {"mskCourse_0", "235°.0", "45", "045°.0", 45},
         {"mskCourse_0", "235°.0", "1234", "123°.4", 123.4},
         {"mskCourse_1", "235°.0", "7", "007°.0", 7},
         {"mskCourse_2", "235°.0", "3599", "359°.9", 359.9},
         {"mskVariation", "003°.0", "5", "005°.0", 5},
         {"mskVariation", "003°.0", "0125", "012°.5", 12.5}},
        stored, script, AsIs);
}

// Guards the azimuth tool's position typed with blanks between its groups.
TEST(CompanionTypedFields, AzimuthToolPositionsTypedWithBlanks) {
    PlatformScript script;
    CompanionLinks links;
    links.Clock = std::make_shared<ManualSystemClock>();
    FrmAzimuth t(links);
    test::Activate(&t);
    const auto stored = [&](const QString& n) {
        return n == "mskLat" ? t.Inputs().lat : t.Inputs().lon;
    };
    test::CheckFieldEntries(&t, test::PositionsTypedWithBlanks("mskLat", "mskLong"), stored, script,
                            AsIs);
}

// Guards a refused position typed again: the keys after the refusal
// overwrote the refused text from where its caret stood.
TEST(CompanionTypedFields, WizardRefusalsTypedAgain) {
    PlatformScript script;
    CompanionLinks links;
    links.Clock = std::make_shared<ManualSystemClock>();
    FrmStarFixWizard w(links);
    w.resize(640, 520);
    w.SetTag("FromMain");
    test::Activate(&w);
    const auto wizard = [&](const QString& n) {
        return n == "mskLat" ? w.Inputs().lat : w.Inputs().lon;
    };
    test::CheckRetypedEntries(
        &w,
        {{"mskLat", "3550", kNoLatHemisphere, "35500n", "35°50'.0 N", 35 + 50 * kMin, Qt::Key_Right,
          1, "3n", "35°50'.3 N", 35 + 50.3 * kMin},
         {"mskLong", "1850000w", "Longitude > 180°.", "0303000w", "030°30'.0 W", -30.5, 0, 1, "7",
          "175°00'.0 W", -175}},
        wizard, script, AsIs);
}

// Guards the same in the azimuth tool's position, directions and variation.
TEST(CompanionTypedFields, AzimuthToolRefusalsTypedAgain) {
    PlatformScript script;
    CompanionLinks links;
    links.Clock = std::make_shared<ManualSystemClock>();
    FrmAzimuth t(links);
    test::Activate(&t);
    const auto azimuth = [&](const QString& n) {
        const AzimuthInputs& in = t.Inputs();
        const std::map<QString, double> v = {{"mskLat", in.lat},
                                             {"mskLong", in.lon},
                                             {"mskCourse_0", in.direction[0]},
                                             {"mskVariation", std::fabs(in.variation)}};
        return v.at(n);
    };
    test::CheckRetypedEntries(&t,
                              {{"mskLat", "95300n", "Latitude > 90°.", "41100s", "41°10'.0 S",
                                -(41 + 10 * kMin), Qt::Key_Home, 1, "4", "45°30'.0 N", 45.5},
                               {"mskLong", "012300", kNoLongHemisphere, "0051230w", "005°12'.3 W",
                                -(5 + 12.3 * kMin), 0, 9, "w", "012°30'.0 W", -12.5},
                               {"mskCourse_0", "400", "Bearing or heading > 360°", "235", "235°.0",
                                235, Qt::Key_Home, 1, "3", "300°.0", 300},
                               {"mskVariation", "400", "The variation cannot be over 360°.", "5",
                                "005°.0", 5, Qt::Key_Left, 5, "01", "010°.0", 10}},
                              azimuth, script, AsIs);
}

}  // namespace
}  // namespace orvex
