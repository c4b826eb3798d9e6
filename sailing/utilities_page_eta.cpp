// The ETA tab of the sailing utilities page: its controls, the distance,
// speed and interval fields with their spinners, the rounding choice and the
// ETA table.
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <cmath>

#include "navlib/inout_lib.h"
#include "navlib/number_format.h"
#include "platform/up_down_buttons.h"
#include "sailing/core/eta_table.h"
#include "sailing/utilities_layout.h"
#include "sailing/utilities_page.h"

namespace orvex {

using namespace utilities_layout;

namespace {

// The size of the ETA table's heading pictures.
constexpr int kEtaHeaderPicture = 20;  // pixels

// Pads on the left with underscores up to width characters: "7.0" at width 5 gives "__7.0", and a
// text already that long comes back unchanged.
QString PadLeft(const std::string& s, int width) {
    QString t = Q(s);
    while (t.size() < width) t.prepend('_');
    return t;
}

}  // namespace

// Lays out the ETA tab's grid. It puts labels, tooltips, erase buttons and spinners beside the
// four number fields, then places the departure picker, the rounding choice, an erase-all button
// and, in column 4, the result table. dtpDeparture must already exist, since its minimum width is
// set here.
void UtilitiesPage::BuildEtaControls() {
    QGridLayout* eta = FieldGrid(this, 2);
    QWidget* etaW = eta->parentWidget();
    Relabel(eta, mskDTG, "Distance to go :");
    Relabel(eta, mskMinSpeed, "min. speed :");
    Relabel(eta, mskMaxSpeed, "max. speed :");
    Relabel(eta, mskInterv, "interval :");
    Relabel(eta, cboGMT[0], "Departure time in");
    Relabel(eta, cboGMT[1], "Arrival local time in");
    mskDTG->setToolTip("Enter nautical miles & hundredths of nautical mile");
    mskMinSpeed->setToolTip("Minimum speed in knots");
    mskMaxSpeed->setToolTip("Maximum speed in knots");
    mskInterv->setToolTip("Interval between speeds in knots");
    PlaceBeside(eta, mskDTG, MakeEraseButton(kEraseEtaDist, "Erase distance", etaW), 2);
    PlaceBeside(eta, mskMinSpeed, MakeEraseButton(kEraseMinSpeed, "Reset speed", etaW), 2);
    PlaceBeside(eta, mskMaxSpeed, MakeEraseButton(kEraseMaxSpeed, "Reset speed", etaW), 2);
    PlaceBeside(eta, mskInterv, MakeEraseButton(kEraseSpeedInterv, "Reset interval", etaW), 2);
    updMinSpeed = new UpDownButtons("updMinSpeed", etaW);
    updMaxSpeed = new UpDownButtons("updMaxSpeed", etaW);
    updInterval = new UpDownButtons("updInterval", etaW);
    // The speed fields are as wide as their five places: the table's speed
    // column is 1.7 of that width.
    for (MaskedField* f : {mskMinSpeed, mskMaxSpeed, mskInterv}) {
        f->setFixedWidth(f->fontMetrics().horizontalAdvance("000.00") + 26);
        eta->setAlignment(f, Qt::AlignLeft);
    }
    PlaceBeside(eta, mskMinSpeed, updMinSpeed, 3);
    PlaceBeside(eta, mskMaxSpeed, updMaxSpeed, 3);
    PlaceBeside(eta, mskInterv, updInterval, 3);
    connect(updMinSpeed, &UpDownButtons::UpClick, this, [this] { updMinSpeed_Click(true); });
    connect(updMinSpeed, &UpDownButtons::DownClick, this, [this] { updMinSpeed_Click(false); });
    connect(updMaxSpeed, &UpDownButtons::UpClick, this, [this] { updMaxSpeed_Click(true); });
    connect(updMaxSpeed, &UpDownButtons::DownClick, this, [this] { updMaxSpeed_Click(false); });
    connect(updInterval, &UpDownButtons::UpClick, this, [this] { updInterval_Click(true); });
    connect(updInterval, &UpDownButtons::DownClick, this, [this] { updInterval_Click(false); });
    {
        // The departure picker dtpTime(2) stands in the field column; its
        // commit is its own (dtpDeparture_LostFocus).
        if (dtpDeparture && RowOf(eta, dtpDeparture) >= 0) {
            const int row = RowOf(eta, dtpDeparture);
            eta->removeWidget(dtpDeparture);
            eta->addWidget(dtpDeparture, row, 1, 1, 3, Qt::AlignLeft);
        }
        auto* fra = new QGroupBox(" Correct ETA to read  ", etaW);
        fra->setObjectName("fraRound");
        auto* v = new QVBoxLayout(fra);
        const char* texts[] = {"exact time", "tenths of hour", "quaters of hour"};
        for (int i = 0; i < 3; ++i) {
            auto* option = new QRadioButton(texts[i], fra);
            option->setObjectName(Indexed("optRound", i));
            v->addWidget(option);
            connect(option, &QRadioButton::clicked, this, [this, i] { optRound_Click(i); });
            optRound[static_cast<size_t>(i)] = option;
        }
        // Exact time is checked at start; setChecked emits no clicked signal, so optRound_Click
        // does not run here.
        optRound[0]->setChecked(true);
        // The frame takes a fresh row across columns 0 to 3, and the erase-all button takes the
        // row after it, in column 1.
        eta->addWidget(fra, eta->rowCount(), 0, 1, 4);
        eta->addWidget(MakeEraseButton(kEraseEtaTab, "Erase all", etaW), eta->rowCount(), 1,
                       Qt::AlignLeft);
        grdCalcETA = new QTableWidget(etaW);
        grdCalcETA->setObjectName("grdCalcETA");
        // The picker is wide enough that the table's time columns, 0.9 of
        // its width, show a whole ETA in the table's font.
        QFont tableFont = grdCalcETA->font();
        // The 12-point size is the one InitETAGrid gives the table, so this measure holds for its
        // cells.
        tableFont.setPointSize(12);
        const int etaText = QFontMetrics(tableFont).horizontalAdvance("28 Sep 2026 22:22:22") + 18;
        // The text width plus 18 pixels is divided by 0.9 and rounded up: 180 pixels give a
        // 200-pixel picker, whose 0.9 share in the table is again 180.
        dtpDeparture->setMinimumWidth(static_cast<int>(std::ceil(etaText / 0.9)));
        grdCalcETA->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grdCalcETA->verticalHeader()->setVisible(false);
        // The table is read-only and stays hidden until RunEtaCase fills it.
        grdCalcETA->setVisible(false);
        // lastRow is one past the last row of controls, and the table spans rows 0 to lastRow.
        // Nothing else sits in that row or in column 4, so their stretch lets only the table grow
        // with the tab while the controls keep their size.
        const int lastRow = eta->rowCount();
        eta->addWidget(grdCalcETA, 0, 4, lastRow + 1, 1);
        eta->setColumnStretch(4, 1);
        eta->setRowStretch(lastRow, 1);
    }
}

// Puts Compute first in each tab's button row (0 rhumb line, 1 great circle, 2 ETA) and Print
// second on tabs 1 and 2. cmdAskPrint and cmdAskPrint_Click count from tab 1, so index 0 is the
// great-circle tab and index 1 the ETA tab.
void UtilitiesPage::BuildButtonRows() {
    const char* computeTips[] = {"Compute RL", "Compute GC", "Compute ETA"};
    for (int tab = 0; tab < 3; ++tab) {
        QHBoxLayout* row = ButtonRow(this, tab);
        QWidget* page = widget(tab);
        auto* compute = new QPushButton("&Compute", page);
        compute->setObjectName(Indexed("cmdCompute", tab));
        compute->setToolTip(computeTips[tab]);
        connect(compute, &QPushButton::clicked, this, [this, tab] { cmdCompute_Click(tab); });
        row->insertWidget(0, compute);
        if (tab >= 1) {
            auto* p = new QPushButton("&Print", page);
            p->setObjectName(Indexed("cmdAskPrint", tab - 1));
            p->setToolTip("Print results");
            connect(p, &QPushButton::clicked, this, [this, tab] { cmdAskPrint_Click(tab - 1); });
            row->insertWidget(1, p);
            cmdAskPrint[static_cast<size_t>(tab - 1)] = p;
        }
    }
}

// An empty entry leaves state_.EtaDist as it was. A negative entry stores kNegativeNumber and
// marks the field refused, which RunEtaCase stops on. Any other value clears the mark and is shown
// in the "00000.00" form.
void UtilitiesPage::mskDTG_LostFocus() {
    MaskedField* f = mskDTG;
    if (f->IsEmptyEntry()) return;
    state_.EtaDist = ParsePositiveText(f->MaskedText().toStdString(), shared_.DecSep);
    MarkEtaRefused(f, state_.EtaDist == kNegativeNumber);
    if (state_.EtaDist == kNegativeNumber) {
        f->Reject("Negative distance.", MaskedField::RejectMode::ReplaceLastWithPrompt);
        return;
    }
    f->SetBackColor(kValidGreen);
    f->ShowCommitted(Q(FormatNumber(state_.EtaDist, "00000.00", shared_.DecSep)));
}

// Keeps state_.MinSpeed no greater than state_.MaxSpeed: a taken value is at most the maximum, and
// each refusal sets the minimum equal to it. Only the "greater than" refusal sets SkipSpeedCheck:
// with a maximum of 8, typing 10 stores 8 and shows the message, and the next commit of either
// speed then drops an invalid value without a message.
void UtilitiesPage::mskMinSpeed_LostFocus() {
    MaskedField* f = mskMinSpeed;
    if (f->IsEmptyEntry()) return;
    // Marking first leaves the field refused on every early return, the silent one included.
    MarkEtaRefused(f, true);  // until the value is taken
    // The commit after a refusal of either speed passes without a message;
    // a valid speed typed then is still taken.
    const bool silent = state_.SkipSpeedCheck;
    state_.SkipSpeedCheck = false;
    const double v = ParsePositiveText(f->MaskedText().toStdString(), shared_.DecSep);
    // The flag is already cleared, so only one commit passes without a message.
    if (silent && (v <= 0.0 || v > state_.MaxSpeed)) return;
    state_.MinSpeed = v;
    if (v <= 0.0) {
        state_.MinSpeed = state_.MaxSpeed;
        f->Reject("Your minimum speed is zero or negative.",
                  MaskedField::RejectMode::ReplaceLastWithPrompt);
        return;
    }
    if (v > state_.MaxSpeed) {
        state_.SkipSpeedCheck = true;
        state_.MinSpeed = state_.MaxSpeed;
        f->Reject("Your minimum speed is greater than the maximum speed.",
                  MaskedField::RejectMode::ReplaceLastWithPrompt);
        return;
    }
    MarkEtaRefused(f, false);
    f->SetBackColor(kValidGreen);
    f->ShowCommitted(PadLeft(FormatNumber(v, "##0.0", shared_.DecSep), 5));
}

// Mirrors mskMinSpeed_LostFocus: state_.MaxSpeed stays no smaller than state_.MinSpeed, a refusal
// sets it equal to the minimum, and only the "less than" refusal sets SkipSpeedCheck.
void UtilitiesPage::mskMaxSpeed_LostFocus() {
    MaskedField* f = mskMaxSpeed;
    if (f->IsEmptyEntry()) return;
    MarkEtaRefused(f, true);  // until the value is taken
    // The commit after a refusal of either speed passes without a message;
    // a valid speed typed then is still taken.
    const bool silent = state_.SkipSpeedCheck;
    state_.SkipSpeedCheck = false;
    const double v = ParsePositiveText(f->MaskedText().toStdString(), shared_.DecSep);
    if (silent && (v <= 0.0 || v < state_.MinSpeed)) return;
    state_.MaxSpeed = v;
    if (v <= 0.0) {
        state_.MaxSpeed = state_.MinSpeed;
        f->Reject("Your maximum speed is zero or negative.",
                  MaskedField::RejectMode::ReplaceLastWithPrompt);
        return;
    }
    if (v < state_.MinSpeed) {
        state_.SkipSpeedCheck = true;
        state_.MaxSpeed = state_.MinSpeed;
        f->Reject("Your maximum speed is less than the minimum speed.",
                  MaskedField::RejectMode::ReplaceLastWithPrompt);
        return;
    }
    MarkEtaRefused(f, false);
    f->SetBackColor(kValidGreen);
    f->ShowCommitted(PadLeft(FormatNumber(v, "##0.0", shared_.DecSep), 5));
}

// The interval is checked against the spread of the speeds held at this commit: with speeds 5 and
// 8 the range is 3, so 4 is refused and 3 is stored. A zero or negative interval stores 0.1, and
// with equal speeds every interval is refused.
void UtilitiesPage::mskInterv_LostFocus() {
    MaskedField* f = mskInterv;
    if (f->IsEmptyEntry()) return;
    const double v = ParsePositiveText(f->MaskedText().toStdString(), shared_.DecSep);
    state_.SpeedInterv = v;
    const double range = std::fabs(state_.MaxSpeed - state_.MinSpeed);
    MarkEtaRefused(f, v <= 0.0 || v > range);
    if (v <= 0.0) {
        state_.SpeedInterv = 0.1;
        f->Reject("Your speed interval is negative or zero.",
                  MaskedField::RejectMode::ReplaceLastWithPrompt);
        return;
    }
    if (v > range) {
        state_.SpeedInterv = range;
        f->Reject("Your speed interval is too big.",
                  MaskedField::RejectMode::ReplaceLastWithPrompt);
        return;
    }
    f->SetBackColor(kValidGreen);
    f->ShowCommitted(PadLeft(FormatNumber(v, "#0.00", shared_.DecSep), 5));
}

// Index 0 stores 86400, index 1 stores 240 and index 2 stores 96 in state_.EtaRound; an index
// outside 0 to 2 changes neither the state nor the buttons.
void UtilitiesPage::optRound_Click(int index) {
    static const double steps[] = {86400.0, 240.0, 96.0};
    if (index < 0 || index > 2) return;
    state_.EtaRound = steps[index];
    // When this is called from code rather than a click, it brings the radio buttons in line with
    // the stored choice.
    if (!optRound[static_cast<size_t>(index)]->isChecked())
        optRound[static_cast<size_t>(index)]->setChecked(true);
}

// Steps state_.MinSpeed by one knot, up only below 999 and down only above 1, then writes the
// padded text and commits the field. updMaxSpeed_Click does the same for the maximum.
void UtilitiesPage::updMinSpeed_Click(bool up) {
    double& v = state_.MinSpeed;
    if (up && v < 999.0) v += 1.0;
    if (!up && v > 1.0) v -= 1.0;
    MaskedField* f = mskMinSpeed;
    f->SetMaskedText(PadLeft(FormatNumber(v, "##0.0", shared_.DecSep), 5));
    f->Commit();
}

void UtilitiesPage::updMaxSpeed_Click(bool up) {
    double& v = state_.MaxSpeed;
    if (up && v < 999.0) v += 1.0;
    if (!up && v > 1.0) v -= 1.0;
    MaskedField* f = mskMaxSpeed;
    f->SetMaskedText(PadLeft(FormatNumber(v, "##0.0", shared_.DecSep), 5));
    f->Commit();
}

// Steps by half a knot, up only below 99 and down only above 0.5, so 2.0 becomes 2.5 or 1.5.
void UtilitiesPage::updInterval_Click(bool up) {
    double& v = state_.SpeedInterv;
    if (up && v < 99.0) v += 0.5;
    if (!up && v > 0.5) v -= 0.5;
    MaskedField* f = mskInterv;
    f->SetMaskedText(PadLeft(FormatNumber(v, "#0.00", shared_.DecSep), 5));
    f->Commit();
}

// Resets the table to count rows of three columns. clear() drops the header items along with the
// cells, so the pictured headings are rebuilt each time. The font matches the one BuildEtaControls
// measured.
void UtilitiesPage::InitETAGrid(int count) {
    grdCalcETA->clear();
    QFont f = grdCalcETA->font();
    f.setPointSize(12);
    grdCalcETA->setFont(f);
    grdCalcETA->setColumnCount(3);
    grdCalcETA->setRowCount(count);
    // The pictures of the three headings: speed, ETA in UTC, ETA in the zone time.
    auto HeaderPicture = [this](int column) {
        static const char* const glyphs[] = {"kn", "UT", "LT"};
        static const QColor colours[] = {QColor(0, 110, 170), QColor(0, 140, 90),
                                         QColor(190, 110, 0)};
        if (!links_.Picture) return QIcon();
        return QIcon(links_.Picture(glyphs[column], colours[column]).pixmap(kEtaHeaderPicture));
    };
    const QStringList headers = {"Speed", "ETA in GMT" + QString(8, ' '),
                                 "ETA in LT" + QString(11, ' ')};
    for (int c = 0; c < 3; ++c) {
        auto* h = new QTableWidgetItem(HeaderPicture(c), headers[c]);
        h->setForeground(QColor(0, 0, 255));
        h->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdCalcETA->setHorizontalHeaderItem(c, h);
    }
    grdCalcETA->horizontalHeader()->setIconSize(QSize(kEtaHeaderPicture, kEtaHeaderPicture));
    grdCalcETA->horizontalHeader()->setMinimumHeight(
        static_cast<int>(std::lround(1.1 * kEtaHeaderPicture)));
    const int rowHeight = std::max(dtpDeparture->sizeHint().height(), 22);
    grdCalcETA->verticalHeader()->setDefaultSectionSize(rowHeight);
    // The widths follow the speed field and the departure picker as they
    // stand on the tab.
    auto width = [](const QWidget* w) {
        // A widget not yet laid out can report a width of 0; its size hint is used then.
        return w->width() > 0 ? w->width() : w->sizeHint().width();
    };
    // A 200-pixel picker gives 180-pixel ETA columns.
    const int w1 = static_cast<int>(std::lround(0.9 * width(dtpDeparture)));
    grdCalcETA->setColumnWidth(0, static_cast<int>(std::lround(1.7 * width(mskMinSpeed))));
    grdCalcETA->setColumnWidth(1, w1);
    grdCalcETA->setColumnWidth(2, w1);
    if (count > 0) grdCalcETA->setCurrentCell(0, 0);
}

// The fields are checked in the order distance, minimum, maximum, interval; the first one still
// refused takes the focus and nothing is computed.
void UtilitiesPage::RunEtaCase() {
    for (MaskedField* f : {mskDTG, mskMinSpeed, mskMaxSpeed, mskInterv}) {
        if (EtaRefused(f)) {
            f->setFocus();
            return;
        }
    }
    // The picker's own commit runs first, so state_.EtaDepTime is read after it.
    dtpDeparture_LostFocus();
    EtaInputs in;
    in.DepTime = state_.EtaDepTime;
    in.ZoneDep = state_.GMTZone[0];
    in.ZoneLocal = state_.GMTZone[1];
    in.Dist = state_.EtaDist;
    in.MinSpeed = state_.MinSpeed;
    in.MaxSpeed = state_.MaxSpeed;
    in.Interval = state_.SpeedInterv;
    in.Round = state_.EtaRound;
    const std::vector<EtaRow> rows = ComputeEtaTable(in);
    // The rows returned by ComputeEtaTable size the grid; each row's speed and two times fill its
    // three centred cells.
    InitETAGrid(static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        const int r = static_cast<int>(i);
        const QString cells[3] = {Q(EtaSpeedText(rows[i].Speed, shared_.DecSep)),
                                  Q(EtaTimeText(rows[i].EtaUT)), Q(EtaTimeText(rows[i].EtaLT))};
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(Qt::AlignCenter);
            grdCalcETA->setItem(r, c, item);
        }
    }
    grdCalcETA->setVisible(true);
    grdCalcETA->viewport()->update();
}

}  // namespace orvex
