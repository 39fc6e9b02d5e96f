// SPDX-License-Identifier: GPL-3.0-or-later
// Number texts: parsing and writing integers and reals with the regional
// marks, and the checked real arithmetic. All number conversions go through
// std::from_chars / std::to_chars, which never consult the C locale.
#include "numtext.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace numtext {

namespace {

std::string& DecimalMarkStorage() {
    static std::string mark = ",";
    return mark;
}

std::string& GroupMarkStorage() {
    static std::string mark = ".";
    return mark;
}

// Length in bytes of the well-formed UTF-8 sequence at the start of s, or 0
// when s does not start with one (overlong forms, surrogates and code points
// above U+10FFFF are not well-formed).
std::size_t Utf8SequenceLength(std::string_view s) {
    if (s.empty()) return 0;
    const auto b0 = static_cast<unsigned char>(s[0]);
    if (b0 < 0x80) return 1;
    std::size_t len = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    if (s.size() < len) return 0;
    for (std::size_t i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

bool IsSingleCharacter(std::string_view s) {
    const std::size_t len = Utf8SequenceLength(s);
    return len != 0 && len == s.size();
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::size_t SkipBlanks(std::string_view text, std::size_t pos) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
    return pos;
}

// The message quoting the text as given.
std::string Quoted(std::string_view text, std::string_view rest) {
    std::string message;
    message.reserve(text.size() + rest.size() + 1);
    message += '\'';
    message.append(text);
    message.append(rest);
    return message;
}

[[noreturn]] void ThrowNotInteger(std::string_view text) {
    throw ConversionError(Quoted(text, "' ist kein gültiger Integerwert"));
}

[[noreturn]] void ThrowNotReal(std::string_view text) {
    throw ConversionError(Quoted(text, "' ist kein gültiger Gleitkommawert"));
}

// Real texts whose value has a decimal exponent up to this are numbers: too
// large for a double, they give the overflow ("1e4932" -> kOverflow). Beyond
// it a text is no number and is refused ("1e4933" -> ConversionError).
constexpr std::int64_t kMaxTextExponent = 4932;
// Any value whose leading digit is at 10^kMinTextExponent or below rounds to
// zero (the smallest denormal is about 4.9e-324).
constexpr std::int64_t kMinTextExponent = -400;
// Exponent digits are accumulated up to this bound; anything beyond lies far
// outside both limits above, whatever the digit string says.
constexpr std::int64_t kExponentSaturation = std::int64_t{1} << 40;

}  // namespace

const std::string& DecimalMark() { return DecimalMarkStorage(); }

const std::string& GroupMark() { return GroupMarkStorage(); }

void SetMarks(std::string_view decimal, std::string_view group) {
    DecimalMarkStorage() = IsSingleCharacter(decimal) ? std::string(decimal) : std::string(",");
    if (group.empty()) {
        GroupMarkStorage().clear();
    } else {
        GroupMarkStorage() = IsSingleCharacter(group) ? std::string(group) : std::string(".");
    }
}

Integer TextToInteger(std::string_view text) {
    std::size_t pos = SkipBlanks(text, 0);
    const std::size_t n = text.size();
    if (pos == n) ThrowNotInteger(text);

    // Hexadecimal: "$", "x", "X", "0x" or "0X", never with a sign.
    std::size_t hexStart = n + 1;
    if (text[pos] == '$' || text[pos] == 'x' || text[pos] == 'X') {
        hexStart = pos + 1;
    } else if (text[pos] == '0' && pos + 1 < n && (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
        hexStart = pos + 2;
    }
    if (hexStart <= n) {
        if (hexStart == n) ThrowNotInteger(text);
        std::uint32_t bits = 0;
        int significant = 0;
        for (std::size_t i = hexStart; i < n; ++i) {
            const int d = HexDigitValue(text[i]);
            if (d < 0) ThrowNotInteger(text);
            if (significant > 0 || d != 0) {
                if (++significant > 8) ThrowNotInteger(text);
            }
            bits = (bits << 4) | static_cast<std::uint32_t>(d);
        }
        return static_cast<Integer>(bits);
    }

    bool negative = false;
    if (text[pos] == '+' || text[pos] == '-') {
        negative = text[pos] == '-';
        ++pos;
    }
    if (pos == n) ThrowNotInteger(text);
    // The magnitude is bounded by 2^31; stop accumulating past it.
    constexpr std::int64_t kLimit = std::int64_t{1} << 31;
    std::int64_t magnitude = 0;
    for (std::size_t i = pos; i < n; ++i) {
        if (!IsDigit(text[i])) ThrowNotInteger(text);
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > kLimit) ThrowNotInteger(text);
    }
    if (negative) return static_cast<Integer>(-magnitude);
    if (magnitude == kLimit) ThrowNotInteger(text);
    return static_cast<Integer>(magnitude);
}

namespace {

// A real text taken apart, fast_float style: first the scan finds where the
// sign, the digits and the exponent stand, then the conversion makes the
// double of them. The views point into the scanned text.
struct RealText {
    bool negative = false;
    std::string_view intDigits;   // the digits before the decimal mark
    std::string_view fracDigits;  // the digits after it
    std::int64_t exponent = 0;    // of the exponent part, saturated at kExponentSaturation
};

// The parts of an accepted real text; nothing for a refused one.
std::optional<RealText> ScanReal(std::string_view text, std::string_view mark) {
    RealText scanned;
    const std::size_t n = text.size();
    std::size_t pos = SkipBlanks(text, 0);

    if (pos < n && (text[pos] == '+' || text[pos] == '-')) {
        scanned.negative = text[pos] == '-';
        ++pos;
    }

    // Mantissa: digits with at most one decimal mark.
    const std::size_t intBegin = pos;
    while (pos < n && IsDigit(text[pos])) ++pos;
    scanned.intDigits = text.substr(intBegin, pos - intBegin);
    bool hasMark = false;
    if (text.substr(pos).starts_with(mark)) {
        hasMark = true;
        pos += mark.size();
        const std::size_t fracBegin = pos;
        while (pos < n && IsDigit(text[pos])) ++pos;
        scanned.fracDigits = text.substr(fracBegin, pos - fracBegin);
    }
    // A lone decimal mark reads as zero; only a text with neither digit nor
    // mark is refused.
    if (scanned.intDigits.empty() && scanned.fracDigits.empty() && !hasMark) return std::nullopt;

    if (pos < n && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        bool expNegative = false;
        if (pos < n && (text[pos] == '+' || text[pos] == '-')) {
            expNegative = text[pos] == '-';
            ++pos;
        }
        const std::size_t expBegin = pos;
        std::int64_t exponent = 0;
        while (pos < n && IsDigit(text[pos])) {
            if (exponent < kExponentSaturation) exponent = exponent * 10 + (text[pos] - '0');
            ++pos;
        }
        if (pos == expBegin) return std::nullopt;
        scanned.exponent = expNegative ? -exponent : exponent;
    }
    if (SkipBlanks(text, pos) != n) return std::nullopt;
    return scanned;
}

// The double of a scanned text, correctly rounded. `text` is what the scan
// read, for the message of a text beyond kMaxTextExponent.
double ConvertReal(const RealText& scanned, std::string_view text) {
    const double zero = scanned.negative ? -0.0 : 0.0;
    const std::string_view intDigits = scanned.intDigits;
    const std::string_view fracDigits = scanned.fracDigits;

    // The significant digits (from the first non-zero one) and the decimal
    // exponent of the value: value = d.ddd * 10^scientific.
    std::string_view leading;   // the significant digits in intDigits
    std::string_view trailing;  // those in fracDigits
    std::int64_t scientific = 0;
    const std::size_t firstInt = intDigits.find_first_not_of('0');
    if (firstInt != std::string_view::npos) {
        leading = intDigits.substr(firstInt);
        trailing = fracDigits;
        scientific = scanned.exponent + static_cast<std::int64_t>(leading.size()) - 1;
    } else {
        const std::size_t firstFrac = fracDigits.find_first_not_of('0');
        if (firstFrac == std::string_view::npos) return zero;
        trailing = fracDigits.substr(firstFrac);
        scientific = scanned.exponent - static_cast<std::int64_t>(firstFrac) - 1;
    }
    if (scientific > kMaxTextExponent) ThrowNotReal(text);
    if (scientific < kMinTextExponent) return zero;

    // The significant digits as a plain ASCII text "d.ddde<scientific>" for
    // from_chars, which rounds correctly however many digits there are.
    const std::string_view first = leading.empty() ? trailing : leading;
    std::string ascii;
    ascii.reserve(intDigits.size() + fracDigits.size() + 32);
    if (scanned.negative) ascii += '-';
    ascii += first[0];
    ascii += '.';
    ascii += first.substr(1);
    if (!leading.empty()) ascii += trailing;
    if (ascii.back() == '.') ascii.pop_back();
    ascii += 'e';
    std::array<char, 24> expText{};
    const auto expEnd = std::to_chars(expText.data(), expText.data() + expText.size(), scientific).ptr;
    ascii.append(expText.data(), expEnd);

    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Out of range either way: too small rounds to zero, too large is an
        // overflow of the double.
        if (scientific < 0) return zero;
        throw ArithmeticError(kOverflow);
    }
    if (ec != std::errc() || ptr != ascii.data() + ascii.size()) ThrowNotReal(text);
    if (!std::isfinite(value)) throw ArithmeticError(kOverflow);
    return value;
}

}  // namespace

double TextToReal(std::string_view text) {
    const std::optional<RealText> scanned = ScanReal(text, DecimalMark());
    if (!scanned) ThrowNotReal(text);
    return ConvertReal(*scanned, text);
}

std::string IntegerToText(Integer value) {
    std::array<char, 16> buf{};
    const auto end = std::to_chars(buf.data(), buf.data() + buf.size(), value).ptr;
    return std::string(buf.data(), end);
}

namespace {

constexpr int kGroupedDigits = 18;

// A finite value rounded for writing: its kept significant digits, without
// trailing zeros, and E, the position of the decimal point after the first
// of them. No digit kept means zero.
struct KeptDigits {
    bool negative = false;
    std::array<char, kGroupedDigits> digits{};
    int count = 0;
    int e = 0;

    std::string_view view() const { return {digits.data(), static_cast<std::size_t>(count)}; }
    // The digit at a position counted from the first kept one; '0' outside.
    char at(int index) const { return index >= 0 && index < count ? digits[static_cast<std::size_t>(index)] : '0'; }
};

// Takes the magnitude to 18 significant digits and rounds them half away
// from zero to min(precision, E + decimals) digits (both already clamped).
KeptDigits RoundForText(double value, int precision, int decimals) {
    KeptDigits kept;
    if (value == 0.0) return kept;
    kept.negative = value < 0;

    // The magnitude as 18 significant digits, "d.ddddddddddddddddde+XXX".
    std::array<char, 40> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(value),
                                   std::chars_format::scientific, kGroupedDigits - 1);
    std::array<char, kGroupedDigits>& digits = kept.digits;
    digits[0] = buf[0];
    std::copy(buf.data() + 2, buf.data() + 1 + kGroupedDigits, digits.begin() + 1);
    int exp10 = 0;
    const char* expBegin = buf.data() + 2 + kGroupedDigits;  // after "e"
    if (*expBegin == '+') ++expBegin;
    std::from_chars(expBegin, res.ptr, exp10);
    kept.e = exp10 + 1;  // position of the decimal point after the first digit

    const int keep = std::min(precision, kept.e + decimals);
    if (keep < 0) return kept;

    // Round half away from zero at `keep` digits.
    int count = keep;
    if (keep < kGroupedDigits && digits[static_cast<std::size_t>(keep)] >= '5') {
        int i = keep - 1;
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') {
            digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++digits[static_cast<std::size_t>(i)];
        } else {
            // Carry out of the first digit (or rounding up from no digit at all).
            digits[0] = '1';
            count = 1;
            ++kept.e;
        }
    }
    while (count > 0 && digits[static_cast<std::size_t>(count - 1)] == '0') --count;
    kept.count = count;
    return kept;
}

// Writes the kept digits in exponent form when E > precision, otherwise in
// fixed-point form with grouping and exactly `decimals` decimals.
std::string WriteGrouped(const KeptDigits& kept, int precision, int decimals) {
    const std::string& decimalMark = DecimalMark();
    const std::string& groupMark = GroupMark();
    std::string out;
    if (kept.count == 0) {
        out = "0";
        if (decimals > 0) {
            out += decimalMark;
            out.append(static_cast<std::size_t>(decimals), '0');
        }
        return out;
    }
    if (kept.negative) out += '-';

    const int e = kept.e;
    if (e > precision) {
        out += kept.digits[0];
        if (kept.count > 1) {
            out += decimalMark;
            out += kept.view().substr(1);
        }
        out += 'E';
        out += IntegerToText(e - 1);
        return out;
    }

    if (e <= 0) {
        out += '0';
    } else {
        for (int i = 0; i < e; ++i) {
            if (i > 0 && (e - i) % 3 == 0) out += groupMark;
            out += kept.at(i);
        }
    }
    if (decimals > 0) {
        out += decimalMark;
        for (int i = 0; i < decimals; ++i) out += kept.at(e + i);
    }
    return out;
}

}  // namespace

std::string RealToGroupedText(double value, int precision, int decimals) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    precision = std::clamp(precision, 2, kGroupedDigits);
    // Negative decimals are not used by the programs; they read as none.
    decimals = std::clamp(decimals, 0, kGroupedDigits);
    return WriteGrouped(RoundForText(value, precision, decimals), precision, decimals);
}

Real operator+(Real a, Real b) {
    const double r = a.value() + b.value();
    if (std::isnan(r)) throw ArithmeticError(kInvalidOperation);
    if (std::isinf(r)) throw ArithmeticError(kOverflow);
    return Real(r);
}

Real operator-(Real a, Real b) {
    const double r = a.value() - b.value();
    if (std::isnan(r)) throw ArithmeticError(kInvalidOperation);
    if (std::isinf(r)) throw ArithmeticError(kOverflow);
    return Real(r);
}

Real operator*(Real a, Real b) {
    const double r = a.value() * b.value();
    if (std::isnan(r)) throw ArithmeticError(kInvalidOperation);
    if (std::isinf(r)) throw ArithmeticError(kOverflow);
    return Real(r);
}

Real operator/(Real a, Real b) {
    if (std::isnan(a.value()) || std::isnan(b.value())) throw ArithmeticError(kInvalidOperation);
    if (b.value() == 0.0) {
        throw ArithmeticError(a.value() == 0.0 ? kInvalidOperation : kDivisionByZero);
    }
    const double r = a.value() / b.value();
    if (std::isnan(r)) throw ArithmeticError(kInvalidOperation);
    if (std::isinf(r)) throw ArithmeticError(kOverflow);
    return Real(r);
}

Real Sqrt(Real a) {
    if (std::isnan(a.value()) || a.value() < 0.0) throw ArithmeticError(kInvalidOperation);
    const double r = std::sqrt(a.value());
    if (std::isinf(r)) throw ArithmeticError(kOverflow);
    return Real(r);
}

}  // namespace numtext
