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

// Decimal exponents of real texts beyond this are refused as texts; below it
// a value too large for a double is an overflow. It is the decimal range of
// the 80-bit extended format the texts were once read into.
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

double TextToReal(std::string_view text) {
    const std::string& mark = DecimalMark();
    const std::size_t n = text.size();
    std::size_t pos = SkipBlanks(text, 0);

    bool negative = false;
    if (pos < n && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }

    // Mantissa: digits with at most one decimal mark. Remember where the
    // integer and fraction digits lie, without copying them yet.
    const std::size_t intBegin = pos;
    while (pos < n && IsDigit(text[pos])) ++pos;
    const std::size_t intEnd = pos;
    std::size_t fracBegin = pos;
    std::size_t fracEnd = pos;
    bool hasMark = false;
    if (text.substr(pos).starts_with(mark)) {
        hasMark = true;
        pos += mark.size();
        fracBegin = pos;
        while (pos < n && IsDigit(text[pos])) ++pos;
        fracEnd = pos;
    }
    const bool hasDigits = intEnd > intBegin || fracEnd > fracBegin;
    // A lone decimal mark reads as zero; only a text with neither digit nor
    // mark is refused.
    if (!hasDigits && !hasMark) ThrowNotReal(text);

    std::int64_t exponent = 0;
    if (pos < n && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        bool expNegative = false;
        if (pos < n && (text[pos] == '+' || text[pos] == '-')) {
            expNegative = text[pos] == '-';
            ++pos;
        }
        const std::size_t expBegin = pos;
        while (pos < n && IsDigit(text[pos])) {
            if (exponent < kExponentSaturation) exponent = exponent * 10 + (text[pos] - '0');
            ++pos;
        }
        if (pos == expBegin) ThrowNotReal(text);
        if (expNegative) exponent = -exponent;
    }
    if (SkipBlanks(text, pos) != n) ThrowNotReal(text);

    const double zero = negative ? -0.0 : 0.0;

    // Locate the first significant digit and derive the decimal exponent of
    // the value: value = d.ddd * 10^scientific.
    std::size_t first = intBegin;
    while (first < intEnd && text[first] == '0') ++first;
    std::int64_t scientific = 0;
    if (first < intEnd) {
        scientific = exponent + static_cast<std::int64_t>(intEnd - first) - 1;
    } else {
        first = fracBegin;
        while (first < fracEnd && text[first] == '0') ++first;
        if (first == fracEnd) return zero;
        scientific = exponent - static_cast<std::int64_t>(first - fracBegin) - 1;
    }
    if (scientific > kMaxTextExponent) ThrowNotReal(text);
    if (scientific < kMinTextExponent) return zero;

    // The significant digits as a plain ASCII text "d.ddde<scientific>" for
    // from_chars, which rounds correctly however many digits there are.
    std::string ascii;
    ascii.reserve((intEnd - intBegin) + (fracEnd - fracBegin) + 32);
    if (negative) ascii += '-';
    ascii += text[first];
    ascii += '.';
    if (first < intEnd) {
        ascii += text.substr(first + 1, intEnd - first - 1);
        ascii += text.substr(fracBegin, fracEnd - fracBegin);
    } else {
        ascii += text.substr(first + 1, fracEnd - first - 1);
    }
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

std::string IntegerToText(Integer value) {
    std::array<char, 16> buf{};
    const auto end = std::to_chars(buf.data(), buf.data() + buf.size(), value).ptr;
    return std::string(buf.data(), end);
}

std::string RealToGroupedText(double value, int precision, int decimals) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";

    constexpr int kDigits = 18;
    precision = std::clamp(precision, 2, kDigits);
    // Negative decimals are not used by the programs; they read as none.
    decimals = std::clamp(decimals, 0, kDigits);

    const std::string& decimalMark = DecimalMark();
    const std::string& groupMark = GroupMark();
    auto zeroText = [&] {
        std::string out = "0";
        if (decimals > 0) {
            out += decimalMark;
            out.append(static_cast<std::size_t>(decimals), '0');
        }
        return out;
    };
    if (value == 0.0) return zeroText();

    // The magnitude as 18 significant digits, "d.ddddddddddddddddde+XXX".
    std::array<char, 40> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(value),
                                   std::chars_format::scientific, kDigits - 1);
    std::array<char, kDigits> digits{};
    digits[0] = buf[0];
    std::copy(buf.data() + 2, buf.data() + 1 + kDigits, digits.begin() + 1);
    int exp10 = 0;
    const char* expBegin = buf.data() + 2 + kDigits;  // after "e"
    if (*expBegin == '+') ++expBegin;
    std::from_chars(expBegin, res.ptr, exp10);
    int e = exp10 + 1;  // position of the decimal point after the first digit

    const int kept = std::min(precision, e + decimals);
    if (kept < 0) return zeroText();

    // Round half away from zero at `kept` digits.
    int count = kept;
    if (kept < kDigits && digits[static_cast<std::size_t>(kept)] >= '5') {
        int i = kept - 1;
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
            ++e;
        }
    }
    while (count > 0 && digits[static_cast<std::size_t>(count - 1)] == '0') --count;
    if (count == 0) return zeroText();

    const std::string_view kept_digits(digits.data(), static_cast<std::size_t>(count));
    std::string out;
    if (value < 0) out += '-';

    if (e > precision) {
        out += kept_digits[0];
        if (count > 1) {
            out += decimalMark;
            out += kept_digits.substr(1);
        }
        out += 'E';
        out += IntegerToText(e - 1);
        return out;
    }

    auto digitAt = [&](int index) { return index >= 0 && index < count ? kept_digits[static_cast<std::size_t>(index)] : '0'; };
    if (e <= 0) {
        out += '0';
    } else {
        for (int i = 0; i < e; ++i) {
            if (i > 0 && (e - i) % 3 == 0) out += groupMark;
            out += digitAt(i);
        }
    }
    if (decimals > 0) {
        out += decimalMark;
        for (int i = 0; i < decimals; ++i) out += digitAt(e + i);
    }
    return out;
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
