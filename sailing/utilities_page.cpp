// The sailing utilities page: its tabs and fields, the erase, compute and
// print buttons, the moves between its tabs and TestCompute with its error
// report. The tabs' own controls and cases are in utilities_page_rhumb_line,
// utilities_page_great_circle and utilities_page_eta.
#include "sailing/utilities_page.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <cmath>

#include "charts/print_lib.h"
#include "inputs/main_lists.h"
#include "navlib/hooks.h"
#include "navlib/inout_lib.h"
#include "navlib/nautical_angles.h"
#include "navlib/number_format.h"
#include "platform/message_box.h"
#include "platform/pc_clock.h"
#include "platform/tab_page.h"
#include "sailing/core/great_circle_report.h"
#include "sailing/core/utility_fault.h"
#include "sailing/utilities_layout.h"

namespace orvex {

using namespace utilities_layout;

namespace {

// Every field of the page is made here, so each one has its object name and the same 160-pixel
// width limit.
MaskedField* MakeField(QWidget* parent, const QString& name) {
    auto* f = new MaskedField(parent);
    f->setObjectName(name);
    f->setMaximumWidth(160);
    return f;
}

}  // namespace

// ---- Building the page ---------------------------------------------------------

UtilitiesPage::UtilitiesPage(UtilitiesSession& state, UtilitiesShared shared, UtilitiesLinks links,
                             QWidget* parent)
    : QTabWidget(parent), state_(state), shared_(shared), links_(std::move(links)) {
    setObjectName("tabUtil");
    setFixedSize(640, 420);
    // The page starts hidden; En&d and a double click on the ellipsoid label hide it again.
    setVisible(false);
    // BuildTabs must run first, because BuildControls hooks fields such as mskDist that BuildTabs
    // creates.
    BuildTabs();
    BuildControls();
}

void UtilitiesPage::BuildTabs() {
    const TabPage rl = MakeTabPage(this, "&Rhumb Line", "tabUtil_0");
    const TabPage gc = MakeTabPage(this, "&Great Circle", "tabUtil_1");
    const TabPage eta = MakeTabPage(this, " &ETA Calculation", "tabUtil_2");

    // Fields 0 and 1 go on the rhumb-line tab and 2 to 4 on the great-circle tab; i is the field
    // number that PositionFlag and the erase indexes use.
    for (int i = 0; i <= 4; ++i) {
        const TabPage& t = i <= 1 ? rl : gc;
        mskLat[static_cast<size_t>(i)] = MakeField(t.fields, Indexed("mskLat", i));
        mskLong[static_cast<size_t>(i)] = MakeField(t.fields, Indexed("mskLong", i));
    }
    AddRow(rl, "Departure latitude", mskLat[0]);
    AddRow(rl, "Departure longitude", mskLong[0]);
    AddRow(rl, "Arrival latitude", mskLat[1]);
    AddRow(rl, "Arrival longitude", mskLong[1]);
    mskCourse1 = MakeField(rl.fields, Indexed("mskCourse", 1));
    AddRow(rl, "Course", mskCourse1);
    mskDist = MakeField(rl.fields, "mskDist");
    AddRow(rl, "Distance", mskDist);
    lblDistance1 = new QLabel("[ nautical miles ]", rl.fields);
    lblDistance1->setObjectName("lblDistance_1");
    // The unit label goes into column 2 of the row just added, which is the distance row.
    rl.grid->addWidget(lblDistance1, rl.grid->rowCount() - 1, 2);

    AddRow(gc, "Departure latitude", mskLat[2]);
    AddRow(gc, "Departure longitude", mskLong[2]);
    AddRow(gc, "Arrival latitude", mskLat[3]);
    AddRow(gc, "Arrival longitude", mskLong[3]);
    AddRow(gc, "Limiting latitude", mskLat[4]);
    AddRow(gc, "Waypoint interval", mskLong[4]);
    rtfCalcWP = new RichTextBox(gc.fields);
    rtfCalcWP->setObjectName("rtfCalcWP");
    rtfCalcWP->setReadOnly(true);
    // The report box stays hidden until a great circle is written into it.
    rtfCalcWP->setVisible(false);

    mskDTG = MakeField(eta.fields, "mskDTG");
    mskMinSpeed = MakeField(eta.fields, "mskMinSpeed");
    mskMaxSpeed = MakeField(eta.fields, "mskMaxSpeed");
    mskInterv = MakeField(eta.fields, "mskInterv");
    AddRow(eta, "Distance to go", mskDTG);
    AddRow(eta, "Minimum speed", mskMinSpeed);
    AddRow(eta, "Maximum speed", mskMaxSpeed);
    AddRow(eta, "Speed interval", mskInterv);
    for (int i = 0; i < 2; ++i) {
        QComboBox* list = new QComboBox(eta.fields);
        list->setObjectName(Indexed("cboGMT", i));
        // Each list passes its own index, so cboGMT_Click knows which of the two zones to store.
        connect(list, &QComboBox::currentIndexChanged, this, [this, i] { cboGMT_Click(i); });
        cboGMT[static_cast<size_t>(i)] = list;
    }
    AddRow(eta, "Zone of the departure time", cboGMT[0]);
    AddRow(eta, "Zone of the local ETA", cboGMT[1]);

    const TabPage* pages[] = {&rl, &gc, &eta};
    for (int tab = 0; tab < 3; ++tab) {
        const TabPage& t = *pages[tab];
        // Only tabs 1 and 2 get a Previous button and only tabs 0 and 1 a Next button, and every
        // tab gets En&d.
        if (tab >= 1) {
            QPushButton* prev = MakeButton(t.page, "&Previous tab", Indexed("cmdPrevTabUtil", tab));
            t.buttons->addWidget(prev);
            connect(prev, &QPushButton::clicked, this, &UtilitiesPage::cmdPrevTabUtil_Click);
        }
        if (tab <= 1) {
            QPushButton* next = MakeButton(t.page, "&Next tab", Indexed("cmdNextTabUtil", tab));
            t.buttons->addWidget(next);
            connect(next, &QPushButton::clicked, this, &UtilitiesPage::cmdNextTabUtil_Click);
        }
        QPushButton* end = MakeButton(t.page, "En&d", Indexed("cmdEndTabUtil", tab));
        t.buttons->addWidget(end);
        connect(end, &QPushButton::clicked, this, &UtilitiesPage::cmdEndTabUtil_Click);
    }
}

void UtilitiesPage::BuildControls() {
    AddDeparturePicker();
    HookPositionFields();
    // This final size replaces the 640 by 420 set in the constructor, now that the controls exist.
    setFixedSize(940, 600);
    for (int tab = 0; tab < 3; ++tab) {
        QGridLayout* g = FieldGrid(this, tab);
        g->setColumnStretch(2, 0);
        g->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    }
    BuildRhumbLineControls();
    BuildGreatCircleControls();
    BuildEtaControls();
    BuildButtonRows();
    FillTimeZoneLists();
    // No great-circle report yet: nothing to print.
    cmdAskPrint[0]->setEnabled(false);

    // Commits of the utilities' own fields.
    auto hook = [](MaskedField* f, std::function<void()> fn) {
        // The field itself is not passed on; each hook only runs the page's handler for that
        // field.
        f->SetCommitHook([fn](MaskedField&) { fn(); });
    };
    hook(mskDist, [this] { mskDist_LostFocus(); });
    hook(mskDTG, [this] { mskDTG_LostFocus(); });
    hook(mskMinSpeed, [this] { mskMinSpeed_LostFocus(); });
    hook(mskMaxSpeed, [this] { mskMaxSpeed_LostFocus(); });
    hook(mskInterv, [this] { mskInterv_LostFocus(); });
    // A tab change counts as the user's only when neither this page (ShowTabByCode) nor the main
    // window is switching tabs by code, and only while the page is visible. The Next and Previous
    // buttons call tabUtil_GotFocus themselves, so this check keeps them from entering the tab
    // twice.
    connect(this, &QTabWidget::currentChanged, this, [this] {
        const bool byCode =
            changingTabByCode_ || (links_.ChangingTabByCode && links_.ChangingTabByCode());
        if (!byCode && isVisible()) tabUtil_GotFocus();
    });
    imgStopCompute->setVisible(true);
}

void UtilitiesPage::FillTimeZoneLists() {
    // "GMT" is chosen as the user would: the zones are 0 hours.
    for (QComboBox* list : cboGMT) {
        // Signals are blocked while the rows are filled and the choice is cleared to -1, so
        // cboGMT_Click sees none of these passing states. Choosing kGmtTimeZoneRow afterwards,
        // with signals on, sends one change, and that change stores the row's offset in GMTZone.
        list->blockSignals(true);
        list->clear();
        for (const TimeZoneRow& row : TimeZoneRows()) list->addItem(row.Label, row.ItemData);
        list->setCurrentIndex(-1);
        list->blockSignals(false);
        list->setCurrentIndex(kGmtTimeZoneRow);
    }
}

void UtilitiesPage::ShowTabByCode(int index) {
    // The flag is raised only around setCurrentIndex, so the currentChanged handler, which runs
    // during that call, skips tabUtil_GotFocus.
    changingTabByCode_ = true;
    setCurrentIndex(index);
    changingTabByCode_ = false;
}

void UtilitiesPage::cmdNextTabUtil_Click() {
    // Moves one tab on by code, then enters that tab as the menu would, so it takes the route from
    // the other tab.
    if (currentIndex() < count() - 1) {
        ShowTabByCode(currentIndex() + 1);
        tabUtil_GotFocus();
    }
}

void UtilitiesPage::cmdPrevTabUtil_Click() {
    if (currentIndex() >= 1) {
        ShowTabByCode(currentIndex() - 1);
        tabUtil_GotFocus();
    }
}

void UtilitiesPage::cmdEndTabUtil_Click() {
    setVisible(false);
    // PageClosed is called only if the main window supplied it, and always after the page is
    // hidden.
    if (links_.PageClosed) links_.PageClosed();
}

QPushButton* UtilitiesPage::MakeEraseButton(int i, const QString& tip, QWidget* parent) {
    // Indexes 6, 7 and 14 make a wide "Erase all" button; every other index makes a narrow ×
    // button for one field.
    const bool all = i == kEraseRhumbLineTab || i == kEraseGreatCircleTab || i == kEraseEtaTab;
    auto* b = new QPushButton(all ? "Erase all" : QString(u8"×"), parent);
    b->setObjectName(Indexed("cmdErase", i));
    b->setToolTip(tip);
    if (!all) b->setFixedWidth(28);
    // Tab walks from field to field, as on the star-fix page: a field's
    // own erase button is for the mouse (and a click erases even while a
    // refused entry holds the focus); "Erase all" is a stop of its own.
    b->setFocusPolicy(all ? Qt::TabFocus : Qt::NoFocus);
    connect(b, &QPushButton::clicked, this, [this, i] { cmdErase_Click(i); });
    return b;
}

QString UtilitiesPage::BlankPosition(bool latitude) const {
    return links_.BlankPositionText ? Q(links_.BlankPositionText(latitude)) : QString();
}

bool UtilitiesPage::eventFilter(QObject* watched, QEvent* event) {
    // A double click on any watched widget that carries the UtilEllipsoidLabel property opens the
    // ellipsoid choice and is consumed; all other events go to the base filter.
    if (event->type() == QEvent::MouseButtonDblClick &&
        watched->property("UtilEllipsoidLabel").toBool()) {
        lblChoosenEllipsoid_DblClick();
        return true;
    }
    return QTabWidget::eventFilter(watched, event);
}

void UtilitiesPage::cboGMT_Click(int index) {
    // Indexes other than the two lists, and a list with no row chosen (-1), change nothing.
    if (index < 0 || index > 1) return;
    QComboBox* list = cboGMT[static_cast<size_t>(index)];
    const int row = list->currentIndex();
    if (row < 0) return;
    // The item data holds hundredths of an hour, so data 550 is stored as 5.5 hours east.
    state_.GMTZone[static_cast<size_t>(index)] = list->itemData(row).toInt() / 100.0;
}

// ---- Erase, compute, print ---------------------------------------------------------

MaskedField* UtilitiesPage::EmptyEntry(int i) {
    // Each case picks the field and its blank mask in the user's decimal separator. It also resets
    // the stored value, and the entered flag for inputs that have one, to what the blank stands
    // for.
    const std::string& sep = shared_.DecSep;
    MaskedField* f = nullptr;
    QString blank;
    switch (i) {
        case kEraseRLCourse:
            f = mskCourse1;
            blank = Q("___°" + sep + "_");
            state_.RLCourse = 0.0;
            state_.UtilEntered[kUtilRLCourse] = false;
            break;
        case kEraseRLDist:
            f = mskDist;
            blank = Q("_____" + sep + "__");
            state_.RLDist = 0.0;
            state_.UtilEntered[kUtilRLDist] = false;
            break;
        case kEraseLimitLat:
            f = mskLat[4];
            blank = QString::fromUtf8("__°__'");
            shared_.Lat(5) = 0.0;
            state_.UtilEntered[kUtilLimitLat] = false;
            lblNS->clear();
            // Once the limit is gone, outline rows 10 to 22 are set back to level 0.
            for (size_t r = 10; r <= 22; ++r) state_.GCOutline[r].Level = 0;
            HideGreatCircleResults();
            break;
        case kEraseLongInterval:
            f = mskLong[4];
            blank = QString::fromUtf8("__°_0'");
            shared_.Long(5) = 0.0;
            state_.UtilEntered[kUtilLongInterval] = false;
            HideGreatCircleResults();
            break;
        // The ETA entries have no entered flag, and their blanks show the session's starting
        // values (10, 24 and 0.5 knots).
        case kEraseEtaDist:
            f = mskDTG;
            blank = Q("_____" + sep + "__");
            state_.EtaDist = 0.0;
            break;
        case kEraseMinSpeed:
            f = mskMinSpeed;
            blank = Q("_10" + sep + "0");
            state_.MinSpeed = 10.0;
            break;
        case kEraseMaxSpeed:
            f = mskMaxSpeed;
            blank = Q("_24" + sep + "0");
            state_.MaxSpeed = 24.0;
            break;
        case kEraseSpeedInterv:
            f = mskInterv;
            blank = Q("_0" + sep + "50");
            state_.SpeedInterv = 0.5;
            break;
        default: {
            // The position fields 0..3: their latitudes and longitudes
            // counted 0..7 as their flags are.
            int position = -1;
            // Erase indexes 0..3 map to positions 0..3 and indexes 8..11 to positions 4..7. For
            // example, index 9 gives position 5: field 2, a longitude, slot Long(3) and flag 5.
            if (i >= kEraseRLPositions && i < kEraseRLPositions + 4)
                position = i - kEraseRLPositions;
            if (i >= kEraseGCPositions && i < kEraseGCPositions + 4)
                position = i - kEraseGCPositions + 4;
            // An index outside both ranges returns nullptr before any field or value is touched.
            if (position < 0) return nullptr;
            const int field = position / 2;
            const bool lat = position % 2 == 0;
            f = (lat ? mskLat : mskLong)[static_cast<size_t>(field)];
            blank = BlankPosition(lat);
            (lat ? shared_.Lat : shared_.Long)(field + 1) = 0.0;
            state_.UtilEntered[PositionFlag(field, !lat)] = false;
            // Only the great-circle positions withdraw the great-circle results on show.
            if (i >= kEraseGCPositions) HideGreatCircleResults();
            break;
        }
    }
    // The emptied field gets the window background back and loses any refusal mark.
    f->SetMaskedText(blank);
    f->SetBackColor(MaskedField::WindowColor());
    MarkEtaRefused(f, false);
    return f;
}

void UtilitiesPage::cmdErase_Click(int index) {
    // A single index empties one entry, while a tab's "Erase all" widens the range to all of that
    // tab's entries.
    int from = index, to = index;
    if (index == kEraseRhumbLineTab) {
        from = kEraseRLPositions;
        to = kEraseRLDist;
        // After the rhumb-line tab is erased, no rhumb-line result counts as shown.
        state_.RLShown = false;
    } else if (index == kEraseGreatCircleTab) {
        from = kEraseGCPositions;
        to = kEraseLongInterval;
    } else if (index == kEraseEtaTab) {
        grdCalcETA->setVisible(false);
        grdCalcETA->scrollToTop();
        from = kEraseEtaDist;
        to = kEraseSpeedInterv;
    }
    MaskedField* last = nullptr;
    for (int i = from; i <= to; ++i) last = EmptyEntry(i);
    // Focus moves to the field only for a single erase; "Erase all" leaves the focus where it is.
    if (from == to && last) last->setFocus();
    // With iButton 0 this recomputes only the rhumb line, and only if tab 0 is shown; the other
    // tabs compute nothing here.
    TestCompute(0);
}

void UtilitiesPage::HideGreatCircleResults() {
    outGCRes->setVisible(false);
    rtfCalcWP->setVisible(false);
    // The ellipsoid frame fraEllipsoid(1) is shown again in place of the results.
    fraEllipsoid[1]->setVisible(true);
    // A report not shown is not the inputs' any more: it is not printed.
    cmdAskPrint[0]->setEnabled(false);
}

void UtilitiesPage::cmdCompute_Click(int index) {
    // The Earth model and its labels already follow the ellipsoid list (it
    // hands each choice over); the computation is the button's own, once per
    // click.
    rlComputePressed_ = index == 0;
    if (index == 1) {
        // The great circle needs all four position flags set and two distinct positions before
        // TestCompute runs it.
        const auto& f = state_.UtilEntered;
        if (!f[kUtilGCDepartureLat] || !f[kUtilGCDepartureLong] || !f[kUtilGCArrivalLat] ||
            !f[kUtilGCArrivalLong]) {
            ShowMessage(kIconExclamation + kButtonsOk, QString(" Missing data"),
                        QString("Departure and/or arrival position not complete. Please correct."),
                        this);
            rlComputePressed_ = false;
            return;
        }
        if (SamePosition(shared_.Lat(3), shared_.Long(3), shared_.Lat(4), shared_.Long(4))) {
            ShowMessage(kIconExclamation + kButtonsOk, QString(" Departure = Arrival ?"),
                        QString("Same departure and arrival positions. Please correct."), window());
            rlComputePressed_ = false;
            return;
        }
    }
    TestCompute(index);
    rlComputePressed_ = false;
}

void UtilitiesPage::cmdAskPrint_Click(int index) {
    // Without a printer nothing happens: no wait cursor and no print steps.
    if (!CheckPrinterInstalled()) return;
    SetWaitCursor(true);
    if (links_.ShowPrintWait) links_.ShowPrintWait();
    std::vector<std::function<void()>> steps;
    // Index 0 prints the great-circle report; any other index prints the ETA grid and then
    // repaints its viewport.
    if (index == 0) {
        steps.push_back([&] { PrintRichText(*rtfCalcWP, 1685, 1000, 500, 1000); });
    } else {
        steps.push_back([&] {
            GridPrintSettings settings;  // 1440 twips, Arial 12, plain
            TableWidgetGrid grid(*grdCalcETA);
            PrintGrid(grid, 0.77, 0.7, settings);
        });
        steps.push_back([&] { grdCalcETA->viewport()->update(); });
    }
    const bool done = RunPortraitPrintSteps(steps, "the results may not be properly printed.");
    // The wait cursor is cleared and the user told where the PDF went only when
    // RunPortraitPrintSteps reports done.
    if (!done) return;
    SetWaitCursor(false);
    TellWherePdfWent(index == 0 ? "The great-circle report" : "The ETA table");
}

// ---- Moves between the tabs ----------------------------------------------------

void UtilitiesPage::lblChoosenEllipsoid_DblClick() {
    // The page hides itself before the main window opens the ellipsoid choice through
    // ChangeEllipsoid.
    setVisible(false);
    if (links_.ChangeEllipsoid) links_.ChangeEllipsoid();
}

void UtilitiesPage::tabUtil_GotFocus() {
    const auto& f = state_.UtilEntered;
    // Entering a tab copies the other tab's complete route into it. The rhumb-line tab takes slots
    // 3 and 4 when all four great-circle flags are set, and the great-circle tab takes slots 1 and
    // 2 when all four rhumb-line flags are set.
    switch (currentIndex()) {
        case 0:
            if (f[kUtilGCDepartureLat] && f[kUtilGCDepartureLong] && f[kUtilGCArrivalLat] &&
                f[kUtilGCArrivalLong])
                TakeRoute(2, 0);
            mskLat[0]->setFocus();
            break;
        case 1:
            if (f[kUtilRLDepartureLat] && f[kUtilRLDepartureLong] && f[kUtilRLArrivalLat] &&
                f[kUtilRLArrivalLong])
                TakeRoute(0, 2);
            // The great-circle tab also starts with the outline headings and its results hidden,
            // with the ellipsoid frame in their place.
            lblNS->clear();
            state_.GCOutline = GreatCircleOutlineHeadings();
            ShowOutline();
            outGCRes->clearSelection();
            outGCRes->setVisible(false);
            fraEllipsoid[1]->setVisible(true);
            mskLat[2]->setFocus();
            break;
        case 2: {
            // The ETA tab is erased first, which resets the speeds and hides the table; the
            // TestCompute(0) inside the erase computes nothing on this tab.
            cmdErase_Click(kEraseEtaTab);
            // The present UT cut down to the whole hour (a hair added so that
            // an exact hour is not taken for the one before).
            const double nowUtc = links_.UtNow ? links_.UtNow() : 0.0;
            // UtNow is in days, so 0.8125 (19:30) gives 19.5 hours, which floors to 19 and becomes
            // 0.7916…, or 19:00.
            dtpDeparture->setDateTime(FromDateValue(std::floor(nowUtc * 24.0 + 1e-7) / 24.0));
            dtpDeparture_LostFocus();
            // The distance typed on the rhumb-line tab, else the last one
            // computed (rhumb line or great circle).
            const double dist = f[11] ? state_.RLDistTyped : state_.RLDist;
            // With the flag off and RLDist zero, the field keeps its blank.
            if (f[11] || dist != 0.0) {
                // The distance is written in the mask's 00000.00 form with the user's separator,
                // then committed as if the user had left the field.
                mskDTG->SetMaskedText(Q(FormatNumber(dist, "00000.00", shared_.DecSep)));
                mskDTG_LostFocus();
            }
            break;
        }
        default:
            break;
    }
}

void UtilitiesPage::TakeRoute(int from, int to) {
    const std::string& sep = shared_.DecSep;
    // All four texts are written first and the commits follow, so each commit runs with every
    // field already holding the copied route.
    for (int k = 0; k < 2; ++k) {
        const auto field = static_cast<size_t>(to + k);
        // Slots from + k + 1: for from 2 these are slots 3 and 4, and for from 0 slots 1 and 2.
        mskLat[field]->SetMaskedText(Q(FormatLatitude(shared_.Lat(from + k + 1), sep)));
        mskLong[field]->SetMaskedText(Q(FormatLongitude(shared_.Long(from + k + 1), sep)));
    }
    for (int k = 0; k < 2; ++k) {
        const auto field = static_cast<size_t>(to + k);
        mskLat[field]->Commit();
        mskLong[field]->Commit();
    }
}

// ---- TestCompute -----------------------------------------------------------------

void UtilitiesPage::TestCompute(int iButton) {
    // The chosen ellipsoid's name on the two tabs that use it.
    for (QLabel* l : lblChoosenEllipsoid) l->setText(Q(state_.Earth.Name));
    // Only the shown tab computes: tab 0 for any button, tab 1 only for button 1 and tab 2 only
    // for button 2. Otherwise only the ellipsoid labels are refreshed.
    const int tab = currentIndex();
    try {
        if (tab == 0)
            RunRhumbLineCase();
        else if (tab == 1 && iButton == 1)
            RunGreatCircleCase();
        else if (tab == 2 && iButton == 2)
            RunEtaCase();
    } catch (const UtilityFault& fault) {
        // A UtilityFault keeps its own error number; any other std::exception is reported as
        // number 51.
        ReportUtilityError(fault.Number(), QString::fromStdString(fault.what()));
    } catch (const std::exception& e) {
        ReportUtilityError(51, QString::fromStdString(e.what()));
    }
}

void UtilitiesPage::ReportUtilityError(int number, const QString& description) {
    // This undoes the last override cursor, such as a wait cursor left by the interrupted
    // computation.
    QApplication::restoreOverrideCursor();
    const std::string text = UtilityErrorText(number, description.toStdString());
    // The throttle lets the same text through at most once a second, so a fault that repeats does
    // not stack message boxes.
    if (errorThrottle_.Admit(text, TimerSeconds()))
        ShowMessage(kIconCritical + kButtonsOk, QString(" ERROR REPORT"), Q(text), window());
}

}  // namespace orvex
