// SPDX-License-Identifier: GPL-3.0-or-later
// Compares RealToGroupedText and TextToReal over many random values with
// references built here from the rules by other means: the exact decimal
// expansion of a double by long multiplication, decimal rounding on digit
// strings, and strtod in the "C" locale on plain ASCII texts.
#include "numtext.h"
#include "scopedmarks.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Joins the parts; g++ 12 at -O3 warns falsely (-Wrestrict) about
// "literal" + std::string chains.
std::string Concat(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view part : parts) out.append(part);
    return out;
}

// ------------------------------------------------------------ exact decimals

// A natural number in base 10^9, least significant limb first.
class Natural {
public:
    explicit Natural(std::uint64_t v) {
        // The loop body runs at least once, so even zero gets a limb and Digits() can rely on
        // limbs_.back().
        do {
            limbs_.push_back(static_cast<std::uint32_t>(v % kBase));
            v /= kBase;
        } while (v != 0);
    }
    void Multiply(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (auto& limb : limbs_) {
            // Cannot overflow: a limb is below 10^9 and the factor below 2^32, so the product plus
            // carry stays under 4.3 * 10^18 and a bit, well inside 64 bits.
            const std::uint64_t t = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(t % kBase);
            carry = t / kBase;
        }
        // The carry can exceed one limb, since the factor may be larger than 10^9; hence a loop
        // and not a single push.
        while (carry != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(carry % kBase));
            carry /= kBase;
        }
    }
    void MultiplyByPower(std::uint32_t base, int exponent) {
        // Multiply in chunks that keep the factor below 2^32.
        std::uint32_t chunk = 1;
        int inChunk = 0;
        // 2^31 and 5^13 = 1220703125 fit in 32 bits, while 2^32 and 5^14 do not. Only the bases 2
        // and 5 are provided for; a larger base would overflow the chunk.
        const int perChunk = base == 2 ? 31 : 13;
        for (int i = 0; i < exponent; ++i) {
            chunk *= base;
            if (++inChunk == perChunk) {
                Multiply(chunk);
                chunk = 1;
                inChunk = 0;
            }
        }
        // The rest that did not fill a chunk: 5^15 is one multiplication by 5^13 and this one by
        // 5^2.
        if (inChunk > 0) Multiply(chunk);
    }
    std::string Digits() const {
        // Only the top limb is printed without padding. The others need all nine places, or inner
        // zeros would vanish: the limbs {5, 1} stand for 1000000005, not 15.
        std::string s = std::to_string(limbs_.back());
        char buf[16];
        for (auto it = limbs_.rbegin() + 1; it != limbs_.rend(); ++it) {
            std::snprintf(buf, sizeof buf, "%09u", static_cast<unsigned>(*it));
            s += buf;
        }
        return s;
    }

private:
    static constexpr std::uint64_t kBase = 1000000000;
    std::vector<std::uint32_t> limbs_;
};

// value = 0.digits * 10^point, digits without leading zeros.
struct Decimal {
    std::string digits;
    int point = 0;
};

// The exact decimal value of m * 2^k (m > 0).
Decimal ExactDecimal(std::uint64_t m, int k) {
    // Works in whole numbers only, so nothing is rounded. For m = 1 and k = -4 the digits are 5^4
    // = 625 with four fraction digits, so point is 3 - 4 = -1 and the value reads 0.625 * 10^-1 =
    // 0.0625. Trailing zeros may remain in the digits.
    Natural n(m);
    int fractionDigits = 0;
    if (k >= 0) {
        n.MultiplyByPower(2, k);
    } else {
        n.MultiplyByPower(5, -k);  // m * 2^k = m * 5^-k / 10^-k
        fractionDigits = -k;
    }
    Decimal d;
    d.digits = n.Digits();
    d.point = static_cast<int>(d.digits.size()) - fractionDigits;
    return d;
}

Decimal ExactDecimal(double magnitude) {
    int e2 = 0;
    // frexp gives a fraction in [0.5, 1), also for denormals. A double has at most 53 significant
    // bits, so scaling by 2^53 yields a whole number and the cast loses nothing. The magnitude
    // must be positive and finite.
    const double fraction = std::frexp(magnitude, &e2);
    const auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    return ExactDecimal(m, e2 - 53);
}

// Adds one unit in the last place of a digit string; true on carry out.
bool Increment(std::string& digits) {
    // Trailing nines turn to zeros until a digit can take the unit: "1299" becomes "1300". When
    // all are nines, the string is left as zeros of the same length, and the caller must put the
    // leading 1 back and raise the point.
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    return true;
}

// Nearest 18 significant digits, ties to even.
Decimal EighteenDigits(Decimal d) {
    // Short expansions are padded, so callers can count on exactly 18 digits and index them
    // freely.
    if (d.digits.size() <= 18) {
        d.digits.resize(18, '0');
        return d;
    }
    const std::string rest = d.digits.substr(18);
    d.digits.resize(18);
    bool up = rest[0] > '5';
    // A first dropped digit of 5 is a tie only if nothing but zeros follows. Then the last kept
    // digit decides: an odd one goes up, an even one stays.
    if (rest[0] == '5') {
        const bool beyondHalf = rest.find_first_not_of('0', 1) != std::string::npos;
        up = beyondHalf || (d.digits.back() - '0') % 2 == 1;
    }
    if (up && Increment(d.digits)) {
        // Eighteen nines carried over: 0.999... * 10^point becomes 0.1 * 10^(point + 1).
        d.digits = "1" + std::string(17, '0');
        ++d.point;
    }
    return d;
}

// ------------------------------------------------------------ reference formatter

std::string InsertGroups(const std::string& integer, const std::string& group) {
    std::string out;
    int count = 0;
    for (auto it = integer.rbegin(); it != integer.rend(); ++it) {
        // Walks from the last digit to the first and puts the mark in before every fourth digit,
        // so none ends up in front: "1234567" gives "1.234.567". The mark is a string because it
        // may take several bytes, or be empty.
        if (count > 0 && count % 3 == 0) out.insert(0, group);
        out.insert(out.begin(), *it);
        ++count;
    }
    return out;
}

std::string ReferenceGrouped(double value, int precision, int decimals, const std::string& mark,
                             const std::string& group) {
    // Results that round to nothing all return this text, so they never carry a minus sign.
    const std::string zero = decimals > 0 ? "0" + mark + std::string(decimals, '0') : "0";
    // Also catches -0.0, and keeps zero from ExactDecimal, which needs a positive mantissa.
    if (value == 0) return zero;
    // Rounding happens twice: first to 18 digits with ties to even, then below to the kept digits
    // with a 5 going away from zero. Merging the two steps would change the rule being compared.
    Decimal d = EighteenDigits(ExactDecimal(std::fabs(value)));

    // The number of leading digits that survive, limited by the precision and by the decimals. It
    // is negative when the value lies below a tenth of the last shown place: 0.001 has point -2,
    // so one decimal gives -1.
    const int kept = std::min(precision, d.point + decimals);
    if (kept < 0) return zero;
    std::string k = d.digits.substr(0, static_cast<std::size_t>(kept));
    // Looks at the next digit alone: 0.125 with two decimals keeps "12", meets a 5 and becomes
    // "13".
    if (kept < 18 && d.digits[static_cast<std::size_t>(kept)] >= '5') {
        // No kept digit can still round up to one unit: 0.005 with two decimals keeps nothing, and
        // its 5 makes "1" with point -1, shown as 0,01. A carry out of all nines ends in the same
        // way.
        if (k.empty() || Increment(k)) {
            k = "1";
            ++d.point;
        }
    }
    while (!k.empty() && k.back() == '0') k.pop_back();
    // Nothing was kept and the next digit was below 5.
    if (k.empty()) return zero;

    const std::string sign = value < 0 ? "-" : "";
    // Tested after rounding, because a carry can push the value over the limit: 99999999.995 at
    // precision 8 has point 8, rounds up to "1" with point 9 and prints as 1E8. The exponent is
    // point - 1, as one digit stands before the mark.
    if (d.point > precision) {
        std::string out = sign + k.substr(0, 1);
        if (k.size() > 1) out += mark + k.substr(1);
        return out + "E" + std::to_string(d.point - 1);
    }
    // The value times 10^decimals as an integer string, then split.
    std::string scaled = k + std::string(static_cast<std::size_t>(d.point + decimals) - k.size(), '0');
    // Leaves at least one digit for the integer part: "1" with two decimals is padded to "001" and
    // splits into 0 and 01.
    if (scaled.size() < static_cast<std::size_t>(decimals) + 1) {
        scaled.insert(0, static_cast<std::size_t>(decimals) + 1 - scaled.size(), '0');
    }
    const std::string integer = scaled.substr(0, scaled.size() - static_cast<std::size_t>(decimals));
    std::string out = sign + InsertGroups(integer, group);
    if (decimals > 0) out += mark + scaled.substr(integer.size());
    return out;
}

// ------------------------------------------------------------ random values

std::vector<double> RandomValues(std::mt19937_64& rng) {
    std::vector<double> values;
    std::uniform_real_distribution<double> unit(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-10, 20);
    std::uniform_int_distribution<std::int64_t> count(0, 999999999);
    std::bernoulli_distribution coin(0.5);
    auto sign = [&](double v) { return coin(rng) ? -v : v; };

    // Spread over magnitudes 1e-10 .. 1e21.
    for (int i = 0; i < 60000; ++i) values.push_back(sign(unit(rng) * std::pow(10.0, exponent(rng))));
    // Ties of the kept places: n/1000 + 0.005, (n + 0.5)/10^j, scaled.
    for (int i = 0; i < 20000; ++i) {
        const double n = static_cast<double>(count(rng) % 100000000);
        // The second form lies near a tie at j decimals: n = 123 and j = 2 give 1.235. Many such
        // values have no exact double, so they fall just beside the tie.
        values.push_back(sign(n / 1000 + 0.005));
        const int j = static_cast<int>(count(rng) % 6);
        values.push_back(sign((n + 0.5) / std::pow(10.0, j)));
    }
    // Next to powers of ten and to all-nines values that carry.
    for (int p = -12; p <= 22; ++p) {
        // Each base contributes itself, the 39 doubles next to it towards zero and 40 towards
        // infinity, so a rounding border is crossed in the smallest steps.
        for (const double base : {std::pow(10.0, p), std::pow(10.0, p) - 0.005, 99999999.995}) {
            double v = base;
            for (int i = 0; i < 40; ++i) {
                values.push_back(sign(v));
                v = std::nextafter(v, 0.0);
            }
            v = base;
            for (int i = 0; i < 40; ++i) {
                v = std::nextafter(v, INFINITY);
                values.push_back(sign(v));
            }
        }
    }
    // Whole numbers, and arbitrary finite bit patterns over the full range.
    for (int i = 0; i < 5000; ++i) values.push_back(sign(static_cast<double>(count(rng))));
    std::uniform_int_distribution<std::uint64_t> bits;
    // The groups above make 113400 values; random bits supply the other 6600. Infinities and NaNs
    // are drawn again, and no sign() is needed because the sign bit is random too.
    while (values.size() < 120000) {
        std::uint64_t b = bits(rng);
        double v;
        std::memcpy(&v, &b, sizeof v);
        if (std::isfinite(v)) values.push_back(v);
    }
    return values;
}

// The C library reads and prints with the C locale's point; the number
// texts start from the German marks, and the marks before come back after.
class Differential : public ::testing::Test {
protected:
    void SetUp() override { std::setlocale(LC_ALL, "C"); }

    testsupport::GermanMarks germanMarks_;
};

// The reference's own 18-digit expansion agrees with printf's.
TEST_F(Differential, ReferenceExpansionMatchesPrintf) {
    std::mt19937_64 rng(20240611);
    int mismatches = 0;
    for (const double v : RandomValues(rng)) {
        // Zero has no positive mantissa for ExactDecimal to expand.
        if (v == 0) continue;
        const Decimal d = EighteenDigits(ExactDecimal(std::fabs(v)));
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.17e", std::fabs(v));
        // With "%.17e" the text is one digit, the point, 17 digits, then "e" at index 19 and the
        // exponent from index 20. printf puts one digit before the point and Decimal none, so its
        // exponent is one less than point.
        std::string digits = std::string(1, buf[0]) + std::string(buf + 2, 17);
        const int point = std::atoi(buf + 20) + 1;
        if (digits != d.digits || point != d.point) {
            ADD_FAILURE() << buf << " vs " << d.digits << "e" << d.point;
            if (++mismatches > 10) return;
        }
    }
}

TEST_F(Differential, GroupedTextMatchesReference) {
    struct Marks {
        std::string decimal, group;
    };
    // The pairs cover an empty group mark and marks of more than one byte, which code counting
    // single characters would get wrong.
    const std::vector<Marks> marks = {{",", "."}, {".", "\u2019"}, {",", ""}, {"\u066B", "\u202F"}};
    std::mt19937_64 rng(42);
    const std::vector<double> values = RandomValues(rng);
    int failures = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const Marks& m = marks[i % marks.size()];
        // Puts this pair in force for the calls below; the reference gets the same pair as
        // arguments, so the two must stay in step.
        const testsupport::ScopedMarks scoped(m.decimal, m.group);
        for (int decimals = 0; decimals <= 4; ++decimals) {
            const std::string got = numtext::RealToGroupedText(values[i], 8, decimals);
            const std::string want = ReferenceGrouped(values[i], 8, decimals, m.decimal, m.group);
            if (got != want) {
                char buf[40];
                std::snprintf(buf, sizeof buf, "%.17g", values[i]);
                ADD_FAILURE() << buf << " d" << decimals << ": " << got << " != " << want;
                if (++failures > 20) return;
            }
        }
    }
}

TEST_F(Differential, GroupedTextMatchesReferenceAtOtherPrecisions) {
    std::mt19937_64 rng(7);
    const std::vector<double> values = RandomValues(rng);
    // At most 17, so that one of the reference's 18 digits always remains to decide the rounding.
    std::uniform_int_distribution<int> precision(2, 17);
    std::uniform_int_distribution<int> decimals(0, 18);
    int failures = 0;
    // Every third value, 40000 in all, each with one random precision and number of decimals.
    for (std::size_t i = 0; i < values.size(); i += 3) {
        const int p = precision(rng);
        const int d = decimals(rng);
        const std::string got = numtext::RealToGroupedText(values[i], p, d);
        // Spells out the German marks that the fixture has set.
        const std::string want = ReferenceGrouped(values[i], p, d, ",", ".");
        if (got != want) {
            char buf[40];
            std::snprintf(buf, sizeof buf, "%.17g", values[i]);
            ADD_FAILURE() << buf << " p" << p << " d" << d << ": " << got << " != " << want;
            if (++failures > 20) return;
        }
    }
}

// ------------------------------------------------------------ reading

struct Texts {
    std::string ascii;  // for strtod
    std::string user;   // with the decimal mark, blanks, exponent letter
};

std::string Replace(std::string s, const std::string& from, const std::string& to) {
    // Goes on behind the inserted text, so a replacement containing the searched text is not
    // replaced again. The searched text must not be empty, or the loop would not end.
    for (std::size_t pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size())) {
        s.replace(pos, from.size(), to);
    }
    return s;
}

// A random decimal text "[sign]digits[.digits][e[sign]digits]".
Texts RandomText(std::mt19937_64& rng, const std::string& mark) {
    std::uniform_int_distribution<int> small(0, 99);
    std::uniform_int_distribution<int> digit(0, 9);
    auto digits = [&](int n, bool leadingZeros) {
        std::string s;
        for (int i = 0; i < n; ++i) s += static_cast<char>('0' + digit(rng));
        if (leadingZeros) s.insert(0, std::string(static_cast<std::size_t>(small(rng) % 5), '0'));
        return s;
    };
    auto length = [&] {
        // Seven in ten lengths are 0 to 19, a quarter are 0 to 14 or 30 to 39, and the last five
        // in a hundred run from 860 to 892 digits.
        const int r = small(rng);
        if (r < 70) return r % 20;
        if (r < 95) return r % 40;
        return 100 + r * 8;  // long digit strings
    };
    std::string intPart = digits(length(), small(rng) < 20);
    std::string fracPart = digits(length(), false);
    // With both digit strings empty the mark is forced, so the text is never just a sign or an
    // exponent.
    const bool withMark = small(rng) < 70 || (intPart.empty() && fracPart.empty());
    if (!withMark && intPart.empty()) intPart = "0";

    std::string sign;
    if (const int r = small(rng); r < 30) sign = "-";
    else if (r < 40) sign = "+";
    std::string exp;
    std::string expLetter = small(rng) < 50 ? "e" : "E";
    if (small(rng) < 60) {
        // Reaches past both ends of the double range, so that overflow and underflow to zero occur
        // as well.
        const int e = std::uniform_int_distribution<int>(-345, 330)(rng);
        exp = std::to_string(e);
        if (e >= 0 && small(rng) < 20) exp = "+" + exp;
    }
    Texts t;
    const std::string blanksBefore(static_cast<std::size_t>(small(rng) % 3), ' ');
    const std::string blanksAfter(static_cast<std::size_t>(small(rng) % 3), ' ');
    // strtod needs a digit; a lone mark reads as zero.
    const std::string asciiInt = intPart.empty() && fracPart.empty() ? "0" : intPart;
    // Both texts come from the same parts and must stand for the same number; they differ only in
    // mark, blanks, exponent letter and the added zero.
    t.ascii = sign + asciiInt + (withMark ? "." : "") + fracPart + (exp.empty() ? "" : "e" + exp);
    t.user = blanksBefore + sign + intPart + (withMark ? mark : "") + fracPart +
             (exp.empty() ? "" : expLetter + exp) + blanksAfter;
    return t;
}

// A text right at, just below or just above the midpoint of two adjacent
// doubles, and the double it must read as.
struct MidpointCase {
    std::string text;
    double want;
};

// Midpoints between m * 2^k and (m + 1) * 2^k, from their exact decimal
// expansion; the tie goes to the even mantissa.
std::vector<MidpointCase> MidpointCases(std::mt19937_64& rng, int n) {
    std::vector<MidpointCase> cases;
    std::uniform_int_distribution<std::uint64_t> normal(std::uint64_t{1} << 52, (std::uint64_t{1} << 53) - 1);
    std::uniform_int_distribution<std::uint64_t> subnormal(0, (std::uint64_t{1} << 52) - 1);
    // At the top, (m + 1) * 2^970 is at most 2^1023, so the upper neighbour is always finite.
    std::uniform_int_distribution<int> exponent(-1074, 970);
    for (int i = 0; i < n; ++i) {
        // Every fourth case among the denormals, including the one at zero.
        const bool tiny = i % 4 == 0;
        // For m = 0 the midpoint lies between zero and the smallest denormal; zero counts as even,
        // so the tie reads as 0.
        const std::uint64_t m = tiny ? (i % 400 == 0 ? 0 : subnormal(rng)) : normal(rng);
        const int k = tiny ? -1074 : exponent(rng);
        const double lower = std::ldexp(static_cast<double>(m), k);
        const double upper = std::ldexp(static_cast<double>(m + 1), k);
        // (m + 1/2) * 2^k written as a whole mantissa, (2m + 1) * 2^(k - 1), so the expansion is
        // exact.
        const Decimal mid = ExactDecimal(2 * m + 1, k - 1);
        std::string below = mid.digits;
        // Subtracts one from the digit string: trailing zeros become nines and the last other
        // digit drops by one, "1500" to "1499". The 99999 appended below brings it back to just
        // under the midpoint, still above the lower double.
        for (auto it = below.rbegin(); it != below.rend(); ++it) {
            if (*it != '0') {
                --*it;
                break;
            }
            *it = '9';
        }
        const std::string exp = std::to_string(mid.point);
        // The comma needs the German marks in force when the text is read. An even m wins the tie;
        // with an odd m the even one is m + 1.
        cases.push_back({Concat({"0,", mid.digits, "e", exp}), m % 2 == 0 ? lower : upper});
        cases.push_back({Concat({"0,", mid.digits, "0000000001e", exp}), upper});
        cases.push_back({Concat({"0,", below, "99999e", exp}), lower});
    }
    return cases;
}

void CompareWithStrtod(const Texts& t, int& failures) {
    // strtod sets errno on a range error but does not clear it, so an old ERANGE would be taken
    // for this text's.
    errno = 0;
    const double want = std::strtod(t.ascii.c_str(), nullptr);
    // ERANGE can also report underflow, so the infinite result is needed to tell overflow apart.
    const bool overflow = errno == ERANGE && std::isinf(want);
    // glibc 2.36's strtod misrounds some long texts of denormal values; those
    // are left to the midpoint test, which knows the exact answer.
    if (want != 0 && std::fabs(want) < DBL_MIN && t.ascii.size() > 30) return;
    const std::string& user = t.user;
    try {
        const double got = numtext::TextToReal(user);
        // Compares bits, so -0.0 and 0.0 count as different. On overflow any returned value is a
        // failure, because an ArithmeticError is expected.
        if (overflow || std::memcmp(&got, &want, sizeof got) != 0) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.17g vs %.17g", got, want);
            ADD_FAILURE() << "'" << user.substr(0, 200) << "': " << buf;
            ++failures;
        }
    } catch (const numtext::ArithmeticError& e) {
        // The exception is right only where strtod overflowed too, and only with the overflow
        // message.
        if (!overflow || std::string(e.what()) != numtext::kOverflow) {
            ADD_FAILURE() << "'" << user.substr(0, 200) << "': " << e.what();
            ++failures;
        }
    } catch (const numtext::ConversionError& e) {
        // RandomText builds only well-formed texts, so a conversion error is a failure in every
        // case.
        ADD_FAILURE() << e.what();
        ++failures;
    }
}

TEST_F(Differential, TextToRealMatchesStrtod) {
    std::mt19937_64 rng(1234);
    const std::vector<std::string> marks = {",", ".", "\u066B", "\u2019"};
    int failures = 0;
    for (int i = 0; i < 120000 && failures < 20; ++i) {
        const std::string& mark = marks[static_cast<std::size_t>(i) % marks.size()];
        // The group mark changes with the decimal mark so that the two never coincide.
        const testsupport::ScopedMarks scoped(mark, mark == "." ? "," : ".");
        const Texts t = RandomText(rng, mark);
        CompareWithStrtod(t, failures);
    }
}

TEST_F(Differential, TextToRealRoundsMidpointsCorrectly) {
    std::mt19937_64 rng(99);
    int failures = 0;
    for (const MidpointCase& c : MidpointCases(rng, 20000)) {
        const double got = numtext::TextToReal(c.text);
        if (std::memcmp(&got, &c.want, sizeof got) != 0) {
            char buf[64];
            // Hexadecimal output shows a difference in the last bit directly.
            std::snprintf(buf, sizeof buf, "%a vs %a", got, c.want);
            ADD_FAILURE() << c.text.substr(0, 100) << ": " << buf;
            if (++failures > 20) return;
        }
    }
}

// Every finite double survives the trip through its shortest text.
TEST_F(Differential, ShortestTextsReadBackExactly) {
    std::mt19937_64 rng(5);
    std::uniform_int_distribution<std::uint64_t> bits;
    int failures = 0;
    for (int i = 0; i < 120000 && failures < 20; ++i) {
        const std::uint64_t b = bits(rng);
        double v;
        std::memcpy(&v, &b, sizeof v);
        // Infinities and NaNs have no decimal text; they are skipped, so slightly fewer than
        // 120000 doubles are tried.
        if (!std::isfinite(v)) continue;
        char buf[40];
        // Seventeen significant digits are enough to identify any double, so reading back must
        // restore each bit.
        std::snprintf(buf, sizeof buf, "%.17g", v);
        // printf writes the point of the C locale, while TextToReal expects the German comma here.
        const std::string text = Replace(buf, ".", ",");
        const double got = numtext::TextToReal(text);
        if (std::memcmp(&got, &v, sizeof v) != 0) {
            ADD_FAILURE() << text;
            ++failures;
        }
    }
}

}  // namespace
