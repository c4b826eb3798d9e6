// Entries typed into the masked fields of the star-fix wizard and the
// azimuth tool, each field holding an old value and entered by Tab or by a
// click at the left end, middle or right end of its text: the keys of one
// entry make the new value and the field shows what is stored.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <map>

#include "companion_driver.h"
#include "tests/entry_checks.h"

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

// The names of the controls Tab (or Shift+Tab) stops on from `from`, key by
// key, until it comes back to `from` or after `max` keys.
QStringList TabWalk(QWidget* from, bool back, int max = 30) {
    from->setFocus(Qt::OtherFocusReason);
    QStringList walk;
    for (int i = 0; i < max; ++i) {
        back ? test::BackTab() : test::Tab();
        QWidget* at = QApplication::focusWidget();
        if (at == from || at == nullptr) break;
        walk << at->objectName();
    }
    return walk;
}

// Guards the erase buttons of the wizard's step 1 and of the azimuth tool as
// Tab stops: Tab went from each position field to its "Erase latitude" or
// "Erase longitude" button, so a blank typed in the longitude after the
// latitude pressed "Erase latitude". Tab walks the fields, both ways; the
// buttons are for the mouse.
void CheckTabWalk(QWidget* window, const char* from, const QStringList& fields) {
    SCOPED_TRACE(from);
    auto* start = test::OwnNamed<QWidget>(window, from);
    const QStringList walk = TabWalk(start, false);
    EXPECT_EQ(walk.mid(0, static_cast<int>(fields.size())), fields);
    for (const QString& name : walk)
        EXPECT_FALSE(name.startsWith("cmdEraseObsPos")) << name.toStdString();
    QStringList back = TabWalk(start, true);
    std::reverse(back.begin(), back.end());
    EXPECT_EQ(back, walk);
    // A position typed from field to field.
    test::Click(test::OwnNamed<MaskedField>(window, "mskLat"), test::Place::LeftEnd);
    test::Type("35100n\t030050W\t");
    EXPECT_EQ(test::Shown(window, "mskLat"), "35°10'.0 N");
    EXPECT_EQ(test::Shown(window, "mskLong"), "030°05'.0 W");
}

TEST(CompanionTypedFields, TabWalksPastTheEraseButtons) {
    PlatformScript script;
    CompanionLinks links;
    links.Clock = std::make_shared<ManualSystemClock>();
    {
        FrmStarFixWizard w(links);
        w.resize(640, 520);
        w.SetTag("FromMain");
        test::Activate(&w);
        CheckTabWalk(&w, "dtpTime", {"mskLat", "mskLong", "mskHeightM", "mskHeightF", "cmdErase"});
    }
    FrmAzimuth t(links);
    test::Activate(&t);
    CheckTabWalk(&t, "cboBody",
                 {"dtpTime", "mskLat", "mskLong", "mskCourse_0", "mskCourse_1", "mskCourse_2",
                  "mskVariation"});
    EXPECT_TRUE(script.messages.empty()) << script.LastText().toStdString();
}

}  // namespace
}  // namespace orvex
