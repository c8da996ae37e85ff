#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

namespace Corvane
{

// Evaluates the one-line arithmetic and logical expressions written in numeric layout
// attributes ("PW/2", "PW > 500 ? 3 : 2"). It knows no names: every name goes to the
// caller's lookup. It works on a view of the caller's text and allocates nothing on success.
class ArithmeticExpression
{
public:
    // Gets the context passed to Evaluate, the name's first character and its length.
    using LookupFunction = std::pair<bool, double> (*)(const void* context, const char* name,
                                                       std::size_t length);

    // Deepest nesting of parentheses, signs and ternaries accepted, so that a hostile
    // attribute cannot exhaust the stack.
    static constexpr unsigned kMaxDepth = 256;

    explicit ArithmeticExpression(std::string_view text);

    // Throws CException with the expression and a caret under the failing place.
    double Evaluate(const void* context, LookupFunction lookup);

private:
    class DepthGuard;

    // A lone number or name, the most common attribute texts, evaluated without the grammar; none
    // for anything else and for an unknown name, which the grammar then reports.
    std::optional<double> EvaluateLoneOperand() const;
    double ParseExpression();
    double ParseOr();
    double ParseAnd();
    double ParseEquality();
    double ParseRelational();
    double ParseAdditive();
    double ParseMultiplicative();
    double ParseUnary();
    double ParseNumber();
    double ParseNameOrCall();
    double ParseCall(std::string_view name);
    double ParseBracedName();

    char Peek();
    void SkipSpaces();
    bool AtEnd() const { return m_position >= m_text.size(); }
    void MatchOperator(const char* expected);
    std::string_view OperatorTextAt(std::size_t position) const;

    [[noreturn]] void Fail(std::string_view message, std::size_t position, int line) const;
    [[noreturn]] void FailFromDollar(std::string_view message, std::size_t dollar, int line) const;

    std::string_view m_text;
    unsigned m_position = 0;
    unsigned m_depth = 0;
    const void* m_context = nullptr;
    LookupFunction m_lookup = nullptr;
};

} // namespace Corvane
