/*
 * Turns the keys of one date-time entry into an instant. Begin stores the starting part, the base
 * value and the bounds, and Type and Backspace only edit the key string. Read replays all the keys
 * each time it is called. Interpret spreads the keys over the parts and moves on when a part is
 * complete or a key cannot belong to it; it reads again from part 0 when an entry begun later does
 * not fit. Compose lays the typed texts over the base, checks each part and then the whole against
 * the bounds, and reports the first failure in words.
 */
#include "platform/date_time_entry.h"

#include <QLocale>
#include <algorithm>

namespace orvex {

namespace {

// Drops every non-letter and folds case, so "Sep." and "sep" compare equal.
QString LettersOf(const QString& name) {
    QString out;
    for (const QChar c : name)
        if (c.isLetter()) out += c.toCaseFolded();
    return out;
}

bool HasDigit(const QString& t) {
    for (const QChar c : t)
        if (c.isDigit()) return true;
    return false;
}

// True when no further digit can belong to a part holding `t`.
bool DigitsComplete(DateTimeEntry::Part part, const QString& t) {
    using Part = DateTimeEntry::Part;
    if (t.isEmpty()) return false;
    // The text here holds only digits, because Interpret adds letters only to a month that has no
    // digit. A day starting with 4, for example, can take no second digit and is complete at once.
    const int first = t[0].digitValue();
    switch (part) {
        case Part::Day:
            return t.size() >= 2 || first > 3;
        case Part::Month:
            return t.size() >= 2 || first > 1;
        case Part::Year:
            return t.size() >= 4;
        case Part::Hour:
            return t.size() >= 2 || first > 2;
        case Part::Minute:
        case Part::Second:
            return t.size() >= 2 || first > 5;
        case Part::Other:
            return t.size() >= 2;
    }
    return true;
}

}  // namespace

DateTimeEntry::DateTimeEntry(std::vector<Part> parts, std::vector<QStringList> monthNames)
    : parts_(std::move(parts)) {
    for (const QStringList& names : monthNames) {
        QStringList folded;
        for (const QString& n : names)
            if (!LettersOf(n).isEmpty()) folded << LettersOf(n);
        months_.push_back(folded);
    }
}

void DateTimeEntry::Begin(int first, const QDateTime& base, const QDateTime& min,
                          const QDateTime& max, const QString& typed) {
    // Keeps the start part inside the parts; when there are no parts it is 0.
    first_ = std::clamp(first, 0, std::max(0, Parts() - 1));
    base_ = base;
    min_ = min;
    max_ = max;
    keys_ = typed;
}

bool DateTimeEntry::Backspace() {
    if (keys_.isEmpty()) return false;
    keys_.chop(1);
    return true;
}

bool DateTimeEntry::BeginsAMonth(const QString& letters) const {
    for (const QStringList& names : months_)
        for (const QString& n : names)
            if (n.startsWith(letters)) return true;
    return false;
}

int DateTimeEntry::MonthOf(const QString& letters, bool exact) const {
    const QString typed = LettersOf(letters);
    if (typed.isEmpty()) return 0;
    int found = 0;
    bool named = false;
    for (int m = 0; m < static_cast<int>(months_.size()); ++m)
        for (const QString& n : months_[static_cast<size_t>(m)])
            if (n.startsWith(typed)) {
                // Two names of the same month are both accepted. "Ma", which begins both March and
                // May, gives 0.
                if (found != 0 && found != m + 1) return 0;  // several months begin so
                found = m + 1;
                named = named || n == typed;
            }
    // With exact, the letters must equal a name. With the names "Sep" and "September", "sep" gives
    // 9 but "sept" gives 0.
    return exact && !named ? 0 : found;
}

int DateTimeEntry::TimeAloneFrom() const {
    int digits = 0;
    while (digits < keys_.size() && keys_[digits].isDigit()) ++digits;
    // For "20:07", digits is 2 and keys_[2] is ':', so the keys form a time. "8.12.2026" is not a
    // time because '.' follows the digits.
    if (digits < 1 || digits > 2 || digits >= keys_.size() || keys_[digits] != ':') return -1;
    const auto hour = std::find(parts_.begin(), parts_.end(), Part::Hour);
    // An hour that is the first part needs no jump, because the reading already starts there.
    if (hour == parts_.end() || hour == parts_.begin()) return -1;
    return static_cast<int>(hour - parts_.begin());
}

DateTimeEntry::Split DateTimeEntry::Interpret(int first) const {
    Split s;
    s.Texts = QStringList(Parts());
    s.Current = first;
    s.First = first;
    // A time typed alone: its keys go to the hours and the parts after them;
    // the entry still counts as read from the first part.
    if (first == 0)
        if (const int hour = TimeAloneFrom(); hour > 0) s.Current = hour;
    for (const QChar c : keys_) {
        // A key the part being typed cannot take ends that part and goes to
        // the next one ("1Sep", "Jun2026").
        for (;;) {
            if (s.Current >= Parts()) {
                // From part 0 this cannot repeat, so keys beyond the last part are dropped there.
                if (first > 0) return Interpret(0);  // a whole date and time
                break;
            }
            const Part part = parts_[static_cast<size_t>(s.Current)];
            QString& t = s.Texts[s.Current];
            if (c.isDigit()) {
                // A digit after the letters of a month goes to the next part, as in "Jun2026".
                if (part == Part::Month && !t.isEmpty() && !HasDigit(t)) {
                    ++s.Current;
                    continue;
                }
                // Rewrites a decimal digit of any script as an ASCII one so that toInt can read
                // it.
                t += QChar(u'0' + c.digitValue());
                if (DigitsComplete(part, t)) ++s.Current;
            } else if (c.isLetter()) {
                // Letters stay in the month while they still begin some name. "Ju" waits, and
                // "Jun" completes the month only if it is a full name.
                if (part == Part::Month && !HasDigit(t) && BeginsAMonth(LettersOf(t + c))) {
                    t += c;
                    if (MonthOf(t, true) != 0) ++s.Current;
                } else if (part != Part::Month && !t.isEmpty()) {
                    ++s.Current;
                    continue;
                } else if (part != Part::Month && first > 0) {
                    return Interpret(0);
                }
            } else if (!t.isEmpty()) {
                ++s.Current;
            }
            break;
        }
    }
    return s;
}

QDateTime DateTimeEntry::Compose(const Split& s, int skip, QString* problem) const {
    const QDate d0 = base_.date();
    const QTime t0 = base_.time();
    int day = d0.day(), month = d0.month(), year = d0.year();
    int hour = t0.hour(), minute = t0.minute(), second = t0.second(), msec = t0.msec();
    auto fail = [&](const QString& why) {
        if (problem) *problem = why;
        return QDateTime();
    };
    for (int i = 0; i < Parts(); ++i) {
        const QString& t = s.Texts[i];
        // A skipped or untyped part keeps the value of the base.
        if (t.isEmpty() || i == skip) continue;
        msec = 0;  // a typed time has whole seconds
        // A month given by letters reaches 0 here, and its number comes from MonthOf below.
        const int n = HasDigit(t) ? t.toInt() : 0;
        switch (parts_[static_cast<size_t>(i)]) {
            case Part::Day:
                if (n < 1 || n > 31) return fail(QString("There is no day %1.").arg(t));
                day = n;
                break;
            case Part::Month:
                month = HasDigit(t) ? n : MonthOf(t, false);
                if (!HasDigit(t) && month == 0)
                    return fail(QString("\"%1\" is not the name of one month.").arg(t));
                if (month < 1 || month > 12) return fail(QString("There is no month %1.").arg(t));
                break;
            case Part::Year:
                year = n;
                // Only the year is checked here; the full instant is compared with the bounds
                // further down.
                if (year < min_.date().year() || year > max_.date().year())
                    return fail(QString("The year must lie between %1 and %2.")
                                    .arg(min_.date().year())
                                    .arg(max_.date().year()));
                break;
            case Part::Hour:
                if (n > 23) return fail(QString("There is no hour %1.").arg(t));
                hour = n;
                break;
            case Part::Minute:
                if (n > 59) return fail(QString("There is no minute %1.").arg(t));
                minute = n;
                break;
            case Part::Second:
                if (n > 59) return fail(QString("There is no second %1.").arg(t));
                second = n;
                break;
            case Part::Other:
                break;
        }
    }
    // Each part may be in range while the date is not. Day 31 with month 2 fails here with "There
    // is no 31 Feb 2026."
    if (!QDate::isValid(year, month, day)) {
        const QString name = QLocale::c().monthName(month, QLocale::ShortFormat);
        return fail(QString("There is no %1 %2 %3.").arg(day).arg(name).arg(year));
    }
    const QDateTime v(QDate(year, month, day), QTime(hour, minute, second, msec), base_.timeSpec(),
                      base_.offsetFromUtc());
    if (!v.isValid() || v < min_ || v > max_) {
        const QString format = QStringLiteral("d MMM yyyy HH:mm:ss");
        return fail(
            QString("The date must lie between %1 and %2.")
                .arg(QLocale::c().toString(min_, format), QLocale::c().toString(max_, format)));
    }
    return v;
}

DateTimeEntry::Reading DateTimeEntry::Read() const {
    const Split s = Interpret(first_);
    Reading r;
    r.Current = s.Current;
    r.Whole = s.First == 0;
    r.Value = Compose(s, -1, &r.Problem);
    r.Shown = r.Value;
    // A part still being typed may make no date yet ("2" of the year).
    if (!r.Shown.isValid() && s.Current < Parts()) r.Shown = Compose(s, s.Current, nullptr);
    return r;
}

}  // namespace orvex
