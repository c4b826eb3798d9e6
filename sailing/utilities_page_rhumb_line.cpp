// The rhumb-line tab of the sailing utilities page: its controls, the
// distance field, the departure-arrival swap and the rhumb-line case.
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <cmath>

#include "navlib/inout_lib.h"
#include "navlib/nautical_angles.h"
#include "navlib/number_format.h"
#include "sailing/core/rhumb_line_utility.h"
#include "sailing/core/utility_fault.h"
#include "sailing/utilities_layout.h"
#include "sailing/utilities_page.h"

namespace orvex {

using namespace utilities_layout;

namespace {

// The red sign shown while the rhumb-line inputs pose no problem.
QPixmap StopPicture() {
    // A 28 by 28 transparent picture: a 24-pixel red disc with a white 2-pixel outline and a white
    // bar across its middle, inset by 2 pixels so the pen stays inside the picture.
    QPixmap pm(28, 28);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(200, 0, 0));
    p.setPen(QPen(Qt::white, 2));
    p.drawEllipse(2, 2, 24, 24);
    p.drawRect(7, 12, 14, 4);
    return pm;
}

}  // namespace

// Lays out the rhumb-line grid. Each input gets an erase button in column 2 and the distance unit
// label goes in column 3. A new bottom row holds the swap and erase-all buttons. The stop sign
// spans rows 0 and 1 in column 4, and column 5 takes the spare width.
void UtilitiesPage::BuildRhumbLineControls() {
    QGridLayout* rl = FieldGrid(this, 0);
    QWidget* rlW = rl->parentWidget();
    // Slot 0 is the departure and slot 1 the arrival. kPositionLabels holds a latitude and a
    // longitude label per slot, hence indices 2i and 2i+1.
    for (size_t i = 0; i < 2; ++i) {
        Relabel(rl, mskLat[i], kPositionLabels[2 * i]);
        Relabel(rl, mskLong[i], kPositionLabels[2 * i + 1]);
        mskLat[i]->setToolTip(kLatitudeTip);
        mskLong[i]->setToolTip(kLongitudeTip);
        const int field = static_cast<int>(i);
        PlaceBeside(rl, mskLat[i],
                    MakeEraseButton(PositionEraser(field, false), "Erase latitude", rlW), 2);
        PlaceBeside(rl, mskLong[i],
                    MakeEraseButton(PositionEraser(field, true), "Erase longitude", rlW), 2);
    }
    Relabel(rl, mskCourse1, "Course :");
    Relabel(rl, mskDist, "Distance :");
    mskCourse1->setToolTip("Enter degrees [°] & tenths of degree");
    mskDist->setToolTip("Enter nautical miles & hundredths of nautical mile");
    PlaceBeside(rl, mskCourse1, MakeEraseButton(kEraseRLCourse, "Erase course", rlW), 2);
    PlaceBeside(rl, mskDist, MakeEraseButton(kEraseRLDist, "Erase distance", rlW), 2);
    // The label is taken out of the grid first so it is not held in two cells once placed beside
    // the distance.
    rl->removeWidget(lblDistance1);
    PlaceBeside(rl, mskDist, lblDistance1, 3);
    {
        // Read after all fields are placed, so the buttons land on a row below them.
        const int row = rl->rowCount();
        auto* cmdShift = new QPushButton(u8"Departure ⇅ Arrival", rlW);
        cmdShift->setObjectName("cmdShift");
        cmdShift->setToolTip("Invert departure - arrival");
        connect(cmdShift, &QPushButton::clicked, this, &UtilitiesPage::cmdShift_Click);
        rl->addWidget(cmdShift, row, 1);
        rl->addWidget(MakeEraseButton(kEraseRhumbLineTab, "Erase all", rlW), row, 2, 1, 2,
                      Qt::AlignLeft);
        imgStopCompute = new QLabel(rlW);
        imgStopCompute->setObjectName("imgStopCompute");
        imgStopCompute->setPixmap(StopPicture());
        imgStopCompute->setToolTip("Not able to compute");
        rl->addWidget(imgStopCompute, 0, 4, 2, 1, Qt::AlignLeft | Qt::AlignTop);
        rl->setColumnStretch(5, 1);
    }
}

void UtilitiesPage::mskDist_LostFocus() {
    MaskedField* f = mskDist;
    if (f->IsEmptyEntry()) {
        state_.UtilEntered[kUtilRLDist] = false;
        TestCompute(0);
        return;
    }
    state_.RLDist = ParsePositiveText(f->MaskedText().toStdString(), shared_.DecSep);
    state_.RLDistTyped = state_.RLDist;
    // ParsePositiveText reports a negative entry as kNegativeNumber. The field is refused, and its
    // entered flag keeps its previous state.
    if (state_.RLDist == kNegativeNumber) {
        f->Reject("Negative distance.", MaskedField::RejectMode::ReplaceLastWithPrompt);
        return;
    }
    state_.UtilEntered[kUtilRLDist] = true;
    f->SetBackColor(kValidGreen);
    f->ShowCommitted(
        QString::fromStdString(FormatNumber(state_.RLDist, "00000.00", shared_.DecSep)));
    TestCompute(0);
}

// Exchanges the departure and arrival texts, then re-commits all four fields so their validators
// rebuild the position slots and entered flags from the new texts.
void UtilitiesPage::cmdShift_Click() {
    const std::string sep = shared_.DecSep;
    // An empty field travels as the blank mask text. A field that receives it goes back to the
    // window colour, since it no longer holds a value.
    auto swap = [](MaskedField* a, MaskedField* b, const QString& blank) {
        const QString ta = a->IsEmptyEntry() ? blank : a->MaskedText();
        const QString tb = b->IsEmptyEntry() ? blank : b->MaskedText();
        a->SetMaskedText(tb);
        b->SetMaskedText(ta);
        if (tb == blank) a->SetBackColor(MaskedField::WindowColor());
        if (ta == blank) b->SetBackColor(MaskedField::WindowColor());
    };
    swap(mskLat[0], mskLat[1], BlankPosition(true));
    swap(mskLong[0], mskLong[1], BlankPosition(false));
    // Cleared before committing, so a field left empty by the swap does not still count as
    // entered; each accepted commit sets its flag again.
    for (UtilFlag i :
         {kUtilRLDepartureLat, kUtilRLDepartureLong, kUtilRLArrivalLat, kUtilRLArrivalLong})
        state_.UtilEntered[i] = false;
    mskLat[0]->Commit();
    mskLong[0]->Commit();
    mskLat[1]->Commit();
    mskLong[1]->Commit();
    // Course and distance are erased, so neither value from the previous direction is kept as an
    // input.
    cmdErase_Click(kEraseRLCourse);
    cmdErase_Click(kEraseRLDist);
}

void UtilitiesPage::RunRhumbLineCase() {
    const RhumbLineProblem problem = ChooseRhumbLineProblem(state_.UtilEntered);
    // No solvable combination of entered flags: the stop sign is shown and nothing is computed.
    if (problem == RhumbLineProblem::None) {
        imgStopCompute->setVisible(true);
        return;
    }
    imgStopCompute->setVisible(false);
    // Once a result is shown, it is recomputed only when rlComputePressed_ is set.
    if (state_.RLShown && !rlComputePressed_) return;
    // The stop sign is hidden, but nothing is solved until the departure is complete.
    if (problem == RhumbLineProblem::DepartureIncomplete) return;
    // The solver reads and rewrites this copy. Results reach the shared slots only after every
    // output is checked to be finite, so an overflow leaves the stored values untouched.
    RhumbLineValues v;
    v.Lat1 = shared_.Lat(1);
    v.Long1 = shared_.Long(1);
    v.Lat2 = shared_.Lat(2);
    v.Long2 = shared_.Long(2);
    v.Course = state_.RLCourse;
    v.Dist = state_.RLDist;
    const SailingStatus status = SolveRhumbLine(problem, v, state_.Earth.Model);
    for (double x : {v.Lat2, v.Long2, v.Course, v.Dist})
        if (!std::isfinite(x)) throw UtilityFault(UtilityFault::kOverflow, "Overflow");
    shared_.Lat(2) = v.Lat2;
    shared_.Long(2) = v.Long2;
    state_.RLCourse = v.Course;
    state_.RLDist = v.Dist;
    const std::string& sep = shared_.DecSep;
    // A refused problem has no result: its result fields are left empty
    // rather than show the routine's neutral values as an answer.
    const bool refused = status == SailingStatus::NoSolution;
    auto show = [refused](MaskedField* f, const std::string& text) {
        f->SetMaskedText(refused ? QString() : QString::fromStdString(text));
        f->SetBackColor(refused ? MaskedField::WindowColor() : kComputedYellow);
    };
    MaskedField* dist = mskDist;
    // Only the unknowns of the chosen case are written and painted yellow; the fields the user
    // typed stay as they are.
    switch (problem) {
        case RhumbLineProblem::Direct:
            show(mskLat[1], FormatLatitude(v.Lat2, sep));
            show(mskLong[1], FormatLongitude(v.Long2, sep));
            break;
        case RhumbLineProblem::ByLatitude:
            show(mskLong[1], FormatLongitude(v.Long2, sep));
            show(dist, FormatNumber(v.Dist, "00000.00", sep));
            break;
        case RhumbLineProblem::ByLongitude:
            show(mskLat[1], FormatLatitude(v.Lat2, sep));
            show(dist, FormatNumber(v.Dist, "00000.00", sep));
            break;
        default:
            show(mskCourse1, FormatNumber(v.Course, "000°.0", sep));
            show(dist, FormatNumber(v.Dist, "00000.00", sep));
            break;
    }
    // Set even for a refused problem, so later input changes do not recompute until
    // rlComputePressed_ is set.
    state_.RLShown = true;
}

}  // namespace orvex
