// Random use of the main window, repeated: keys typed as a person types them,
// clicks on whatever shows, the menus' commands. The windows, boxes, popups
// and pictures it makes are made once: repeated, the same use leaves the
// count of live objects level.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QToolButton>
#include <algorithm>
#include <random>

#include "grid_test_support.h"
#include "tests/keyboard.h"

namespace orvex {
namespace {

// The objects of every window of the program now, deleted ones gone.
qsizetype LiveObjects() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qsizetype n = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        n += 1 + top->findChildren<QObject*>().size();
    return n;
}

// One action as a person does it, chosen by `rng`: a key (sometimes with
// Alt, a menu's letter) to where the keyboard is, a click or double click
// somewhere on a shown control, or one of the window's commands (Quit
// aside). A tool button that opens a menu is left alone: its menu waits.
void RandomAction(FrmWorking& w, std::mt19937& rng) {
    static const int kKeys[] = {Qt::Key_0,      Qt::Key_1,         Qt::Key_5,      Qt::Key_9,
                                Qt::Key_A,      Qt::Key_N,         Qt::Key_S,      Qt::Key_W,
                                Qt::Key_Tab,    Qt::Key_Return,    Qt::Key_Escape, Qt::Key_Space,
                                Qt::Key_Up,     Qt::Key_Down,      Qt::Key_Left,   Qt::Key_Right,
                                Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Period, Qt::Key_Minus,
                                Qt::Key_F5};
    const auto pick = [&rng](auto size) {
        return static_cast<int>(rng() % static_cast<unsigned>(size));
    };
    const int kind = pick(10);
    if (kind < 4) {
        const int key = kKeys[pick(std::size(kKeys))];
        if (key == Qt::Key_Tab && pick(2) == 0) return test::BackTab();
        return test::Press(key, pick(8) == 0 ? Qt::AltModifier : Qt::NoModifier);
    }
    if (kind < 8) {
        QList<QWidget*> shown;
        for (QWidget* x : w.findChildren<QWidget*>()) {
            const auto* tool = qobject_cast<QToolButton*>(x);
            if (x->isVisible() && x->isEnabled() && x->width() > 2 && x->height() > 2 &&
                !qobject_cast<QMenu*>(x) &&
                !(tool && (tool->menu() || x->objectName().startsWith("qt_"))))
                shown << x;
        }
        if (shown.isEmpty()) return;
        QWidget* x = shown[pick(shown.size())];
        const QPoint at(pick(x->width()), pick(x->height()));
        if (pick(5) == 0)
            QTest::mouseDClick(x, Qt::LeftButton, {}, at);
        else
            test::ClickAt(x, at);
        return;
    }
    QList<QAction*> commands;
    for (QAction* a : w.findChildren<QAction*>())
        if (a->isEnabled() && !a->menu() && !a->objectName().isEmpty() &&
            a->objectName() != "mnuFileQuit")
            commands << a;
    if (!commands.isEmpty()) commands[pick(commands.size())]->trigger();
    QCoreApplication::processEvents();
}

// Guards a climb of memory under random use. The same 200 actions, run
// eight times over: the first runs make every window, box and popup the
// actions need (a window unloaded and made again counts the same each
// time); the last four leave no more objects behind than the first four.
TEST(RandomUse, RepeatedUseLeavesTheObjectCountLevel) {
    test::ResultsWindow g;
    ASSERT_TRUE(g.Load(test::SampleObservations()));  // the fix commands have sights
    std::vector<qsizetype> counts;
    for (int round = 0; round < 8; ++round) {
        std::mt19937 rng(7);
        for (int i = 0; i < 200; ++i) {
            RandomAction(*g.w, rng);
            if (!g.w->isVisible()) g.w->show();  // a command may hide the window
        }
        counts.push_back(LiveObjects());
    }
    const auto half = counts.begin() + 4;
    EXPECT_LE(*std::max_element(half, counts.end()), *std::max_element(counts.begin(), half))
        << testing::PrintToString(counts);
}

}  // namespace
}  // namespace orvex
