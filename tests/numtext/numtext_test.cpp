// SPDX-License-Identifier: GPL-3.0-or-later
// Behaviour of the number texts: which texts are read, what they read as,
// how reals are written, and which failures arise with which messages.
#include "numtext.h"

#include "failuremessage.h"
#include "scopedmarks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using testsupport::FailureMessage;
using numtext::ArithmeticError;
using numtext::ConversionError;
using numtext::Integer;
using numtext::Real;

// The edges of the double range serve both as inputs and as wanted values. kNaN appears as an
// input only, because EXPECT_EQ against a NaN fails even when the result is a NaN too.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kDenormMin = std::numeric_limits<double>::denorm_min();
constexpr double kMax = std::numeric_limits<double>::max();

// German marks are the starting point of every test; the marks before it
// come back after it.
class NumText : public ::testing::Test {
protected:
    // gtest builds a new fixture object for each test, so this guard is set up before the test
    // body and torn down after it. A test may therefore call SetMarks directly and leave the marks
    // changed.
    testsupport::GermanMarks germanMarks_;
};

// Built by appending: g++ 12 at -O3 warns falsely (-Wrestrict) about
// "'" + std::string.
std::string Quoted(std::string_view text, std::string_view rest) {
    // The opening quote is added here, but the closing one has to come as the first character of
    // rest. With text "42 " the result starts as '42 ' so blanks in the refused text stay visible.
    std::string message = "'";
    message.append(text);
    message.append(rest);
    return message;
}

std::string IntegerMessage(std::string_view text) { return Quoted(text, "' ist kein gültiger Integerwert"); }

std::string RealMessage(std::string_view text) { return Quoted(text, "' ist kein gültiger Gleitkommawert"); }

// ---------------------------------------------------------------- marks

// Without the fixture, whose guard sets them: the marks a process starts with.
TEST(NumTextStart, MarksAreGerman) {
    // In a process shared with the other tests this holds only as long as they put the marks back,
    // which the fixture's guard does for them. A test that sets marks without the fixture could
    // break it, depending on the order of execution.
    EXPECT_EQ(numtext::DecimalMark(), ",");
    EXPECT_EQ(numtext::GroupMark(), ".");
}

TEST_F(NumText, SetMarksKeepsSingleCharactersAndFallsBackOtherwise) {
    struct Case {
        std::string decimal, group, wantDecimal, wantGroup;
    };
    // "One character" means one UTF-8 encoded code point, not one byte, so the two-, three- and
    // four-byte marks are kept whole. The two marks differ on empty input: an empty group mark
    // stands and means no grouping, while an empty decimal mark is replaced by the comma.
    const std::vector<Case> cases = {
        {".", ",", ".", ","},
        {",", "", ",", ""},                              // no grouping character
        {",", " ", ",", " "},
        {",", "\u202F", ",", "\u202F"},                  // narrow no-break space
        {".", "\u2019", ".", "\u2019"},                  // right single quotation mark
        {"\u066B", "\u066C", "\u066B", "\u066C"},        // Arabic marks
        {"\U0001F600", "\U0001F601", "\U0001F600", "\U0001F601"},  // four-byte characters
        {"", ".", ",", "."},                             // empty decimal mark
        {",,", "..", ",", "."},                          // two characters each
        {"ab", "\u00A0\u00A0", ",", "."},
        {"\xE2\x80", "\xE2\x80", ",", "."},              // truncated sequence
        {"\xFF", "\x80", ",", "."},                      // not UTF-8 at all
        {"\xC0\xAE", "\xED\xA0\x80", ",", "."},          // overlong form, surrogate
        {"\xF4\x90\x80\x80", ".", ",", "."},             // beyond U+10FFFF
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.decimal + " | " + c.group);
        // The cases run one after another without a reset, so the fallback is seen to go to the
        // German marks and not to the marks set before. After the four-byte case, an empty decimal
        // mark gives "," and not the character set in the previous round.
        numtext::SetMarks(c.decimal, c.group);
        EXPECT_EQ(numtext::DecimalMark(), c.wantDecimal);
        EXPECT_EQ(numtext::GroupMark(), c.wantGroup);
    }
}

// ---------------------------------------------------------------- integers

TEST_F(NumText, TextToIntegerReadsDecimalAndHexTexts) {
    // Hex texts give the 32-bit pattern, read as a signed number, while decimal texts must lie in
    // the signed range. So "$80000000" is the minimum and "0xfffffffe", which is 2^32 - 2, reads
    // as -2, although "2147483648" in decimal is refused below.
    const std::vector<std::pair<std::string, Integer>> cases = {
        {"42", 42},
        {" 42", 42},
        {"     -17", -17},
        {"+7", 7},
        {"0", 0},
        {"-0", 0},
        {"007", 7},
        {"00000000000000000000000000042", 42},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<Integer>::min()},
        {"-0000000002147483648", std::numeric_limits<Integer>::min()},
        {"0x1F", 31},
        {"$1f", 31},
        {"x10", 16},
        {"X10", 16},
        {"0X10", 16},
        {"  $aBcD", 0xABCD},
        {"$7FFFFFFF", 2147483647},
        {"$80000000", std::numeric_limits<Integer>::min()},
        {"$FFFFFFFF", -1},
        {"0xfffffffe", -2},
        {"$00000000000000001234", 0x1234},     // leading zeros are not significant
        {"$0000000000FFFFFFFF", -1},
        {"0x0", 0},
        {"$000000000000", 0},
    };
    for (const auto& [text, want] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(numtext::TextToInteger(text), want);
    }
}

TEST_F(NumText, TextToIntegerRefusesEverythingElseQuotingTheText) {
    // Blanks may stand before a number but not after it, and tabs or line breaks nowhere. A sign
    // does not go together with a hex prefix, a prefix needs at least one digit after it, and more
    // than eight significant hex digits are refused: "$123456789" has nine, whereas
    // "$00000000000000001234" passes above with four.
    const std::vector<std::string> cases = {
        "", " ", "   ", "+", "-", "--1", "+-1", "- 1",
        "42 ", "4 2", "\t42", "42\t", "\n42", "1.0", "1,0", "1e3", "1_000", "1.000",
        "2147483648", "-2147483649", "4294967296", "99999999999999999999",
        "-$10", "+$10", "+0x10", "-0x10", "$-10", "$ 10", "$10 ",
        "$", "x", "X", "0x", "0X", " $", "00x10", "0$10", "$0x10", "xx1",
        "$123456789", "$1FFFFFFFF", "0x100000000", "$G", "0x1G", "0x1.0",
        "0b101", "1h", "\xEF\xBC\x91",  // fullwidth digit one
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(FailureMessage([&] { numtext::TextToInteger(text); }), IntegerMessage(text));
    }
}

// The message is a C string, so it cannot quote a NUL; the text is refused all
// the same.
TEST_F(NumText, TextsWithNulAreRefused) {
    // The length is passed because a constructor taking just the pointer would stop at the NUL and
    // test "4" alone. The literal is split because "\02" would be one octal escape, not a NUL
    // followed by the digit 2.
    EXPECT_THROW(numtext::TextToInteger(std::string("4\0" "2", 3)), ConversionError);
    EXPECT_THROW(numtext::TextToReal(std::string("1\0", 2)), ConversionError);
}

TEST_F(NumText, EmptyIntegerFieldQuotesNothing) {
    // The wanted message is written out here instead of being built by IntegerMessage, so a
    // mistake in that helper cannot hide on both sides of the comparison.
    EXPECT_EQ(FailureMessage([] { numtext::TextToInteger(""); }),
              "'' ist kein gültiger Integerwert");
}

TEST_F(NumText, IntegerToTextWritesPlainDecimal) {
    const std::vector<std::pair<Integer, std::string>> cases = {
        {0, "0"},
        {-17, "-17"},
        {479001600, "479001600"},
        {2147483647, "2147483647"},
        {std::numeric_limits<Integer>::min(), "-2147483648"},
    };
    // The check goes both ways, so the written text must also read back to the same value. The
    // minimum matters most here: its magnitude, 2147483648, does not fit into an Integer, so code
    // that negates first and then writes digits would overflow.
    for (const auto& [value, want] : cases) {
        EXPECT_EQ(numtext::IntegerToText(value), want);
        EXPECT_EQ(numtext::TextToInteger(want), value);
    }
}

// ---------------------------------------------------------------- reals: reading

struct RealCase {
    std::string text;
    double want;
};

void ExpectReads(const std::vector<RealCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const double got = numtext::TextToReal(c.text);
        EXPECT_EQ(got, c.want);
        // EXPECT_EQ treats 0.0 and -0.0 as equal, so the sign needs its own check. Without it "-0"
        // could read as plain zero unnoticed.
        EXPECT_EQ(std::signbit(got), std::signbit(c.want));
    }
}

void ExpectRefused(const std::vector<std::string>& cases) {
    for (const auto& text : cases) {
        SCOPED_TRACE(text);
        // Comparing the whole message also tells this failure apart from an overflow, which arises
        // in the same function but carries numtext::kOverflow instead of the quoted text.
        EXPECT_EQ(FailureMessage([&] { numtext::TextToReal(text); }), RealMessage(text));
    }
}

TEST_F(NumText, TextToRealReadsGermanTexts) {
    // Unlike integers, reals may have blanks on both sides. The decimal mark can stand in for
    // missing digits, so "," is zero and ",e7" is zero as well. A zero mantissa stays zero
    // whatever the exponent, which is why "0e999999999999999999999999" is no overflow, and a minus
    // sign survives on zero.
    ExpectReads({
        {"3,5", 3.5},
        {"   3,5   ", 3.5},
        {"1e3", 1000.0},
        {"1E3", 1000.0},
        {",5", 0.5},
        {"5,", 5.0},
        {"-,5", -0.5},
        {"+2,25", 2.25},
        {"-2,25", -2.25},
        {"1000", 1000.0},
        {"1000,5", 1000.5},
        {"007,50", 7.5},
        {"1e-2", 0.01},
        {"1e+2", 100.0},
        {"0,1", 0.1},
        {",5e1", 5.0},
        {"5,e1", 50.0},
        {"2,5E-0003", 0.0025},
        {"123456789012345678901234567890", 1.2345678901234568e29},
        {"0,000000000000000000000000000001e30", 1.0},
        {"-0", -0.0},
        {"-0,0e5", -0.0},
        {"0e999999999999999999999999", 0.0},
        {",", 0.0},  // a lone mark: no digit is needed once the mark is there
        {"-,", -0.0},
        {",e7", 0.0},
    });
}

TEST_F(NumText, TextToRealRoundsCorrectly) {
    // 9007199254740993 is 2^53 + 1, halfway between the doubles ending in 992 and 994, and goes to
    // the even neighbour 992. One nonzero digit far behind the mark lifts it above the tie, so the
    // result must become 994; no digit may be dropped without a trace. Values too small for a
    // denormal read as a signed zero and do not fail.
    ExpectReads({
        {"9007199254740993", 9007199254740992.0},                        // tie, to even
        {"9007199254740993,00000000000000000000000001", 9007199254740994.0},
        {"9007199254740995", 9007199254740996.0},
        {"0,30000000000000004", 0.30000000000000004},
        {"1,7976931348623157e308", kMax},
        {"1,7976931348623158e308", kMax},
        {"2,2250738585072011e-308", 2.2250738585072009e-308},
        {"4,9406564584124654e-324", kDenormMin},
        {"2,4703282292062328e-324", kDenormMin},   // just above half the smallest denormal
        {"2,4703282292062327e-324", 0.0},          // just below: rounds to zero
        {"-2,4703282292062327e-324", -0.0},
        {"1e-310", 1e-310},
        {"1e-400", 0.0},
        {"-1e-400", -0.0},
        {"1e-99999999999999999999", 0.0},
        {"0,00001e-318", 1e-323},
    });
}

TEST_F(NumText, TextToRealReadsVeryLongDigitStrings) {
    // 1 followed by many zeros, scaled back down by the exponent.
    const std::string zeros(20000, '0');
    // The size of a number cannot be judged by its written exponent or its digit count alone. A 1
    // with 20000 zeros and "e-20000" is 10^20000 * 10^-20000 = 1, and the second text balances
    // 20001 decimal places with "e20001" in the same way.
    ExpectReads({
        {"1" + zeros + "e-20000", 1.0},
        {"0," + zeros + "1e20001", 1.0},
        {"-" + zeros + "2,5", -2.5},
        // The halfway point between 1 and the next double, followed by a
        // far-away nonzero digit: must round up, not to even.
        {"1,00000000000000011102230246251565404236316680908203125" + zeros + "1",
         1.0000000000000002},
        {"1,00000000000000011102230246251565404236316680908203125" + zeros, 1.0},
    });
    // A hundred thousand significant digits.
    std::string ones(100000, '1');
    // The wanted literal has just 16 digits and need not be the double nearest to the long text,
    // so a few units in the last place are tolerated here, unlike in ExpectReads.
    EXPECT_DOUBLE_EQ(numtext::TextToReal("0," + ones), 0.1111111111111111);
    // The trailing group mark makes the text invalid only at its very end, and the message must
    // still quote all 100003 characters without cutting them.
    EXPECT_EQ(FailureMessage([&] { numtext::TextToReal(ones + ",5."); }),
              RealMessage(ones + ",5."));
}

TEST_F(NumText, TextToRealRefusesEverythingElseQuotingTheText) {
    // The group mark is refused even where it is placed correctly, as in "1.000,5". An exponent
    // letter needs digits after it and a digit or a decimal mark before it: "e5" fails although
    // ",e7" reads as zero. Blanks are accepted around the number but not inside it, and tabs and
    // line breaks not at all.
    ExpectRefused({
        "", " ", "     ", "+", "-", "+-1", "--1", "- 1", "e5", "+e5", "E",
        "3.5", "1.000", "1.000,5", "1,000,5", "1,,5", ",,", "1,5,",
        "1e", "1e+", "1e-", "1E+-3", "1ee3", "1e3e3", "1e3,5", "1e1,", "1 e3", "1e 3",
        "1 000", "\t1", "1\t", "1\n", "0x10", "$10", "inf", "-inf", "nan", "infinity",
        "1,5f", "1d", "1_000", "\xEF\xBC\x91",
    });
}

// What counts is the exponent of the first significant digit, not the one written. "0,1e4933"
// equals 1e4932 and is an overflow, while "10e4932" equals 1e4933 and is refused as text. A 1
// followed by 5000 zeros is refused too, though it has no exponent part.
TEST_F(NumText, TextToRealOverflowDependsOnHowFarOutTheValueLies) {
    // Numbers up to a decimal exponent of 4932, too large for a double: an overflow.
    for (const std::string text :
         {"1e309", "-1e309", "1,8e308", "1,797693134862315808e308", "1e4932", "9,9e4932",
          "0,1e4933", "100e4930", "  1e400  "}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(FailureMessage([&] { numtext::TextToReal(text); }), numtext::kOverflow);
    }
    // Beyond it: not a real text at all.
    ExpectRefused({"1e4933", "10e4932", "-1e4933", "1e99999999999999999999999",
                   "1" + std::string(5000, '0')});
}

TEST_F(NumText, TextToRealUsesTheCurrentDecimalMarkOnly) {
    struct Case {
        std::string decimal, group, text;
        std::optional<double> want;  // nothing: refused
    };
    // The two Arabic marks are D9 AB and D9 AC in UTF-8, so they share their first byte. Matching
    // that byte alone would take the group mark, or a cut-off sequence, for the decimal mark. The
    // literal "3\xD9\xAC" "5" is split because the 5 would otherwise be read as part of the hex
    // escape.
    const std::vector<Case> cases = {
        {".", ",", "1.5", 1.5},
        {".", ",", "  .5e1 ", 5.0},
        {".", ",", "1,5", std::nullopt},
        {".", ",", "1,000", std::nullopt},
        {".", "\u2019", "1234.5", 1234.5},
        {".", "\u2019", "1\u2019234.5", std::nullopt},
        {",", "\u202F", "1234,5", 1234.5},
        {",", "\u202F", "1\u202F234,5", std::nullopt},
        {",", "", "1234,5", 1234.5},
        {",", "", "1.5", std::nullopt},
        {"\u066B", "\u066C", "3\u066B5", 3.5},
        {"\u066B", "\u066C", "\u066B25", 0.25},
        {"\u066B", "\u066C", "3,5", std::nullopt},
        {"\u066B", "\u066C", "3\xD9", std::nullopt},     // first byte of the mark only
        {"\u066B", "\u066C", "3\xD9\xAC" "5", std::nullopt},  // the group mark
        {"\u066B", "\u066C", "3\u066B5\u066B", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.decimal + " " + c.text);
        // This guard lives for one round of the loop, so the marks go back at the end of each case
        // and before the fixture's own guard is torn down.
        const testsupport::ScopedMarks marks(c.decimal, c.group);
        if (c.want) {
            EXPECT_EQ(numtext::TextToReal(c.text), *c.want);
        } else {
            EXPECT_EQ(FailureMessage([&] { numtext::TextToReal(c.text); }), RealMessage(c.text));
        }
    }
}

// ---------------------------------------------------------------- reals: writing

struct GroupedCase {
    double value;
    // Significant digits to keep, counted from the first nonzero digit across the decimal mark;
    // the next field counts digits after the mark. Whichever limit is reached first decides where
    // rounding takes place.
    int precision;
    int decimals;
    std::string want;
};

void ExpectGrouped(const std::vector<GroupedCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " p" << c.precision << " d" << c.decimals);
        EXPECT_EQ(numtext::RealToGroupedText(c.value, c.precision, c.decimals), c.want);
    }
}

TEST_F(NumText, RealToGroupedTextWritesAmounts) {
    // Rounding follows the exact binary value, with true ties going away from zero: 55.125 is
    // exact and gives 55,13, but 1.005 is stored slightly lower and gives 1,00. With eight digits,
    // 1234567.891 is cut to 1234567.9 and the second decimal is filled with a zero. The minus sign
    // depends on the rounded digits, so -0.004 loses it.
    ExpectGrouped({
        {1234.5, 8, 2, "1.234,50"},
        {0.5, 8, 2, "0,50"},
        {1234567.891, 8, 2, "1.234.567,90"},  // eight digits kept, then zeros
        {55.125, 8, 2, "55,13"},              // exact tie rounds away from zero
        {-0.004, 8, 2, "0,00"},               // zero after rounding has no sign
        {2.6666666, 8, 1, "2,7"},
        {0.0, 8, 2, "0,00"},
        {-0.0, 8, 2, "0,00"},
        {-1234.5, 8, 2, "-1.234,50"},
        {12.0, 8, 2, "12,00"},
        {123.0, 8, 2, "123,00"},
        {1234.0, 8, 0, "1.234"},
        {123456.0, 8, 2, "123.456,00"},
        {12345678.0, 8, 2, "12.345.678,00"},
        {12345678.9, 8, 2, "12.345.679,00"},
        {99999999.4, 8, 2, "99.999.999,00"},
        {0.05, 8, 2, "0,05"},
        {0.123456789, 8, 4, "0,1235"},
        {1.005, 8, 2, "1,00"},    // 1.00499999999999989... below the tie
        {0.285, 8, 2, "0,28"},    // 0.28499999999999997...
        {999.995, 8, 2, "1.000,00"},  // 999.99500000000000454...: carries through
        {1234.5678, 8, 0, "1.235"},
        {0.4, 8, 0, "0"},
        {-7.25, 8, 1, "-7,3"},
    });
}

// E is the number of digits before the decimal mark, and it goes negative for zeros directly after
// it: 0.5 has E = 0 and 0.006 has E = -2. With two decimals 0.006 keeps -2 + 2 = 0 digits, and its
// leading 6 carries into 0,01. For 0.0009 the sum is -1, so even a leading 9 must not carry.
TEST_F(NumText, RealToGroupedTextRoundsFromNoKeptDigitAtAll) {
    // E + decimals == 0: no digit is kept, yet the next one may carry into "1".
    ExpectGrouped({
        {0.006, 8, 2, "0,01"},
        {0.005, 8, 2, "0,01"},     // 0.00500000000000000010...
        {0.0049, 8, 2, "0,00"},
        {-0.006, 8, 2, "-0,01"},
        {0.5, 8, 0, "1"},
        {-0.5, 8, 0, "-1"},
        {0.00096, 8, 3, "0,001"},
        {-1.5e-5, 8, 4, "0,0000"},
        {-1.5e-5, 8, 5, "-0,00002"},
        {0.0009, 8, 2, "0,00"},    // E + decimals < 0: zero without rounding
        {1e-30, 8, 2, "0,00"},
        {kDenormMin, 8, 18, "0,000000000000000000"},
    });
}

TEST_F(NumText, RealToGroupedTextUsesExponentFormBeyondThePrecision) {
    // Exponent form starts when the rounded number has more digits before the mark than the
    // precision allows, so rounding has to come before the choice. 99999999.995 has eight such
    // digits, rounds to 100000000 with nine, and becomes "1E8". Decimals have no effect in this
    // form, and trailing zeros are left out.
    ExpectGrouped({
        {123456789.0, 8, 2, "1,2345679E8"},
        {-123456789.0, 8, 2, "-1,2345679E8"},
        {1e9, 8, 2, "1E9"},
        {100000000.0, 8, 2, "1E8"},
        {99999999.995, 8, 2, "1E8"},   // eight nines carry into a single 1
        {99999999.5, 8, 0, "1E8"},
        {123456789.4, 8, 2, "1,2345679E8"},
        {1e20, 8, 2, "1E20"},
        {1e300, 8, 2, "1E300"},
        {-kMax, 8, 2, "-1,7976931E308"},
        {1234.5, 2, 2, "1,2E3"},
        {1234.5, 3, 2, "1,23E3"},
    });
}

TEST_F(NumText, RealToGroupedTextClampsPrecisionAndDecimals) {
    // Both limits must be clamped before any arithmetic on them, since adding to the int extremes
    // used here could overflow. The 680 at the end of the long number is not a formatting error:
    // doubles of that size are 16 apart, so the literal ending in 678 is already stored as 680.
    ExpectGrouped({
        {1234.5, 1, 2, "1,2E3"},       // precision below 2 counts as 2
        {1234.5, -5, 2, "1,2E3"},
        {1234.5, 30, 2, "1.234,50"},   // above 18 counts as 18
        {123456789012345678.0, 18, 0, "123.456.789.012.345.680"},
        {1e17, 18, 2, "100.000.000.000.000.000,00"},
        {1e18, 18, 2, "1E18"},
        {0.123456789, 8, 18, "0,123456790000000000"},
        {0.123456789, 8, 25, "0,123456790000000000"},  // decimals above 18 count as 18
        {1234.5, 8, -1, "1.235"},      // negative decimals count as none
        {1234.5, 8, std::numeric_limits<int>::min(), "1.235"},
        {1234.5, std::numeric_limits<int>::max(), std::numeric_limits<int>::max(),
         "1.234,500000000000000000"},
    });
}

TEST_F(NumText, RealToGroupedTextWritesNonFiniteValuesPlainly) {
    // Precision, decimals and marks play no part for these values, and infinity keeps its sign.
    ExpectGrouped({
        {kInf, 8, 2, "INF"},
        {-kInf, 8, 2, "-INF"},
        {kNaN, 8, 2, "NAN"},
    });
}

TEST_F(NumText, RealToGroupedTextUsesTheCurrentMarks) {
    struct Case {
        std::string decimal, group;
        double value;
        std::string want;
    };
    // Marks are inserted as whole strings, since several of them take more than one byte. Exponent
    // form uses the current decimal mark but no group mark, and an empty group mark joins the
    // digits without a gap.
    const std::vector<Case> cases = {
        {".", ",", 1234567.891, "1,234,567.90"},
        {".", ",", 123456789.0, "1.2345679E8"},
        {".", "\u2019", 1234567.891, "1\u2019234\u2019567.90"},
        {",", "\u202F", -1234.5, "-1\u202F234,50"},
        {",", "", 1234567.891, "1234567,90"},
        {"\u066B", "\u066C", 1234.5, "1\u066C234\u066B50"},
        {"\u066B", "\u066C", 0.0, "0\u066B00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.want);
        const testsupport::ScopedMarks marks(c.decimal, c.group);
        EXPECT_EQ(numtext::RealToGroupedText(c.value, 8, 2), c.want);
    }
}

TEST_F(NumText, GroupedTextReadsBackWithoutGroupMarks) {
    for (const double v : {0.5, 1234.5, -9876.5432, 1e-3, 1e7}) {
        // 1e7 has exactly eight digits before the mark, the most that precision 8 still writes in
        // grouped form. A larger value in the list could come out in exponent form.
        const std::string text = numtext::RealToGroupedText(v, 8, 4);
        std::string plain;
        for (char c : text)
            if (c != '.') plain += c;
        // The tolerance is half a unit of the fourth decimal, the most that rounding to four
        // decimals can move a value. The group marks had to be removed first because TextToReal
        // refuses them.
        EXPECT_NEAR(numtext::TextToReal(plain), v, 5e-5) << text;
    }
}

// ---------------------------------------------------------------- checked reals

TEST_F(NumText, RealOperationsFailOnlyWithoutAValidResult) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing. The operation is
        // stored and not run while the table is built, so a failure arises inside the loop, where
        // it can be caught and matched to its case.
        Real (*op)();
        std::optional<double> want;    // result when the operation succeeds
        const char* message = nullptr;  // otherwise the failure
    };
    // A zero divisor gives one of two failures: 1/0 is a division by zero, but 0/0 has no
    // meaningful quotient and is an invalid operation, as is any listed case with a NaN operand.
    // Inexact results and underflow are valid: max+1 stays at max, and 1e-200*1e-200 becomes zero
    // without failing.
    const std::vector<Case> cases = {
        {"1+2", [] { return Real(1) + Real(2); }, 3.0},
        {"max+max", [] { return Real(kMax) + Real(kMax); }, std::nullopt, numtext::kOverflow},
        {"-max-max", [] { return Real(-kMax) - Real(kMax); }, std::nullopt, numtext::kOverflow},
        {"max-(-max)", [] { return Real(kMax) - Real(-kMax); }, std::nullopt, numtext::kOverflow},
        {"max*2", [] { return Real(kMax) * Real(2); }, std::nullopt, numtext::kOverflow},
        {"-max*2", [] { return Real(-kMax) * Real(2); }, std::nullopt, numtext::kOverflow},
        {"max/0.5", [] { return Real(kMax) / Real(0.5); }, std::nullopt, numtext::kOverflow},
        {"1e308/1e-10", [] { return Real(1e308) / Real(1e-10); }, std::nullopt, numtext::kOverflow},
        {"1/0", [] { return Real(1) / Real(0); }, std::nullopt, numtext::kDivisionByZero},
        {"-1/0", [] { return Real(-1) / Real(0); }, std::nullopt, numtext::kDivisionByZero},
        {"1/-0", [] { return Real(1) / Real(-0.0); }, std::nullopt, numtext::kDivisionByZero},
        {"denorm/0", [] { return Real(kDenormMin) / Real(0); }, std::nullopt, numtext::kDivisionByZero},
        {"0/0", [] { return Real(0) / Real(0); }, std::nullopt, numtext::kInvalidOperation},
        {"-0/0", [] { return Real(-0.0) / Real(0); }, std::nullopt, numtext::kInvalidOperation},
        {"0/-0", [] { return Real(0) / Real(-0.0); }, std::nullopt, numtext::kInvalidOperation},
        {"inf-inf", [] { return Real(kInf) - Real(kInf); }, std::nullopt, numtext::kInvalidOperation},
        {"0*inf", [] { return Real(0) * Real(kInf); }, std::nullopt, numtext::kInvalidOperation},
        {"nan+1", [] { return Real(kNaN) + Real(1); }, std::nullopt, numtext::kInvalidOperation},
        {"sqrt(-1)", [] { return numtext::Sqrt(Real(-1)); }, std::nullopt, numtext::kInvalidOperation},
        {"sqrt(-denorm)", [] { return numtext::Sqrt(Real(-kDenormMin)); }, std::nullopt,
         numtext::kInvalidOperation},
        {"sqrt(nan)", [] { return numtext::Sqrt(Real(kNaN)); }, std::nullopt, numtext::kInvalidOperation},
        {"sqrt(4)", [] { return numtext::Sqrt(Real(4)); }, 2.0},
        {"sqrt(0)", [] { return numtext::Sqrt(Real(0)); }, 0.0},
        {"sqrt(-0)", [] { return numtext::Sqrt(Real(-0.0)); }, -0.0},
        {"1/3", [] { return Real(1) / Real(3); }, 1.0 / 3.0},
        {"0/5", [] { return Real(0) / Real(5); }, 0.0},
        {"max+1", [] { return Real(kMax) + Real(1); }, kMax},              // inexact, not overflow
        {"1e-308*1e-10", [] { return Real(1e-308) * Real(1e-10); }, 1e-318},  // denormal
        {"1e-200*1e-200", [] { return Real(1e-200) * Real(1e-200); }, 0.0},   // underflow to zero
        {"-1e-200*1e-200", [] { return Real(-1e-200) * Real(1e-200); }, -0.0},
        {"denorm/2", [] { return Real(kDenormMin) / Real(2); }, 0.0},
        {"denorm-denorm", [] { return Real(kDenormMin) - Real(kDenormMin); }, 0.0},
        {"-(2)", [] { return -Real(2); }, -2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.want) {
            const Real r = c.op();
            EXPECT_EQ(r.value(), *c.want);
            // The sign of zero is part of the result: the square root of -0.0 is -0.0, and
            // -1e-200*1e-200 underflows to -0.0. Comparing the values alone would accept either
            // zero.
            EXPECT_EQ(std::signbit(r.value()), std::signbit(*c.want));
        } else {
            EXPECT_EQ(FailureMessage(c.op), c.message);
        }
    }
}

TEST_F(NumText, RealComparesAndConverts) {
    EXPECT_LT(Real(1), Real(2));
    // Equality of reals follows the number and not its bits, so the two zeros are equal here
    // although other tests tell them apart by signbit.
    EXPECT_EQ(Real(0.0), Real(-0.0));
    // An exact comparison is right because a double holds any 32-bit integer without rounding,
    // including the minimum, which has no positive counterpart in Integer.
    EXPECT_EQ(numtext::ToReal(std::numeric_limits<Integer>::min()).value(), -2147483648.0);
    EXPECT_EQ(numtext::RealToGroupedText(Real(1234.5), 8, 2), "1.234,50");
}

}  // namespace
