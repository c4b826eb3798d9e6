#include "workbench/correction_typing.h"

#include <QKeyEvent>

#include "platform/masked_field.h"

namespace orvex {

void CorrectionTyping::Restart() {
    entry_.Clear();
    typing_ = true;
    clicks_ = field_ ? field_->CaretClicks() : 0;
}

void CorrectionTyping::StartWith(char c, const std::string& decSep) {
    Restart();
    entry_.Type(c);
    Show(decSep);
}

bool CorrectionTyping::Key(QKeyEvent* e, const std::string& decSep) {
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    if (field_->CaretClicks() != clicks_) {
        clicks_ = field_->CaretClicks();
        typing_ = false;  // the caret placed by a click
    }
    switch (e->key()) {
        case Qt::Key_Backspace:
            if (!typing_ || entry_.Empty()) {
                typing_ = false;  // nothing typed yet: the text shown is edited
                return false;
            }
            entry_.Backspace();
            Show(decSep);
            return true;
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Delete:
            typing_ = false;  // editing in place, as in any masked field
            return false;
        default:
            break;
    }
    const QString text = e->text();
    if (text.size() != 1 || !text[0].isPrint()) return false;
    const char c = text[0].unicode() < 128 ? static_cast<char>(text[0].unicode()) : '\0';
    if (!typing_) return (c == '+' || c == '-') && SignInPlace(text[0]);
    if (entry_.Type(c)) {
        Show(decSep);
        field_->ContinueEntry();  // a click now places the caret for an edit
    }
    return true;
}

bool CorrectionTyping::SignInPlace(QChar sign) {
    const int caret = field_->cursorPosition();
    // The first place takes the sign at the caret; when it holds the
    // hundreds of the minutes it has no room for one, and the mask refuses it.
    const QString shown = field_->text();
    if (caret == 0 || field_->hasSelectedText() || shown.isEmpty() || shown[0].isDigit())
        return false;
    field_->setCursorPosition(0);
    field_->TypeChar(sign);
    field_->setCursorPosition(caret);
    return true;
}

bool CorrectionTyping::ShowsBeyond() const {
    return !beyond_.isEmpty() && field_->text() == beyond_;
}

void CorrectionTyping::Show(const std::string& decSep) {
    const QString text = QString::fromStdString(entry_.Text(decSep));
    field_->SetMaskedText(text);
    beyond_ = entry_.Beyond() ? text : QString();
    field_->setCursorPosition(entry_.Caret());
}

}  // namespace orvex
