// The status line that shows the fix.
#include "workbench/status_line.h"

#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

#include "navlib/inout_lib.h"
#include "navlib/number_format.h"
#include "workbench/core/report_numeric.h"
#include "workbench/workbench_state.h"

namespace orvex {

// Builds a status bar with one stretching label for a simple message and one framed label per
// panel key; each panel gets this object as event filter so that double-clicks reach eventFilter.
StatusLine::StatusLine(QMainWindow& window, StatusLineLinks links)
    : QObject(&window), links_(std::move(links)) {
    bar_ = new QStatusBar(&window);
    bar_->setObjectName("staNumDisp");
    bar_->setSizeGripEnabled(true);
    window.setStatusBar(bar_);
    simpleText_ = new QLabel(bar_);
    simpleText_->setObjectName("staNumDisp_Simple");
    bar_->addWidget(simpleText_, 1);
    for (const QString& key : PanelKeys()) {
        auto* panel = new QLabel(bar_);
        panel->setObjectName("staNumDisp_" + key);
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        // These widths are only a starting floor; Fill resets each panel's minimum width from its
        // text.
        panel->setMinimumWidth(key == "MPP" || key == "TimeTruePos" || key == "Full" ? 120 : 50);
        // The key stored here is how eventFilter tells which panel was double-clicked.
        panel->setProperty("PanelKey", key);
        panel->installEventFilter(this);
        bar_->addPermanentWidget(panel, key == "MPP" ? 2 : 1);
        panels_[key] = panel;
    }
    // Starts in panel mode, with the simple label empty and hidden.
    SetSimple(false);
}

// Built once; the panels are added to the bar in this order, left to right.
const QStringList& StatusLine::PanelKeys() {
    static const QStringList keys = {"TimeTruePos", "MPP",   "Proba", "Ellipse", "Circle",
                                     "Course",      "Speed", "Full",  "Iter",    "SystErr"};
    return keys;
}

// Null for a key not in PanelKeys, which Fill's setter skips.
QLabel* StatusLine::Panel(const QString& key) const {
    const auto it = panels_.find(key);
    return it == panels_.end() ? nullptr : it->second;
}

// The simple label and the panels are never shown together; the text is stored even when the label
// is hidden.
void StatusLine::SetSimple(bool simple, const QString& text) {
    simple_ = simple;
    simpleText_->setText(text);
    simpleText_->setVisible(simple);
    for (auto& [key, panel] : panels_) panel->setVisible(!simple);
}

void StatusLine::Fill(const WorkbenchState& s, bool systErrShown) {
    const FixResult& f = s.Fix;
    const std::string sep = s.DecSep;
    auto set = [this](const char* key, const std::string& text) {
        QLabel* p = Panel(key);
        if (!p) return;
        // Each panel as wide as its text, so that none is cut short.
        const QString t = QString::fromStdString(text);
        p->setText(t);
        // The minimum is replaced, not raised: a text advance of 100 with a frame width of 1 gives
        // 110.
        p->setMinimumWidth(p->fontMetrics().horizontalAdvance(t) + 2 * p->frameWidth() + 8);
    };
    set("TimeTruePos", FormatDateTime(s.TimeTruePos, "d mmm yyyy hh:mm:ss", s.Dates));
    set("MPP", FormatLatitude(f.MppLat, sep) + " " + FormatLongitude(f.MppLong, sep));
    set("Proba", FormatNumber(s.Proba * 100.0, "#0.0", sep) + " %");
    const bool estimated = PrecisionEstimated(f, s.Obs.ObsCount);
    auto miles = [&](double degrees) {
        // Degrees times 60 give nautical miles, e.g. 0.05 gives 3.00; without an estimated
        // precision both panels show kNotAvailable.
        return estimated ? FormatNumber(degrees * 60.0, "#0'.00", sep) : std::string(kNotAvailable);
    };
    set("Ellipse", "NS " + miles(f.EllipseNS) + " EW " + miles(EllipseEastMiles(f) / 60.0));
    set("Circle", "R " + miles(f.CircleRadius));
    // The course is replaced only for a four-unknown solution whose course came out undetermined.
    const bool courseShown = f.UnknownCount != 4 || !f.CourseUndetermined;
    set("Course", courseShown ? FormatNumber(s.Course, "000°.0", sep) : "Course undetermined");
    set("Speed", FormatNumber(s.Speed, "##0'.0", sep));
    // Kept when the full routine is wanted with at least eight observations and eight good ones,
    // yet fewer than four unknowns were solved.
    const char* mode = "Trunc. Not enough time spread.";
    if (f.UnknownCount == 4)
        mode = "Full";
    else if (!s.FullRoutine)
        mode = "Trunc. User preference.";
    else if (s.Obs.ObsCount < 8)
        mode = "Trunc. Not enough obs.";
    else if (f.GoodObsCount < 8)
        mode = "Trunc. Not enough good obs.";
    set("Full", mode);
    set("Iter", "Iter " + std::to_string(f.IterCount));
    set("SystErr",
        systErrShown ? "Err " + FormatNumber(f.SystErr, "+#0'.0;-#0'.0", sep) : std::string());
    SetSimple(false);
}

bool StatusLine::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        const QVariant key = watched->property("PanelKey");
        if (key.isValid()) {
            if (links_.PanelDoubleClicked) links_.PanelDoubleClicked(key.toString());
            // Consumed even when no callback is set; other events fall through.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace orvex
