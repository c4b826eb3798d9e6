// The great-circle tab of the sailing utilities page: its controls (with
// the reference-ellipsoid frames of both position tabs), the limit
// spinners, the outline and the great-circle case.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QTextDocument>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>

#include "navlib/inout_lib.h"
#include "navlib/nautical_angles.h"
#include "platform/message_box.h"
#include "platform/rtf_reader.h"
#include "platform/up_down_buttons.h"
#include "sailing/core/great_circle_sailing.h"
#include "sailing/core/utility_fault.h"
#include "sailing/great_circle_report_box.h"
#include "sailing/utilities_layout.h"
#include "sailing/utilities_page.h"

namespace orvex {

using namespace utilities_layout;

// Lays out the great-circle tab's grid: the two positions (field indexes 2 and 3), the maximum
// latitude and longitude interval (index 4) with their spinners, and an erase-all button.
// BuildEllipsoidFrames has to come before BuildOutlineAndReport, which finds its row from
// fraEllipsoid[1].
void UtilitiesPage::BuildGreatCircleControls() {
    QGridLayout* gc = FieldGrid(this, 1);
    QWidget* gcW = gc->parentWidget();
    for (size_t i = 2; i < 4; ++i) {
        // i = 2 takes position labels 0 and 1, and i = 3 takes labels 2 and 3.
        const size_t label = 2 * (i - 2);
        Relabel(gc, mskLat[i], kPositionLabels[label]);
        Relabel(gc, mskLong[i], kPositionLabels[label + 1]);
        mskLat[i]->setToolTip(kLatitudeTip);
        mskLong[i]->setToolTip(kLongitudeTip);
        const int field = static_cast<int>(i);
        PlaceBeside(gc, mskLat[i],
                    MakeEraseButton(PositionEraser(field, false), "Erase latitude", gcW), 2);
        PlaceBeside(gc, mskLong[i],
                    MakeEraseButton(PositionEraser(field, true), "Erase longitude", gcW), 2);
    }
    Relabel(gc, mskLat[4], "Max. Latitude :");
    Relabel(gc, mskLong[4], "Long. interval :");
    mskLat[4]->setToolTip("Enter max. lat. you don't want to exceed");
    mskLong[4]->setToolTip("Enter long. interval between 2 waypoints");
    PlaceBeside(gc, mskLat[4], MakeEraseButton(kEraseLimitLat, "Erase max. latitude", gcW), 2);
    PlaceBeside(gc, mskLong[4], MakeEraseButton(kEraseLongInterval, "Erase long. interval", gcW),
                2);
    // The latitude spinner shares one cell with lblNS, which RunGreatCircleCase sets to the
    // limit's hemisphere; the zero margins keep the pair tight.
    auto* box = new QWidget(gcW);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    updLat = new UpDownButtons("updLat", box);
    lblNS = new QLabel(box);
    lblNS->setObjectName("lblNS");
    lblNS->setMinimumWidth(12);
    h->addWidget(updLat);
    h->addWidget(lblNS);
    PlaceBeside(gc, mskLat[4], box, 3);
    updLong = new UpDownButtons("updLong", gcW);
    PlaceBeside(gc, mskLong[4], updLong, 3);
    connect(updLat, &UpDownButtons::UpClick, this, [this] { updLat_Click(true); });
    connect(updLat, &UpDownButtons::DownClick, this, [this] { updLat_Click(false); });
    connect(updLong, &UpDownButtons::UpClick, this, [this] { updLong_Click(true); });
    connect(updLong, &UpDownButtons::DownClick, this, [this] { updLong_Click(false); });
    gc->addWidget(MakeEraseButton(kEraseGreatCircleTab, "Erase all", gcW), gc->rowCount(), 1,
                  Qt::AlignLeft);
    BuildEllipsoidFrames();
    BuildOutlineAndReport();
}

// Both position tabs (0 and 1) get a frame in a fresh row across columns 0 to 3; only the
// great-circle frame adds the note on geodesics.
void UtilitiesPage::BuildEllipsoidFrames() {
    for (int i = 0; i < 2; ++i) {
        QGridLayout* g = FieldGrid(this, i);
        QWidget* parent = g->parentWidget();
        auto* frame = new QGroupBox(" Reference ellipsoid ", parent);
        frame->setObjectName(Indexed("fraEllipsoid", i));
        auto* v = new QVBoxLayout(frame);
        v->addWidget(new QLabel("You are currently using", frame));
        auto* name = new QLabel(frame);
        name->setObjectName(Indexed("lblChoosenEllipsoid", i));
        name->setToolTip("2x click to change ellipsoid");
        QFont f = name->font();
        f.setBold(true);
        name->setFont(f);
        // The page's event filter receives this label's events, where the double-click offered by
        // its tooltip is handled.
        name->installEventFilter(this);
        name->setProperty("UtilEllipsoidLabel", true);
        v->addWidget(name);
        v->addWidget(new QLabel("as reference ellipsoid for all the computations.", frame));
        auto* sphere = new QLabel(
            i == 0 ? "Use \"Normal Sphere\" to compare with traditional results."
                   : "Use \"Normal Sphere\" to compare with traditional results.\n"
                     "On an ellipsoid the track is a geodesic: its vertex, distance and\n"
                     "courses differ slightly from those of a great circle on a sphere.",
            frame);
        sphere->setObjectName(Indexed("lblSphere", i));
        v->addWidget(sphere);
        v->addStretch(1);
        g->addWidget(frame, g->rowCount(), 0, 1, 4);
        fraEllipsoid[static_cast<size_t>(i)] = frame;
        lblChoosenEllipsoid[static_cast<size_t>(i)] = name;
    }
}

// The outline tree takes the very cell of the great-circle ellipsoid frame, hidden, so
// RunGreatCircleCase can hide the frame and show the tree in its place. The report editor fills
// column 4 down to that row. Spare width is split 1 to 4 between column 3 and the report, and
// spare height goes to that row.
void UtilitiesPage::BuildOutlineAndReport() {
    QGridLayout* gc = FieldGrid(this, 1);
    QWidget* gcW = gc->parentWidget();
    outGCRes = new QTreeWidget(gcW);
    outGCRes->setObjectName("outGCRes");
    outGCRes->setHeaderHidden(true);
    outGCRes->setRootIsDecorated(false);
    outGCRes->setIndentation(14);
    outGCRes->setVisible(false);
    outGCRes->setMinimumHeight(230);
    const int row = RowOf(gc, fraEllipsoid[1]);
    gc->addWidget(outGCRes, row, 0, 1, 4);
    rtfCalcWP->setParent(gcW);
    rtfCalcWP->setMinimumWidth(500);
    gc->addWidget(rtfCalcWP, 0, 4, row + 1, 1);
    gc->setColumnStretch(3, 1);
    gc->setColumnStretch(4, 4);
    gc->setRowStretch(row, 1);
}

void UtilitiesPage::updLat_Click(bool up) {
    // The limit is shown without its hemisphere, and after a computation it
    // holds the vertex's sign: the arrows step its size.
    double& v = shared_.Lat(5);
    const double size = std::fabs(v), sign = v < 0.0 ? -1.0 : 1.0;
    // An up click on a zero limit takes the larger-sized position latitude with its sign, so 40
    // and -50 give -50. Otherwise an up click adds a degree only while the size is at most 89,
    // stopping at 90. A down click removes one only while the size is at least 1, and the sign is
    // kept.
    if (up) {
        if (v == 0.0)
            v = std::fabs(shared_.Lat(3)) >= std::fabs(shared_.Lat(4)) ? shared_.Lat(3)
                                                                       : shared_.Lat(4);
        else if (size <= 89.0)
            v = sign * (size + 1.0);
    } else if (size >= 1.0) {
        v = sign * (size - 1.0);
    }
    // Only the first six characters of the formatted latitude go into the field before it is
    // committed.
    mskLat[4]->SetMaskedText(Q(FormatLatitude(v, shared_.DecSep)).left(6));
    mskLat[4]->Commit();
}

// Steps the longitude interval by one degree, up only below 99 and down only above 1. The field
// then gets six characters of the formatted longitude, starting from the second one, and is
// committed.
void UtilitiesPage::updLong_Click(bool up) {
    double& v = shared_.Long(5);
    if (up) {
        if (v < 99.0) v += 1.0;
    } else if (v > 1.0) {
        v -= 1.0;
    }
    mskLong[4]->SetMaskedText(Q(FormatLongitude(v, shared_.DecSep)).mid(1, 6));
    mskLong[4]->Commit();
}

// Rebuilds the tree from state_.GCOutline. parents keeps the latest item at each level, so rows at
// levels 2 and 3 hang under the latest item one level up, while levels 0 and 1 go at the top and
// level 0 is hidden. Levels 1, 2, 3, 2 give one top item with two children, the first of which
// holds a grandchild.
void UtilitiesPage::ShowOutline() {
    outGCRes->clear();
    std::array<QTreeWidgetItem*, 4> parents{};
    for (const OutlineRow& r : state_.GCOutline) {
        const int level = std::clamp(r.Level, 0, 3);
        const auto at = static_cast<size_t>(level);
        // A level-2 or level-3 row with no parent yet goes to the top level.
        QTreeWidgetItem* parent = level >= 2 ? parents[at - 1] : nullptr;
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(outGCRes);
        item->setText(0, Q(r.Text));
        item->setData(0, Qt::UserRole, level);
        item->setHidden(level == 0);
        if (level >= 1) parents[at] = item;
    }
    outGCRes->expandAll();
}

// Hides the earlier results and throws UtilityFault when the template path is empty or missing
// (53) or is not a regular file (75). It also throws when the file fails to read and cannot be
// opened (75, with the open error), or fails to read as RTF or holds fewer than
// kGreatCircleSlotCount "§" marks (321). It returns normally otherwise.
void UtilitiesPage::CheckGreatCircleTemplate() {
    // Named at start even when it could not be read there.
    const QString path = rtfCalcWP->FileName();
    const QFileInfo info(path);
    QString problem;
    int number = 0;
    int marks = 0;
    if (path.isEmpty() || !info.exists()) {
        number = 53;
        problem = "File not found: CalcWP.rtf";
    } else if (!info.isFile()) {
        number = 75;
        problem = "Path/File access error: CalcWP.rtf is not a regular file.";
    } else {
        // Read aside and its marks counted, as the numeric report's template
        // is: a template cut short or without its marks would give a report
        // without its figures.
        QTextDocument probe;
        const RtfReadResult read = ReadRtfFile(path, probe);
        marks = static_cast<int>(probe.toRawText().count(QStringLiteral("§")));
        // Opening the file directly tells an access failure from a format failure once the RTF
        // read has failed.
        if (!read.ok && !QFile(path).open(QIODevice::ReadOnly)) {
            number = 75;
            problem = "Path/File access error: CalcWP.rtf cannot be read (" +
                      QFile(path).errorString() + ").";
        } else if (!read.ok || marks < kGreatCircleSlotCount) {
            // A failed read reports 0 marks, whatever the probe holds.
            number = 321;
            problem = QString(
                          "Invalid file format: the great-circle report template CalcWP.rtf "
                          "holds %1 of its %2 marks \"§\"; put the program's own template back "
                          "beside the program.")
                          .arg(read.ok ? marks : 0)
                          .arg(kGreatCircleSlotCount);
        }
    }
    if (number != 0) {
        // An earlier report would now disagree with the inputs.
        HideGreatCircleResults();
        throw UtilityFault(number, problem.toStdString());
    }
}

void UtilitiesPage::RunGreatCircleCase() {
    // The report template is read at each computation; without it nothing
    // is computed and the error report names what is wrong with the file.
    CheckGreatCircleTemplate();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    GreatCircleInputs in;
    in.Lat3 = shared_.Lat(3);
    in.Long3 = shared_.Long(3);
    in.Lat4 = shared_.Lat(4);
    in.Long4 = shared_.Long(4);
    in.LimitEntered = state_.UtilEntered[kUtilLimitLat];
    in.Limit = shared_.Lat(5);
    in.IntervalEntered = state_.UtilEntered[kUtilLongInterval];
    in.Interval = shared_.Long(5);
    GreatCircleResult r;
    try {
        r = ComputeGreatCircle(in, state_.Earth.Model);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();

    // An applied limit is stored back with its sign, and lblNS shows its hemisphere, before any
    // refusal below, so the latitude spinner then steps from it.
    if (r.LimitApplied) {
        shared_.Lat(5) = r.Limit;
        lblNS->setText(r.Limit > 0.0 ? "N" : "S");
    }
    if (r.LimitError != 0) {
        RefuseGreatCircleLimit(r.LimitError);
        return;
    }

    GreatCircleReportContext ctx;
    ctx.EllipsoidName = state_.Earth.Name;
    ctx.DecSep = shared_.DecSep;
    ctx.Sphere = state_.Earth.Model.IsSphere();
    // The editor is reloaded and its selection put at the start before the report is filled.
    rtfCalcWP->Reload();
    rtfCalcWP->SetSelStart(0);
    FillGreatCircleReport(*rtfCalcWP, in, r, ctx);
    UpdateGreatCircleOutline(state_.GCOutline, in, r, ctx);
    // The waypoint table is replaced only when waypoints came back; RLDist and RLCourse take the
    // theoretical distance and the single rhumb-line course.
    if (r.HasWaypoints) state_.WaypointTable = r.Waypoints;
    state_.RLDist = r.Theoretical;
    state_.RLCourse = r.SingleRLCourse;

    // Hiding the frame lets the outline take its cell.
    fraEllipsoid[1]->setVisible(false);
    ShowOutline();
    outGCRes->setVisible(true);
    rtfCalcWP->SetSelStart(0);
    rtfCalcWP->Refresh();
    // Shown at once: a wait that turned the event loop here let a click or
    // a key run into the middle of this computation.
    rtfCalcWP->setVisible(true);
    // cmdAskPrint[0] is this tab's Print button.
    cmdAskPrint[0]->setEnabled(true);
}

// Error 1 names the departure latitude; any other value names the arrival latitude.
void UtilitiesPage::RefuseGreatCircleLimit(int error) {
    // A refused limit is no result: the previous sailing is withdrawn
    // (report, outline, print and the distance handed to the ETA tab) rather
    // than left beside a report stopped halfway. A distance the user typed
    // on the rhumb-line tab stays his.
    rtfCalcWP->clear();
    // The outline is cut back to its headings and shown that way.
    state_.GCOutline = GreatCircleOutlineHeadings();
    ShowOutline();
    HideGreatCircleResults();
    state_.RLDist = state_.UtilEntered[kUtilRLDist] ? state_.RLDistTyped : 0.0;
    ShowMessage(kIconExclamation + kButtonsOk, kInputErrorTitle,
                error == 1 ? QString("The maximum latitude is smaller than the departure latitude.")
                           : QString("The maximum latitude is smaller than the arrival latitude."),
                this);
    const QString t = mskLat[4]->MaskedText();
    // The text's last two characters become "_'", so a six-character text keeps its first four;
    // texts shorter than two are left as they are.
    if (t.size() >= 2) mskLat[4]->SetMaskedText(t.left(t.size() - 2) + "_'");
    mskLat[4]->setFocus();
}

}  // namespace orvex
