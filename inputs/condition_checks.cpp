/*
 * Checks the text typed in each sight-condition field (course, sight altitude, instrument
 * correction, speed, eye height, pressure, temperature) and turns values back into the text those
 * fields show. Each check parses the text with a navlib parser and compares the result against a
 * sentinel or a range. It returns a FieldVerdict that holds whether the value is accepted, the
 * parsed value, and the message to show when it is refused. The formatters apply a fixed number
 * pattern, and some then pad it on the left with '_' prompts to the field's width.
 */
#include "inputs/condition_checks.h"

#include <cmath>

#include "navlib/inout_lib.h"
#include "navlib/number_format.h"
#include "navlib/unit_conversions.h"

namespace orvex {

namespace {
// The parsed value is kept even when it is refused, so a caller may see a parser sentinel here.
FieldVerdict Refused(double value, std::string message) {
    return FieldVerdict{false, value, std::move(message)};
}
FieldVerdict Accepted(double value) {
    return FieldVerdict{true, value, std::string()};
}
// Characters of a UTF-8 text (continuation bytes are not counted).
int CharCount(const std::string& s) {
    int n = 0;
    for (const char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

FieldVerdict CheckCourseText(const std::string& text, const std::string& decSep) {
    const double x = ParseBearingText(text, decSep);
    if (x == kBearingNegative) return Refused(x, "Negative Course.");
    if (x == kBearingOver360) return Refused(x, "Course > 360°");
    return Accepted(x);
}

FieldVerdict CheckSightAltitudeText(const std::string& text) {
    // The altitude is read as a latitude by adding " N", so the parser's degree and minute format
    // and its minute check are reused here.
    const double x = ParseLatitude(text + " N");
    if (x == kBadMinutes) return Refused(x, "The altitude has more than 59'.");
    // A hemisphere error, a negative value and 90 or more all give the same message.
    if (x == kBadHemisphere || x < 0.0 || x >= 90.0) return Refused(x, "Altitude > 90°.");
    return Accepted(x);
}

FieldVerdict CheckInstrumentCorrectionText(const std::string& text, const std::string& decSep) {
    const double x = ParseNumberText(text, decSep);
    if (x == kNotANumber || std::fabs(x) > 99.99)
        return Refused(x, "The instrumental correction is not valid. Try again please.");
    return Accepted(x);
}

FieldVerdict CheckSpeedText(const std::string& text, const std::string& decSep) {
    const double x = ParsePositiveText(text, decSep);
    if (x < 0) return Refused(x, "Your speed is negative.");
    return Accepted(x);
}

FieldVerdict CheckHeightMetresText(const std::string& text, const std::string& decSep) {
    const double x = ParsePositiveText(text, decSep);
    if (x < 0) return Refused(x, "The eye height is negative.");
    return Accepted(x);
}

FieldVerdict CheckHeightFeetText(const std::string& text, const std::string& decSep) {
    const double x = ParsePositiveText(text, decSep);
    if (x < 0) return Refused(x, "The eye height is negative.");
    // The 1e-9 margin keeps a value that sits right at the limit after parsing from being refused.
    if (x > kMaxHeightFeet + 1e-9)
        return Refused(x, "The eye height is higher than 327" + decSep + "9 feet.");
    return Accepted(x);
}

FieldVerdict CheckPressureMBarsText(const std::string& text, const std::string& decSep) {
    const double x = ParsePositiveText(text, decSep);
    // Both bounds are inclusive: exactly 940 and exactly 1070 are accepted.
    if (x < 940) return Refused(x, "The atmospheric pressure is lower than 940 mbars.");
    if (x > 1070) return Refused(x, "The atmospheric pressure is higher than 1070 mbars.");
    return Accepted(x);
}

FieldVerdict CheckPressureHgText(const std::string& text, const std::string& decSep) {
    const double x = ParsePositiveText(text, decSep);
    if (x < 27.76)
        return Refused(x, "The atmospheric pressure is lower than 27" + decSep + "76 inHg.");
    if (x > 31.59)
        return Refused(x, "The atmospheric pressure is higher than 31" + decSep + "59 inHg.");
    return Accepted(x);
}

FieldVerdict CheckTemperatureText(const std::string& text, const std::string& decSep,
                                  bool fahrenheit) {
    const double x = ParseNumberText(text, decSep);
    // The sentinel is checked first, so it is never compared with the range below.
    if (x == kNotANumber) return Refused(x, "The temperature is not valid.");
    if (fahrenheit) {
        if (x < -58) return Refused(x, "The temperature is lower than -58°F.");
        if (x > 158) return Refused(x, "The temperature is higher than +158°F.");
    } else {
        if (x < -50) return Refused(x, "The temperature is lower than -50°C.");
        if (x > 70) return Refused(x, "The temperature is higher than +70°C.");
    }
    return Accepted(x);
}

std::string PadWithPrompts(const std::string& s, int width) {
    const int n = CharCount(s);
    // The width is counted in characters, not bytes. PadWithPrompts("5", 3) gives "__5", and text
    // at or over the width comes back unchanged and is never cut.
    return n >= width ? s : std::string(static_cast<size_t>(width - n), '_') + s;
}

std::string FeetTextOfMetres(double metres, const std::string& decSep) {
    return FormatNumber(MetresToFeet(metres), "000.0", decSep);
}

std::string MetresText(double metres, const std::string& decSep) {
    return FormatNumber(metres, "00.0", decSep);
}

std::string InchesHgText(double inHg, const std::string& decSep) {
    return FormatNumber(inHg, "00.00", decSep);
}

std::string MillibarsText(double hPa) {
    return FormatNumber(hPa, "0000");
}

std::string MillibarsSpinText(double hPa) {
    // The formatted number is padded with '_' on the left whenever it is shorter than four
    // characters.
    return PadWithPrompts(FormatNumber(hPa, "#000"), 4);
}

std::string TemperatureText(double t) {
    return PadWithPrompts(FormatNumber(t, "##0"), 3);
}

}  // namespace orvex
