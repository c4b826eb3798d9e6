/*
 * Turns the characters kept in typed_ into the field's text, caret place and Beyond flag. Type
 * filters each key before appending it. Each query parses the whole of typed_ afresh through Read,
 * so the text follows from the keys taken, in order. Fitted then decides whether the minutes fit
 * the template before Text or Caret is worked out.
 */
#include "workbench/core/correction_entry.h"

#include <algorithm>

#include "navlib/false_warnings.h"

namespace orvex {

namespace {
// The longest run of minutes kept: far beyond the template already.
constexpr size_t kMaxMinuteDigits = 6;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
}  // namespace

CorrectionEntry::Number CorrectionEntry::Read() const {
    Number n;
    for (char c : typed_) {
        if (c == '+' || c == '-')
            n.Sign = c;
        else if (c == '.')
            n.Separator = true;
        else if (n.Separator)
            n.Hundredths.push_back(c);
        else
            n.Minutes.push_back(c);
    }
    // With no separator and exactly four digits, the digits are split as the cell shows them:
    // "0120" gives minutes "01" and hundredths "20". A fifth digit undoes the split, because the
    // minutes no longer count four.
    if (!n.Separator && n.Minutes.size() == 4) {  // the cell's digits: MMmm
        n.Hundredths = n.Minutes.substr(2);
        n.Minutes.resize(2);
        n.Separator = true;
    }
    return n;
}

bool CorrectionEntry::Fitted(const Number& n, std::string& minutes) const {
    // A sign takes the first place and leaves two places for the minutes. "+075" fits as "75", but
    // "+120" does not, so the field goes beyond.
    const size_t room = n.Sign != 0 ? 2 : 3;
    minutes = n.Minutes;
    while (minutes.size() > room && minutes[0] == '0') minutes.erase(0, 1);
    return minutes.size() <= room;
}

bool CorrectionEntry::Type(char c) {
    const Number n = Read();
    if (c == '+' || c == '-') {
        // Kept where it was typed, so that Backspace takes it back in turn.
        typed_.erase(std::remove_if(typed_.begin(), typed_.end(),
                                    [](char t) { return t == '+' || t == '-'; }),
                     typed_.end());
        typed_.push_back(c);
        return true;
    }
    if (c == '.' || c == ',') {
        if (n.Separator) return false;
        typed_.push_back('.');
        return true;
    }
    if (!IsDigit(c)) return false;
    // A separator implied by four digits is not a typed '.', so digits go on counting towards the
    // six-digit cap until a '.' is typed.
    const bool afterSeparator = typed_.find('.') != std::string::npos;
    const size_t digits = static_cast<size_t>(std::count_if(typed_.begin(), typed_.end(), IsDigit));
    if (afterSeparator ? n.Hundredths.size() >= 2 : digits >= kMaxMinuteDigits) return false;
    typed_.push_back(c);
    return true;
}

bool CorrectionEntry::Backspace() {
    if (typed_.empty()) return false;
    typed_.pop_back();
    return true;
}

bool CorrectionEntry::Beyond() const {
    std::string minutes;
    return !Fitted(Read(), minutes);
}

int CorrectionEntry::Caret() const {
    const Number n = Read();
    // Places 0-2 hold the minutes, 3 the separator and 4-5 the hundredths: "0120" gives 6 and "1."
    // gives 4.
    if (Beyond()) return 6;
    return n.Separator ? 4 + static_cast<int>(n.Hundredths.size()) : 3;
}

std::string CorrectionEntry::Text(const std::string& decSep) const {
    const Number n = Read();
    std::string minutes;
    if (!Fitted(n, minutes))
        return std::string(1, n.Sign == '-' ? '-' : '+') + "99" + decSep + "99";
    // For "-1.5", the minutes "1" right-aligned give "__1" and the sign makes it "-_1"; the
    // hundredths "5", padded, give "5_".
    std::string head = "___";
    ORVEX_GCC12_FALSE_RESTRICT_BEGIN  // = "0" (navlib/false_warnings.h)
    if (minutes.empty() && n.Separator) minutes = "0";
    ORVEX_GCC12_FALSE_RESTRICT_END
    head.replace(3 - minutes.size(), minutes.size(), minutes);
    if (n.Sign != 0) head[0] = n.Sign;
    std::string tail = n.Hundredths;
    tail.resize(2, '_');
    return head + decSep + tail;
}

}  // namespace orvex
