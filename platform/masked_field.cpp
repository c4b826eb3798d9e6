/*
 * Keeps a line edit's text at the full width of a mask whose places are literals or input places
 * shown as the prompt, and routes every typed, pasted or input-method character through TypeChar,
 * which checks it against the place it would land on. Three flags decide how a key acts:
 * entryPending_ (set on entering) makes the next key clear the field and start at the entry place,
 * inEntry_ marks a new entry being typed rather than an edit in place, and entrySeparator_ lets
 * the first separator of an entry move digits back before it. Focus-in arms an entry and focus-out
 * runs Commit. A Reject from the commit hook takes the focus back while g_focusBounce is set, and
 * may install a ClickSwallower. One ShortcutCommitFilter per application commits the focused field
 * before an access-key button acts.
 */
#include "platform/masked_field.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>
#include <algorithm>

#include "navlib/hooks.h"
#include "platform/message_box.h"

namespace orvex {

namespace {
// True while a refused field takes the focus back: the focus events this
// causes on the field that was about to receive the focus are not an entry
// or a leave of that field.
bool g_focusBounce = false;

// After a refused entry that the user left by clicking another control, the
// click itself must not act (a button would run with the refused value
// standing): the press and release that caused the move are swallowed.
class ClickSwallower : public QObject {
  public:
    // The field is both the parent and keep_, so the filter is destroyed with the field if it has
    // not removed itself first.
    explicit ClickSwallower(QWidget* keep) : QObject(keep), keep_(keep) {}

  protected:
    // Every mouse press, release and double click in the application passes through here. A click
    // on the field ends the swallowing and goes through. Clicks on other widgets are eaten until a
    // release, which is eaten too and ends the filter. A double click is eaten like a press.
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type t = event->type();
        if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonRelease &&
            t != QEvent::MouseButtonDblClick)
            return false;
        if (watched == keep_) {  // the user clicks back into the field
            qApp->removeEventFilter(this);
            deleteLater();
            return false;
        }
        if (!watched->isWidgetType()) return false;  // the window sees it first
        // Removing the filter only on the release keeps the release of the same click from
        // reaching the control and completing it.
        if (t == QEvent::MouseButtonRelease) {
            qApp->removeEventFilter(this);
            deleteLater();
        }
        return true;
    }

  private:
    // The field whose own clicks end the swallowing; never dereferenced, only compared.
    QWidget* keep_;
};

// A button pressed by its access key (Alt and its underlined letter) acts
// as a click would: the open field is left, and so committed, first; a
// refused entry keeps the focus and the button does not act.
class ShortcutCommitFilter : public QObject {
  public:
    using QObject::QObject;

  protected:
    // Acts only on a Shortcut event for an enabled button in the same window as a focused
    // MaskedField. A button that takes click focus gets the focus, so the field's focusOutEvent
    // commits. Any other button leaves the focus where it is, so Commit is called directly.
    // Returning true eats the shortcut, so the button does not act.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Shortcut) return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        auto* field = qobject_cast<MaskedField*>(QApplication::focusWidget());
        if (!button || !field || !button->isEnabled() || field->window() != button->window())
            return false;
        if (button->focusPolicy() & Qt::ClickFocus) {
            button->setFocus(Qt::ShortcutFocusReason);  // the field's leave commits it
            // A refused commit has already pulled the focus back through Reject, so a field still
            // focused and rejected means the shortcut must not act.
            return field->hasFocus() && field->WasRejected();
        }
        return !field->Commit();
    }
};

// The static QPointer becomes null once the filter dies with its application, so a later
// QApplication gets a new filter; while one lives, each further field installs nothing.
void WatchAccessKeys() {
    static QPointer<QObject> filter;
    if (filter || !qApp) return;
    filter = new ShortcutCommitFilter(qApp);
    qApp->installEventFilter(filter);
}

// Focus passing to a popup, a menu or another window, and back, counts neither as entering nor as
// leaving a field.
bool IsPassingFocusReason(Qt::FocusReason r) {
    return r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason ||
           r == Qt::MenuBarFocusReason;
}
}  // namespace

MaskedField::MaskedField(QWidget* parent) : QLineEdit(parent) {
    setContextMenuPolicy(Qt::NoContextMenu);  // its paste and undo would bypass the mask
    setDragEnabled(false);
    setAcceptDrops(false);
    // The stored colour starts as the window colour; SetBackColor later changes both this and the
    // palette.
    back_ = WindowColor();
    // Every field makes this call, but only the first installs the application-wide filter.
    WatchAccessKeys();
}

MaskedField::MaskedField(const QString& mask, QWidget* parent) : MaskedField(parent) {
    SetMask(mask);
}

// Each mask character becomes one place, except a backslash, which makes the character after it a
// literal. For example "##.#" gives Digit, Digit, the literal '.', Digit, and the text "__._".
void MaskedField::SetMask(const QString& mask) {
    mask_ = mask;
    places_.clear();
    for (int i = 0; i < mask.size(); ++i) {
        const QChar m = mask[i];
        switch (m.unicode()) {
            case u'#':
                places_.push_back({Kind::Digit, QChar()});
                break;
            case u'9':
                places_.push_back({Kind::DigitOrBlank, QChar()});
                break;
            case u'+':
                places_.push_back({Kind::DigitSignOrBlank, QChar()});
                break;
            case u'?':
                places_.push_back({Kind::Letter, QChar()});
                break;
            case u'&':
                places_.push_back({Kind::Any, QChar()});
                break;
            case u'A':
                places_.push_back({Kind::AlphaNum, QChar()});
                break;
            case u'a':
                places_.push_back({Kind::AlphaNumOrBlank, QChar()});
                break;
            case u'C':
                places_.push_back({Kind::AnyOrBlank, QChar()});
                break;
            case u'\\':
                // A backslash at the very end of the mask adds no place.
                if (i + 1 < mask.size()) {
                    ++i;
                    places_.push_back({Kind::Literal, mask[i]});
                }
                break;
            default:
                places_.push_back({Kind::Literal, m});
                break;
        }
    }
    QString t;
    blankGroups_ = false;
    for (const Place& p : places_) {
        t += p.kind == Kind::Literal ? p.literal : kPrompt;
        // Any blank literal switches the whole field to the group rules of TypeAcrossGroups and
        // turns off MoveWholePartBeforeSeparator.
        if (p.kind == Kind::Literal && p.literal == u' ') blankGroups_ = true;
    }
    // Even an empty mask keeps a maximum length of at least 1.
    setMaxLength(std::max(1, Width()));
    setText(t);
    setCursorPosition(0);
    typedByKeys_ = false;
}

bool MaskedField::IsInputPlace(int i) const {
    return i >= 0 && i < Width() && PlaceAt(i).kind != Kind::Literal;
}

bool MaskedField::Accepts(const Place& p, QChar c) const {
    // The prompt fits every input place, which is how SetPlace and ClearRange empty a place
    // through the same check.
    if (c == kPrompt) return p.kind != Kind::Literal;
    const bool printable = c.isPrint() && c.unicode() >= 32;
    switch (p.kind) {
        case Kind::Literal:
            return false;
        case Kind::Digit:
            // Only ASCII digits count, so other Unicode digits are refused where the parsers
            // expect 0-9, while letters may be any Unicode letter.
            return c.isDigit() && c.unicode() < 128;
        case Kind::DigitOrBlank:
            return (c.isDigit() && c.unicode() < 128) || c == u' ';
        case Kind::DigitSignOrBlank:
            return (c.isDigit() && c.unicode() < 128) || c == u' ' || c == u'+' || c == u'-';
        case Kind::Letter:
            return c.isLetter();
        case Kind::Any:
            return printable;
        case Kind::AlphaNum:
            return c.isLetterOrNumber();
        case Kind::AlphaNumOrBlank:
            return c.isLetterOrNumber() || c == u' ';
        case Kind::AnyOrBlank:
            return printable;
    }
    return false;
}

// '.' and ',' count as the same literal, so either key matches the separator the mask holds.
bool MaskedField::SameLiteral(QChar literal, QChar c) {
    if (literal == c) return true;
    return IsSeparator(literal) && IsSeparator(c);
}

int MaskedField::NextInputPlace(int from) const {
    for (int i = std::max(0, from); i < Width(); ++i)
        if (PlaceAt(i).kind != Kind::Literal) return i;
    return -1;
}

int MaskedField::PreviousInputPlace(int before) const {
    // A `before` beyond the width is clamped, so PreviousInputPlace(Width()) finds the last input
    // place.
    for (int i = std::min(before, Width()) - 1; i >= 0; --i)
        if (PlaceAt(i).kind != Kind::Literal) return i;
    return -1;
}

// Writing a place clears the program mark. setText would move the caret to the end, so the caret
// is put back where it was.
void MaskedField::SetPlace(int i, QChar c) {
    writtenByProgram_ = false;
    QString t = text();
    // A text of the wrong width is left alone; callers run EnsureMaskedWidth before editing.
    if (t.size() != Width()) return;
    t[i] = c;
    const int caret = cursorPosition();
    setText(t);
    setCursorPosition(caret);
}

// Only input places go back to the prompt; literals stay, and the range is clamped to the mask.
void MaskedField::ClearRange(int from, int to) {
    writtenByProgram_ = false;
    QString t = text();
    if (t.size() != Width()) return;
    for (int i = std::max(0, from); i < std::min(to, Width()); ++i)
        if (IsInputPlace(i)) t[i] = kPrompt;
    setText(t);
}

// Walks the mask with a second index into s. A literal place takes the next character of s only if
// it matches; otherwise the literal is supplied and s does not advance. For mask "##.#": "12,5"
// gives "12.5", "125" gives "12.5", and "1a.5" gives "1_.5" with whole false.
QString MaskedField::FittedText(const QString& s, bool* whole) const {
    QString t;
    bool kept = true;
    int k = 0;  // index in s
    for (int i = 0; i < Width(); ++i) {
        const Place& p = PlaceAt(i);
        if (p.kind == Kind::Literal) {
            if (k < s.size() && SameLiteral(p.literal, s[k])) ++k;
            t += p.literal;
            continue;
        }
        if (k < s.size()) {
            const QChar c = s[k++];
            const bool taken = Accepts(p, c);
            t += taken ? c : kPrompt;
            // A prompt or blank in s only leaves the place empty, so it does not make the text
            // lossy.
            if (!taken && c != kPrompt && c != u' ') kept = false;
        } else {
            t += kPrompt;
        }
    }
    // Trailing prompts and blanks beyond the mask are dropped without making whole false; any
    // other character does.
    for (; k < s.size(); ++k)  // beyond the mask
        if (s[k] != kPrompt && s[k] != u' ') kept = false;
    if (whole) *whole = kept;
    return t;
}

// Clearing typedByKeys_ marks the text as the program's own, so ShowCommitted leaves it as it
// stands.
void MaskedField::SetMaskedText(const QString& s) {
    writtenByProgram_ = false;
    setText(FittedText(s));
    setCursorPosition(0);
    typedByKeys_ = false;
}

// Runs only when keys changed the text. The stored value is compared as is and with the leading
// zeros of its whole part turned into prompts; if the field shows either one, the user's keys stay
// on screen.
void MaskedField::ShowCommitted(const QString& text) {
    if (!typedByKeys_) return;
    const QString stored = FittedText(text);
    // The same text with the leading zeros of its whole part as prompts.
    QString blanked = stored;
    // Stops at the first separator literal or the first non-zero input place, and steps over other
    // literals. Under "###.#", "000.5" becomes "___.5".
    for (int i = 0; i < Width(); ++i) {
        if (!IsInputPlace(i)) {
            if (IsSeparator(PlaceAt(i).literal)) break;
            continue;
        }
        if (blanked[i] != u'0') break;
        blanked[i] = kPrompt;
    }
    if (this->text() != stored && this->text() != blanked) SetMaskedText(stored);
}

// Under "###.#" with entry place 1, typing "105" gives "_10.5" with the caret at 5. The separator
// key then collects "105" from before the caret and writes it right-aligned before the '.', giving
// "105._" with the caret at 4. It returns false with nothing changed if the caret is not past the
// separator or a digit does not fit.
bool MaskedField::MoveWholePartBeforeSeparator() {
    int sep = -1;
    for (int i = 0; i < Width() && sep < 0; ++i)
        if (!IsInputPlace(i) && IsSeparator(PlaceAt(i).literal)) sep = i;
    const int caret = cursorPosition();
    if (sep < 0 || caret <= sep) return false;
    QString typed;  // what the entry typed so far, in order
    for (int i = 0; i < caret; ++i)
        if (IsInputPlace(i) && text()[i] != kPrompt) typed += text()[i];
    QString t = FittedText(QString());
    int place = sep;
    for (int k = static_cast<int>(typed.size()) - 1; k >= 0; --k) {
        place = PreviousInputPlace(place);
        if (place < 0 || !Accepts(PlaceAt(place), typed[k])) return false;
        t[place] = typed[k];
    }
    setText(t);
    setCursorPosition(sep + 1);
    return true;
}

void MaskedField::StartEntry() {
    entryPending_ = false;
    inEntry_ = true;
    entrySeparator_ = false;
    writtenByProgram_ = false;
    // Every place goes back to its prompt, so no character of the old value mixes with the new
    // entry.
    setText(FittedText(QString()));
    setCursorPosition(std::clamp(entryPlace_, 0, Width()));
}

// Under "##.#", "_12.5" gives "125".
QString MaskedField::TypedTextOf(const QString& t) const {
    QString typed;
    for (int i = 0; i < std::min(static_cast<int>(t.size()), Width()); ++i) {
        if (!IsInputPlace(i)) continue;
        if (t[i] == kPrompt || t[i] == u' ') continue;
        typed += t[i];
    }
    return typed;
}

QColor MaskedField::WindowColor() {
    // The application palette is used, not the field's own, so a colour set earlier by
    // SetBackColor does not carry over.
    return QApplication::palette().color(QPalette::Active, QPalette::Base);
}

void MaskedField::SetBackColor(const QColor& colour) {
    back_ = colour;
    QPalette pal = palette();
    pal.setColor(QPalette::Base, colour);
    setPalette(pal);
}

// Runs before every edit, so a text put in by QLineEdit::setText or clear() is fitted before any
// place is indexed.
void MaskedField::EnsureMaskedWidth() {
    // A text put in with QLineEdit::setText or clear() is fitted to the mask.
    if (text().size() != Width()) {
        const int caret = std::min(cursorPosition(), Width());
        SetMaskedText(text());
        setCursorPosition(caret);
    }
}

// The order matters. The rewrite comes first so the mask judges the rewritten character. The width
// is fixed and any pending entry cleared before the caret is read. The separator move is tried
// before the normal placement. Any selection is emptied first, and typing starts at its start.
bool MaskedField::TypeChar(QChar c) {
    if (rewrite_) c = rewrite_(c);
    if (Width() == 0) return false;
    EnsureMaskedWidth();
    if (entryPending_) StartEntry();
    // Only the first separator of an entry tries the move. If the move fails, or for a later
    // separator, the key goes on as an ordinary literal step.
    if (inEntry_ && !blankGroups_ && IsSeparator(c) && !entrySeparator_) {
        entrySeparator_ = true;
        if (MoveWholePartBeforeSeparator()) return true;
    }
    int pos = cursorPosition();
    if (hasSelectedText()) {
        const int s = selectionStart();
        const int e = s + static_cast<int>(selectedText().size());
        ClearRange(s, e);
        pos = s;
        setCursorPosition(pos);
    }
    const int q = NextInputPlace(pos);
    // A literal typed before the next input place: step past it.
    const int limit = q < 0 ? Width() : q;
    // Under "###.#" with the caret at 3, typing ',' matches the '.' at 3 and puts the caret at 4
    // without changing the text.
    for (int i = pos; i < limit; ++i) {
        if (SameLiteral(PlaceAt(i).literal, c)) {
            setCursorPosition(i + 1);
            return true;
        }
    }
    // With the caret after the last input place, only a matching literal could have been typed;
    // anything else is refused.
    if (q < 0) return false;
    if (Accepts(PlaceAt(q), c)) {
        SetPlace(q, c);
        setCursorPosition(q + 1);
        typedByKeys_ = true;
        return true;
    }
    // In a mask with blank groups, a refused character never jumps to a literal further on; only
    // the group rules apply.
    if (blankGroups_) return TypeAcrossGroups(pos, q, c);
    // A literal further on (typing the separator early): move past it.
    for (int i = q + 1; i < Width(); ++i) {
        if (PlaceAt(i).kind == Kind::Literal && SameLiteral(PlaceAt(i).literal, c)) {
            setCursorPosition(i + 1);
            return true;
        }
    }
    return false;
}

// Walks left while the place before is an input place; GroupEnd walks right and returns one past
// the group.
int MaskedField::GroupStart(int i) const {
    while (IsInputPlace(i - 1)) --i;
    return i;
}

int MaskedField::GroupEnd(int i) const {
    while (IsInputPlace(i)) ++i;
    return i;
}

// Under "99#°##'.# ?", "30" typed into the first group with the caret at 2 becomes "_30". A group
// that directly follows a separator literal is a fraction and is left unchanged, yet still counts
// as closed.
bool MaskedField::CloseGroup(int caret) {
    const int start = GroupStart(caret - 1);
    const int end = GroupEnd(caret);
    QString t = text();
    QString typed;
    for (int i = start; i < end; ++i) {
        if (i >= caret && t[i] != kPrompt) return false;  // an edit would overwrite it
        if (t[i] != kPrompt && t[i] != u' ') typed += t[i];
    }
    if (typed.isEmpty()) return false;
    // A fraction stays where it was typed: its unfilled places read as 0.
    for (int i = start - 1; i >= 0 && !IsInputPlace(i); --i)
        if (IsSeparator(PlaceAt(i).literal)) return true;
    const int first = end - static_cast<int>(typed.size());
    for (int i = start; i < end; ++i) {
        t[i] = i < first ? kPrompt : typed[i - first];
        // A place that refuses its shifted character returns false before setText, so nothing
        // changes.
        if (i >= first && !Accepts(PlaceAt(i), t[i])) return false;
    }
    writtenByProgram_ = false;
    setText(t);
    return true;
}

// Under "99#°##'.# ?" with "30" typed and the caret at 2, a blank closes the group and moves the
// caret to 4. Typing "'" at the end of the minutes group puts the caret at 7, while '.' puts it at
// 8, just past whichever literal matched.
bool MaskedField::TypeAcrossGroups(int pos, int q, QChar c) {
    if (pos == q && IsInputPlace(pos - 1)) {  // inside a group
        const int end = GroupEnd(pos);
        const int next = NextInputPlace(end);
        int after = -1;
        if (c == u' ') {
            after = next;
        } else {
            for (int i = end; i < (next < 0 ? Width() : next) && after < 0; ++i)
                if (SameLiteral(PlaceAt(i).literal, c)) after = i + 1;
        }
        if (after < 0 || !CloseGroup(pos)) return false;
        setCursorPosition(after);
        typedByKeys_ = true;
        return true;
    }
    // Outside a group, a blank only skips literals; at the first place of a group there is none to
    // skip, so it is refused.
    if (c == u' ') {
        if (pos == q) return false;  // no literal to step over
        setCursorPosition(q);
        return true;
    }
    // A letter past the unfilled fraction (the hemisphere after the whole
    // minutes): nothing else is skipped.
    if (!c.isLetter()) return false;
    // The scan skips literals and notes separators. An input place that refuses the letter may be
    // passed only once a separator has been seen and while that place is still a prompt. The first
    // place that accepts the letter takes it.
    const QString t = text();
    bool typedBefore = false, fraction = false;
    for (int i = 0; i < pos; ++i) {
        if (IsInputPlace(i) && t[i] != kPrompt && t[i] != u' ') typedBefore = true;
        if (!IsInputPlace(i) && IsSeparator(PlaceAt(i).literal)) fraction = true;
    }
    if (!typedBefore) return false;
    for (int i = pos; i < Width(); ++i) {
        if (!IsInputPlace(i)) {
            fraction = fraction || IsSeparator(PlaceAt(i).literal);
            continue;
        }
        if (Accepts(PlaceAt(i), c)) {
            SetPlace(i, c);
            setCursorPosition(i + 1);
            typedByKeys_ = true;
            return true;
        }
        if (!fraction || t[i] != kPrompt) return false;
    }
    return false;
}

// Each character is typed as a key, refused ones are skipped without notice, and only the first
// line is taken.
void MaskedField::PasteText(const QString& s) {
    for (QChar c : s) {
        if (c == u'\r' || c == u'\n') break;
        TypeChar(c);
    }
}

// Without a selection nothing happens. Otherwise the selection goes to the clipboard (for Cut),
// its input places become prompts, and its literals stay.
void MaskedField::CutOrDelete(bool toClipboard) {
    if (!hasSelectedText()) return;
    const int s = selectionStart();
    const int e = s + static_cast<int>(selectedText().size());
    if (toClipboard) QApplication::clipboard()->setText(selectedText());
    ClearRange(s, e);
    setCursorPosition(s);
    typedByKeys_ = true;
}

// Copy and Select All go to QLineEdit unchanged. Paste is typed through the mask. Cut, Backspace,
// Delete and the caret keys end the entry, so later keys overwrite the text shown in place.
// Backspace empties the input place before the caret and moves onto it, while Delete empties the
// next one and leaves the caret.
void MaskedField::keyPressEvent(QKeyEvent* event) {
    enteringClick_ = false;
    EnsureMaskedWidth();
    if (event == QKeySequence::Copy || event == QKeySequence::SelectAll) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (event == QKeySequence::Paste) {
        PasteText(QApplication::clipboard()->text());
        return;
    }
    if (event == QKeySequence::Cut) {
        entryPending_ = false;
        inEntry_ = false;
        CutOrDelete(true);
        return;
    }
    switch (event->key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
            entryPending_ = false;  // the text shown is edited in place
            inEntry_ = false;
            break;
        default:
            break;
    }
    switch (event->key()) {
        case Qt::Key_Backspace: {
            if (hasSelectedText()) {
                CutOrDelete(false);
            } else {
                const int p = PreviousInputPlace(cursorPosition());
                if (p >= 0) {
                    SetPlace(p, kPrompt);
                    setCursorPosition(p);
                    typedByKeys_ = true;
                }
            }
            return;
        }
        case Qt::Key_Delete: {
            if (hasSelectedText()) {
                CutOrDelete(false);
            } else {
                const int caret = cursorPosition();
                const int p = NextInputPlace(caret);
                if (p >= 0) {
                    SetPlace(p, kPrompt);
                    setCursorPosition(caret);
                    typedByKeys_ = true;
                }
            }
            return;
        }
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            QLineEdit::keyPressEvent(event);
            return;
        default:
            break;
    }
    const QString typed = event->text();
    // A Ctrl or Meta combination is never typed, even when it carries printable text.
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (!typed.isEmpty() && !command && typed[0].isPrint()) {
        for (QChar c : typed) TypeChar(c);
        event->accept();
        return;
    }
    // Undo, redo and other editing shortcuts would bypass the mask.
    event->ignore();
}

// Only committed input-method text is used, typed through the mask like a paste; preedit text is
// not shown.
void MaskedField::inputMethodEvent(QInputMethodEvent* event) {
    PasteText(event->commitString());
    event->accept();
}

// The base handler runs first. A focus bounce or a passing reason arms no entry, so a field coming
// back from its own message box keeps the refused state set by Reject. Entry by a click leaves the
// caret where the click put it; only Tab and Shift+Tab move it to the entry place.
void MaskedField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (g_focusBounce || IsPassingFocusReason(event->reason())) return;
    entryPending_ = true;
    inEntry_ = false;
    enteringClick_ = event->reason() == Qt::MouseFocusReason;
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
        deselect();
        setCursorPosition(std::clamp(entryPlace_, 0, Width()));
    }
    SetBackColor(WindowColor());
    if (enter_) enter_(*this);
}

// leftByMouse_ is true only while Commit runs, so a Reject called from the hook can tell that a
// click moved the focus.
void MaskedField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    enteringClick_ = false;
    if (g_focusBounce || IsPassingFocusReason(event->reason())) return;
    leftByMouse_ = event->reason() == Qt::MouseFocusReason;
    Commit();
    leftByMouse_ = false;
}

void MaskedField::mousePressEvent(QMouseEvent* event) {
    // A click on a refused entry, or on one being typed, places the caret for
    // an edit in place; the click that enters the field, or one before any
    // key of its entry, does not.
    const bool edit = rejected_ || !entryPending_;
    // enteringClick_ makes the press that gave the focus not count as an edit, and any later press
    // clears it.
    if (event->button() == Qt::LeftButton && hasFocus() && !enteringClick_ && edit) {
        entryPending_ = false;
        inEntry_ = false;
        ++caretClicks_;
    }
    enteringClick_ = false;
    QLineEdit::mousePressEvent(event);
}

// A nested Commit, for example the hook calling it again, returns the current result without
// running the hook twice. rejected_ is cleared first, so only a Reject during this run refuses.
// With no hook, every commit is accepted.
bool MaskedField::Commit() {
    if (inCommit_) return !rejected_;
    inCommit_ = true;
    rejected_ = false;
    if (commit_) commit_(*this);
    inCommit_ = false;
    return !rejected_;
}

void MaskedField::Reject(const QString& message, RejectMode mode) {
    rejected_ = true;
    // Typed again from the entry place, unless the caret is moved first.
    entryPending_ = true;
    inEntry_ = false;
    ShowMessage(kIconExclamation + kButtonsOk, kInputErrorTitle, message, window());
    // Under "##.#", a refused "12.5" becomes "12._" with the caret on the emptied place.
    if (mode == RejectMode::ReplaceLastWithPrompt) {
        const int last = PreviousInputPlace(Width());
        if (last >= 0) {
            SetPlace(last, kPrompt);
            setCursorPosition(last);
        }
    }
    // The focus comes back only if it was lost and the field is visible. g_focusBounce is set only
    // during setFocus, so the resulting focus events on both fields start nothing and commit
    // nothing.
    if (!hasFocus() && isVisible()) {
        g_focusBounce = true;
        setFocus(Qt::OtherFocusReason);
        g_focusBounce = false;
        // Only while the button that moved the focus is still down.
        if (leftByMouse_ && QGuiApplication::mouseButtons() != Qt::NoButton)
            qApp->installEventFilter(new ClickSwallower(this));
    }
}

}  // namespace orvex
