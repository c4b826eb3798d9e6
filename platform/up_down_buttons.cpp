/*
 * Builds a fixed 18 by 24 control from two 18 by 12 arrows, stacked with no margin or spacing.
 * Each arrow click goes through CommitOpenField before UpClick or DownClick is emitted.
 */
#include "platform/up_down_buttons.h"

#include <QApplication>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/masked_field.h"

namespace orvex {

namespace {
// Commits the field of this window that holds the focus; false when it
// refused its text.
bool CommitOpenField(const QWidget* arrows) {
    // When the focus is not on a MaskedField, or is on one in another window, no commit is needed
    // and the step goes ahead.
    auto* field = qobject_cast<MaskedField*>(QApplication::focusWidget());
    return !field || field->window() != arrows->window() || field->Commit();
}
}  // namespace

UpDownButtons::UpDownButtons(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // name is captured by reference; the lambda runs only within the constructor.
    auto make = [this, v, &name](Qt::ArrowType arrow, const char* suffix) {
        auto* b = new QToolButton(this);
        b->setObjectName(name + suffix);
        b->setArrowType(arrow);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(18, 12);
        v->addWidget(b);
        return b;
    };
    QToolButton* up = make(Qt::UpArrow, "_Up");
    QToolButton* down = make(Qt::DownArrow, "_Down");
    connect(up, &QToolButton::clicked, this, [this] {
        if (CommitOpenField(this)) emit UpClick();
    });
    connect(down, &QToolButton::clicked, this, [this] {
        if (CommitOpenField(this)) emit DownClick();
    });
    setFixedSize(18, 24);
}

}  // namespace orvex
