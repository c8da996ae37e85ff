#include "basictools/math/ArithmeticExpression.h"

#include "basictools/CException.h"

#include <absl/container/flat_hash_map.h>
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

using Corvane::ArithmeticExpression;
using Corvane::CException;

namespace
{

using Constants = absl::flat_hash_map<std::string, double>;

std::pair<bool, double> Lookup(const void* context, const char* name, std::size_t length)
{
    const auto& constants = *static_cast<const Constants*>(context);
    const auto it = constants.find(absl::string_view(name, length));
    if (it == constants.end())
    {
        return {false, 0.0};
    }
    return {true, it->second};
}

const Constants& LayoutConstants()
{
    static const Constants constants{
        {"PW", 800.0}, {"PH", 600.0}, {"W{1}", 5.0}, {"a b", 7.0}, {"PW^2", 9.0}};
    return constants;
}

double Eval(const std::string& text)
{
    ArithmeticExpression expression(text);
    return expression.Evaluate(&LayoutConstants(), &Lookup);
}

std::string ErrorOf(const std::string& text)
{
    try
    {
        Eval(text);
    }
    catch (const CException& e)
    {
        return e.what();
    }
    return "(no error)";
}

struct ValueCase
{
    const char* text;
    double expected;
    // Named by their text: the default would print the bytes of the pointers.
    friend void PrintTo(const ValueCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

class ExpressionValue : public testing::TestWithParam<ValueCase>
{
};

TEST_P(ExpressionValue, Evaluates)
{
    EXPECT_DOUBLE_EQ(Eval(GetParam().text), GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Arithmetic, ExpressionValue,
                         testing::Values(ValueCase{"1 + 2 * 3", 7}, ValueCase{"(1 + 2) * 3", 9},
                                         ValueCase{"7 \\ 2", 3}, ValueCase{"-7 \\ 2", -4},
                                         ValueCase{"7 % 4", 3}, ValueCase{"-7 % 4", -3},
                                         ValueCase{"2 m 5", 2}, ValueCase{"2 M 5", 5}, ValueCase{"2^3^2", 64},
                                         ValueCase{"-2^2", 4}, ValueCase{"10 - 4 - 3", 3},
                                         ValueCase{"8 / 4 / 2", 1}, ValueCase{"1 2", 12},
                                         ValueCase{".5", 0.5}, ValueCase{"1.25", 1.25}, ValueCase{"++3", 3},
                                         ValueCase{"--3", 3}, ValueCase{"( 2 ) * 3", 6}));

INSTANTIATE_TEST_SUITE_P(
    Logic, ExpressionValue,
    testing::Values(ValueCase{"3 > 2 ? 10 : 20", 10}, ValueCase{"0 ? 1 : 0 ? 2 : 3", 3},
                    ValueCase{"1 ? 0 ? 4 : 5 : 6", 5}, ValueCase{"1 and 0 or 1", 1}, ValueCase{"1 && 0", 0},
                    ValueCase{"0 || 2", 1}, ValueCase{"not 0", 1}, ValueCase{"not(3)", 0}, ValueCase{"!5", 0},
                    ValueCase{"!0 + 1", 2}, ValueCase{"2 == 2.0", 1}, ValueCase{"1 ne 1", 0},
                    ValueCase{"1 != 2", 1}, ValueCase{"3 eq 3", 1}, ValueCase{"3 ge 3", 1},
                    ValueCase{"3 gt 3", 0}, ValueCase{"2 lt 3", 1}, ValueCase{"3 le 2", 0},
                    ValueCase{"2 <= 2", 1}, ValueCase{"2 < = 2", 1}, ValueCase{"3 >= 4", 0},
                    ValueCase{"1 + 1 == 2", 1}));

INSTANTIATE_TEST_SUITE_P(NamesAndCalls, ExpressionValue,
                         testing::Values(ValueCase{"PW > 500 ? 3 : 2", 3}, ValueCase{"PW/2", 400},
                                         ValueCase{"PH - 20", 580}, ValueCase{"${PW}", 800},
                                         ValueCase{"${a b} + 1", 8}, ValueCase{"W{1}*2", 10},
                                         ValueCase{"PW^2", 9}, ValueCase{"2^PW m 3", 3},
                                         ValueCase{"PW M PH", 800}, ValueCase{"count(a, b)", 2},
                                         ValueCase{"count(a,b,c)", 3}, ValueCase{"count()", 0},
                                         ValueCase{"feature(x)", 0}, ValueCase{"1 + count(x) * 4", 5}));

// A whole text that is one number or one name takes a shorter way; it must give the grammar's value.
INSTANTIATE_TEST_SUITE_P(LoneOperands, ExpressionValue,
                         testing::Values(ValueCase{"PW", 800}, ValueCase{"12", 12}, ValueCase{"2.", 2},
                                         ValueCase{".", 0}, ValueCase{"0.1", 0.1}, ValueCase{"W{1}", 5},
                                         ValueCase{"007.250", 7.25}));

TEST(ArithmeticExpression, LoneOperandsGiveTheBitsOfTheGrammar)
{
    // In parentheses the same operand goes through the whole grammar.
    for (const std::string text : {"0.1", "123.456", "007.250", ".3333333333", "98765432109.87654321", "PW"})
        EXPECT_EQ(Eval(text), Eval("(" + text + ")")) << text;
}

TEST(ArithmeticExpression, FollowsIeeeArithmeticForDivisionByZero)
{
    EXPECT_EQ(Eval("1/0"), INFINITY);
    EXPECT_TRUE(std::isnan(Eval("0/0")));
    EXPECT_TRUE(std::isnan(Eval("5 % 0")));
}

struct ErrorCase
{
    const char* text;
    const char* message;
    const char* caretLine; // the line under the expression
    friend void PrintTo(const ErrorCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

class ExpressionError : public testing::TestWithParam<ErrorCase>
{
};

TEST_P(ExpressionError, ThrowsWithCaretUnderTheFailingPlace)
{
    const ErrorCase& c = GetParam();
    const std::string error = ErrorOf(c.text);
    const std::string expected =
        std::string(c.message) + " in expression:\n" + c.text + "\n" + c.caretLine + "\n(";
    EXPECT_EQ(error.substr(0, expected.size()), expected);
    EXPECT_NE(error.find("ArithmeticExpression.cpp:"), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Syntax, ExpressionError,
    testing::Values(ErrorCase{"1 = 2", "Unknown binary operator '=', did you mean '==' ?", "  ^"},
                    ErrorCase{"1 +", "Unexpected end", "   ^"},
                    ErrorCase{"(1 + 2", "Mismatched parentheses", "      ^"},
                    ErrorCase{"1 + )", "Missing operand", "    ^"},
                    ErrorCase{"1 ? 2", "Bad ternary syntax", "     ^"},
                    ErrorCase{"1 lx 2", "Unknown operator 'lx', did you mean 'lt' or 'le' ?", "  ^"},
                    ErrorCase{"1 g", "Unknown operator 'g', did you mean 'gt' or 'ge' ?", "  ^"},
                    ErrorCase{"1 2 x", "Unknown character or missing operator", "    ^"},
                    ErrorCase{"PW PH", "Unknown character or missing operator", "   ^"},
                    ErrorCase{"1 & 2", "Unknown binary operator '&', did you mean '&&' ?", "  ^"},
                    ErrorCase{"1 o", "Unknown binary operator 'o', did you mean 'or' ?", "  ^"},
                    ErrorCase{"1 ox 2", "Unknown binary operator 'ox', did you mean 'or' ?", "  ^"},
                    ErrorCase{"1 a 2", "Unknown binary operator 'a', did you mean 'and' ?", "  ^"},
                    ErrorCase{"1 !> 2", "Unknown binary operator '!>', did you mean '!=' ?", "  ^"},
                    ErrorCase{"QW + 1", "Unknown constant: QW", "^"},
                    ErrorCase{"1 + count(", "Mismatched parentheses for count().", "    ^"}));

// ... and the grammar's errors where it is not one.
INSTANTIATE_TEST_SUITE_P(LoneOperands, ExpressionError,
                         testing::Values(ErrorCase{"QW", "Unknown constant: QW", "^"},
                                         ErrorCase{"not", "Unexpected end", "   ^"},
                                         ErrorCase{"1.2.3", "Unknown character or missing operator", "   ^"},
                                         ErrorCase{"12x", "Unknown character or missing operator", "  ^"}));

TEST(ArithmeticExpression, DollarErrorsShowTheTextFromTheDollar)
{
    const std::string noBrace = ErrorOf("1 + $PW");
    EXPECT_EQ(noBrace.rfind("Missing start delimiter '{' after $ in expression:\n$PW\n ^\n(", 0), 0u)
        << noBrace;
    const std::string unterminated = ErrorOf("2 * ${PW");
    EXPECT_EQ(unterminated.rfind("Missing end delimiter '}' in expression:\n${PW\n ^\n(", 0), 0u)
        << unterminated;
}

TEST(ArithmeticExpression, DeepNestingIsRefusedInsteadOfOverflowingTheStack)
{
    const std::string deepParentheses = std::string(100000, '(') + "1" + std::string(100000, ')');
    const std::string deepSigns = std::string(100000, '-') + "1";
    std::string deepTernary;
    for (int i = 0; i < 100000; ++i)
    {
        deepTernary += "1 ? ";
    }
    for (const std::string* text :
         {&deepParentheses, &deepSigns, static_cast<const std::string*>(&deepTernary)})
    {
        EXPECT_EQ(ErrorOf(*text).rfind("Expression nested too deeply", 0), 0u);
    }
    // Nesting that real layouts use stays well inside the limit.
    EXPECT_EQ(Eval(std::string(50, '(') + "PW" + std::string(50, ')')), 800);
}

TEST(ArithmeticExpression, EvaluatingAgainRestartsFromTheBeginning)
{
    ArithmeticExpression expression("PW / 4");
    EXPECT_EQ(expression.Evaluate(&LayoutConstants(), &Lookup), 200);
    const Constants other{{"PW", 40.0}};
    EXPECT_EQ(expression.Evaluate(&other, &Lookup), 10);
}

TEST(ArithmeticExpression, ConcurrentFeatureQueries)
{
    std::vector<std::thread> threads;
    std::vector<double> sums(4, 0.0);
    for (std::size_t t = 0; t < sums.size(); ++t)
    {
        threads.emplace_back(
            [t, &sums]
            {
                for (int i = 0; i < 500; ++i)
                {
                    const std::string text = "feature(f" + std::to_string(i % 37) + ") + count(a,b)";
                    ArithmeticExpression expression(text);
                    sums[t] += expression.Evaluate(&LayoutConstants(), &Lookup);
                }
            });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    for (const double sum : sums)
    {
        EXPECT_EQ(sum, 1000.0);
    }
}

} // namespace
