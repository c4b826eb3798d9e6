// The date-time picker of every window: a whole date and time typed as
// people write it, and Tab leaving it as it leaves any other field.
#pragma once

#include <QDateTimeEdit>
#include <optional>

#include "platform/date_time_entry.h"

namespace orvex {

// A date-time picker that Tab leaves in one step, as it leaves every other
// field; the arrow keys still move between its date and time parts and step
// them.
//
// The printable keys typed after the picker is entered, however it was
// entered (Tab, Shift+Tab, a click on any part), make one entry, read as
// DateTimeEntry reads it: "11 Sep 2026 21:00:00" sets exactly that instant,
// with ":" or any other separator between the parts, a Shift press before a
// capital or a ":" changing nothing. Keys typed on a later part change that
// part and the ones after it ("30" after a click on the minutes), unless
// they do not fit there: then they are read as a whole date from the first
// part. Backspace takes back the last key of the entry.
//
// The entry ends, and the picker holds what it typed, when all its parts
// are typed, when another key (Tab, an arrow, Return) is pressed, when the
// picker is clicked or left. An entry that makes no instant ("31 Sep 2026",
// the hour 25) is refused there: the message titled " Error in input data"
// says why, and the picker goes back to the value it had before the entry.
// Whatever reads the picker's value when it is left reads it settled.
//
// The refusal stands (Refusal() tells it) until the value changes, a new
// entry begins, Esc is pressed or the picker is entered again: meanwhile
// the value shown is not one the user typed, and a form that commits the
// picker when it is left can hold back.
class DateTimePicker : public QDateTimeEdit {
  public:
    explicit DateTimePicker(QWidget* parent = nullptr);

    // Begins an entry at the first part with `keys` already typed (the key
    // that opened a grid cell); the parts not typed keep the value shown.
    void BeginTyped(const QString& keys);

    // The message of the refusal that stands, else an empty text; and how
    // many entries were refused since the picker was made (so that a caller
    // can tell a refusal just told from one that stands since before).
    const QString& Refusal() const { return refusal_; }
    int Refusals() const { return refusals_; }

  protected:
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

  private:
    void BeginEntry(int part, const QString& typed);
    void ShowEntry();
    // Ends the entry: the instant typed, or its refusal and the value from
    // before it.
    void Settle();
    // Ends the entry without taking it: the value from before it (Esc).
    void Abandon();

    std::optional<DateTimeEntry> entry_;
    QString refusal_;
    int refusals_ = 0;
};

}  // namespace orvex
