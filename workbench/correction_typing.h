// The number being typed into an instrument-correction field (the conditions
// tab's or a grid cell's editor): while typing lasts, from the entry (or a
// refusal) until the caret is moved (an arrow, Home, End, Delete, a click, or
// Backspace before anything is typed), the keys are read as CorrectionEntry
// reads them and the field shows the number in its template. Otherwise the
// text shown is edited in place as in any masked field: each digit takes the
// place under the caret; a sign typed where its place is not under the caret
// becomes the sign of the number shown, the caret staying where it is.
#pragma once

#include <QString>
#include <string>

#include "workbench/core/correction_entry.h"

class QKeyEvent;

namespace orvex {

class MaskedField;

class CorrectionTyping {
  public:
    explicit CorrectionTyping(MaskedField* field = nullptr) : field_(field) {}

    // The next key begins a new number.
    void Restart();
    // A new number begun with `c` (the key that opened the grid's editor),
    // shown in the field.
    void StartWith(char c, const std::string& decSep);
    // A key typed into the field; true when it was taken here.
    bool Key(QKeyEvent* key, const std::string& decSep);
    // True when the field shows the limit put in place of minutes that do
    // not fit, not what was typed.
    bool ShowsBeyond() const;

  private:
    void Show(const std::string& decSep);
    // A sign typed while the text is edited in place; false when the mask
    // is to take it at the caret.
    bool SignInPlace(QChar sign);

    MaskedField* field_;
    CorrectionEntry entry_;
    bool typing_ = false;
    // The field's caret clicks when typing began: a click since turns to
    // editing in place.
    int clicks_ = 0;
    // The limit text shown for minutes that do not fit (else empty).
    QString beyond_;
};

}  // namespace orvex
