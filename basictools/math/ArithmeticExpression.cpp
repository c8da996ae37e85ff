#include "basictools/math/ArithmeticExpression.h"

#include "basictools/CException.h"
#include "basictools/SourceFile.h"
#include "basictools/stlutils/StringUtils.h"

#include <cmath>
#include <cstring>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <unordered_set>

namespace Corvane
{

namespace
{

const char* SourceFile()
{
    return SL_SOURCE_FILE;
}

bool IsDelimiter(char c)
{
    return std::strchr(" !$%&()*+-/:<=>?\\{|", c) != nullptr && c != '\0';
}

bool IsOperatorCharacter(char c)
{
    return std::strchr("()*/\\%+-<>=!&|?:", c) != nullptr && c != '\0';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Names the layouts ask about through feature(); none is enabled in this product, but the
// requests are recorded.
struct FeatureNames
{
    std::shared_mutex lock;
    std::unordered_set<std::string> names;
};

FeatureNames& EnabledFeatureNames()
{
    static FeatureNames names;
    return names;
}

FeatureNames& RequestedFeatureNames()
{
    static FeatureNames names;
    return names;
}

bool IsFeatureEnabled(std::string_view name)
{
    std::string key(name);
    FeatureNames& requested = RequestedFeatureNames();
    bool known = false;
    {
        std::shared_lock<std::shared_mutex> shared(requested.lock);
        known = requested.names.count(key) != 0;
    }
    if (!known)
    {
        std::unique_lock<std::shared_mutex> exclusive(requested.lock);
        requested.names.insert(key);
    }
    FeatureNames& enabled = EnabledFeatureNames();
    std::shared_lock<std::shared_mutex> shared(enabled.lock);
    return enabled.names.count(key) != 0;
}

} // namespace

class ArithmeticExpression::DepthGuard
{
public:
    explicit DepthGuard(ArithmeticExpression& expression) : m_expression(expression)
    {
        if (++m_expression.m_depth > kMaxDepth)
        {
            m_expression.Fail("Expression nested too deeply (more than " + std::to_string(kMaxDepth) +
                                  " levels)",
                              m_expression.m_position, __LINE__);
        }
    }
    ~DepthGuard() { --m_expression.m_depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    ArithmeticExpression& m_expression;
};

ArithmeticExpression::ArithmeticExpression(std::string_view text) : m_text(text) {}

double ArithmeticExpression::Evaluate(const void* context, LookupFunction lookup)
{
    m_position = 0;
    m_depth = 0;
    m_context = context;
    m_lookup = lookup;
    if (const std::optional<double> simple = EvaluateLoneOperand())
        return *simple;
    const double value = ParseExpression();
    SkipSpaces();
    if (!AtEnd())
    {
        Fail("Unknown character or missing operator", m_position, __LINE__);
    }
    return value;
}

std::optional<double> ArithmeticExpression::EvaluateLoneOperand() const
{
    if (m_text.empty())
        return std::nullopt;
    const std::size_t size = m_text.size();
    if (IsDigit(m_text[0]) || m_text[0] == '.')
    {
        // ParseNumber's arithmetic, digit for digit, so that the value has the same bits.
        double value = 0.0;
        std::size_t i = 0;
        for (; i < size && IsDigit(m_text[i]); ++i)
            value = value * 10.0 + (m_text[i] - '0');
        if (i < size && m_text[i] == '.')
        {
            double factor = 0.1;
            for (++i; i < size && IsDigit(m_text[i]); ++i)
            {
                value += (m_text[i] - '0') * factor;
                factor *= 0.1;
            }
        }
        return i == size ? std::optional<double>(value) : std::nullopt;
    }
    // A name runs to the first delimiter; without any it is the whole text ("not" alone is the operator).
    for (const char c : m_text)
    {
        if (IsDelimiter(c))
            return std::nullopt;
    }
    if (m_text == "not")
        return std::nullopt;
    const std::pair<bool, double> found = m_lookup(m_context, m_text.data(), size);
    return found.first ? std::optional<double>(found.second) : std::nullopt;
}

void ArithmeticExpression::SkipSpaces()
{
    while (m_position < m_text.size() && m_text[m_position] == ' ')
    {
        ++m_position;
    }
}

char ArithmeticExpression::Peek()
{
    SkipSpaces();
    return AtEnd() ? '\0' : m_text[m_position];
}

double ArithmeticExpression::ParseExpression()
{
    DepthGuard guard(*this);
    double value = ParseOr();
    while (!AtEnd() && Peek() == '?')
    {
        ++m_position;
        const double first = ParseExpression();
        if (AtEnd() || Peek() != ':')
        {
            Fail("Bad ternary syntax", m_position, __LINE__);
        }
        ++m_position;
        const double second = ParseExpression();
        value = value != 0.0 ? first : second;
    }
    return value;
}

double ArithmeticExpression::ParseOr()
{
    double value = ParseAnd();
    for (;;)
    {
        const char c = Peek();
        if (AtEnd())
        {
            return value;
        }
        if (c == '|')
        {
            MatchOperator("||");
        }
        else if (c == 'o')
        {
            MatchOperator("or");
        }
        else
        {
            return value;
        }
        const double right = ParseAnd();
        value = (value != 0.0 || right != 0.0) ? 1.0 : 0.0;
    }
}

double ArithmeticExpression::ParseAnd()
{
    double value = ParseEquality();
    for (;;)
    {
        const char c = Peek();
        if (AtEnd())
        {
            return value;
        }
        if (c == '&')
        {
            MatchOperator("&&");
        }
        else if (c == 'a')
        {
            MatchOperator("and");
        }
        else
        {
            return value;
        }
        const double right = ParseEquality();
        value = (value != 0.0 && right != 0.0) ? 1.0 : 0.0;
    }
}

double ArithmeticExpression::ParseEquality()
{
    double value = ParseRelational();
    for (;;)
    {
        const char c = Peek();
        if (AtEnd())
        {
            return value;
        }
        bool equal = true;
        if (c == '=')
        {
            MatchOperator("==");
        }
        else if (c == '!')
        {
            MatchOperator("!=");
            equal = false;
        }
        else if (c == 'e')
        {
            MatchOperator("eq");
        }
        else if (c == 'n')
        {
            MatchOperator("ne");
            equal = false;
        }
        else
        {
            return value;
        }
        const double right = ParseRelational();
        value = ((value == right) == equal) ? 1.0 : 0.0;
    }
}

double ArithmeticExpression::ParseRelational()
{
    double value = ParseAdditive();
    for (;;)
    {
        const char c = Peek();
        if (AtEnd())
        {
            return value;
        }
        bool less = false;
        bool orEqual = false;
        if (c == '<' || c == '>')
        {
            less = c == '<';
            ++m_position;
            if (Peek() == '=' && !AtEnd())
            {
                ++m_position;
                orEqual = true;
            }
        }
        else if (c == 'l' || c == 'g')
        {
            const std::size_t place = m_position;
            less = c == 'l';
            ++m_position;
            const char second = Peek();
            if (AtEnd() || (second != 't' && second != 'e'))
            {
                std::string found(1, c);
                if (!AtEnd())
                {
                    found += second;
                }
                Fail("Unknown operator '" + found + "', did you mean " +
                         (less ? "'lt' or 'le'" : "'gt' or 'ge'") + " ?",
                     place, __LINE__);
            }
            ++m_position;
            orEqual = second == 'e';
        }
        else
        {
            return value;
        }
        const double right = ParseAdditive();
        bool result;
        if (less)
        {
            result = orEqual ? value <= right : value < right;
        }
        else
        {
            result = orEqual ? value >= right : value > right;
        }
        value = result ? 1.0 : 0.0;
    }
}

double ArithmeticExpression::ParseAdditive()
{
    double value = ParseMultiplicative();
    for (;;)
    {
        const char c = Peek();
        if (AtEnd() || (c != '+' && c != '-'))
        {
            return value;
        }
        ++m_position;
        const double right = ParseMultiplicative();
        value = c == '+' ? value + right : value - right;
    }
}

double ArithmeticExpression::ParseMultiplicative()
{
    double value = ParseUnary();
    for (;;)
    {
        const char c = Peek();
        if (AtEnd() || std::strchr("*/%\\^mM", c) == nullptr)
        {
            return value;
        }
        ++m_position;
        const double right = ParseUnary();
        switch (c)
        {
        case '*':
            value = value * right;
            break;
        case '/':
            value = value / right;
            break;
        case '%':
            value = std::fmod(value, right);
            break;
        case '\\':
            value = std::floor(value / right);
            break;
        case '^':
            value = std::pow(value, right);
            break;
        case 'm':
            value = right < value ? right : value;
            break;
        default: // 'M'
            value = right > value ? right : value;
            break;
        }
    }
}

double ArithmeticExpression::ParseUnary()
{
    DepthGuard guard(*this);
    while (Peek() == '+' && !AtEnd())
    {
        ++m_position;
    }
    if (AtEnd())
    {
        Fail("Unexpected end", m_position, __LINE__);
    }
    const char c = m_text[m_position];
    if (c == '!')
    {
        ++m_position;
        return ParseUnary() == 0.0 ? 1.0 : 0.0;
    }
    if (m_text.compare(m_position, 3, "not") == 0 &&
        (m_position + 3 == m_text.size() || IsDelimiter(m_text[m_position + 3])))
    {
        m_position += 3;
        return ParseUnary() == 0.0 ? 1.0 : 0.0;
    }
    if (c == '(')
    {
        ++m_position;
        const double value = ParseExpression();
        if (AtEnd() || Peek() != ')')
        {
            Fail("Mismatched parentheses", m_position, __LINE__);
        }
        ++m_position;
        SkipSpaces();
        return value;
    }
    if (c == '-')
    {
        ++m_position;
        return -ParseUnary();
    }
    if (IsDigit(c) || c == '.')
    {
        return ParseNumber();
    }
    return ParseNameOrCall();
}

double ArithmeticExpression::ParseNumber()
{
    double value = 0.0;
    while (IsDigit(Peek()))
    {
        value = value * 10.0 + (m_text[m_position] - '0');
        ++m_position;
    }
    if (Peek() == '.' && !AtEnd())
    {
        ++m_position;
        double factor = 0.1;
        while (IsDigit(Peek()))
        {
            value += (m_text[m_position] - '0') * factor;
            factor *= 0.1;
            ++m_position;
        }
    }
    return value;
}

double ArithmeticExpression::ParseNameOrCall()
{
    SkipSpaces();
    const std::size_t start = m_position;
    const std::string_view rest = m_text.substr(start);
    for (const std::string_view function : {std::string_view("count"), std::string_view("feature")})
    {
        if (rest.size() > function.size() && rest.compare(0, function.size(), function) == 0 &&
            rest[function.size()] == '(')
        {
            return ParseCall(function);
        }
    }
    if (rest[0] == '$')
    {
        return ParseBracedName();
    }

    std::size_t end = start;
    while (end < m_text.size())
    {
        const char c = m_text[end];
        if (c == '{' || (c == '$' && end > start))
        {
            const std::size_t close = m_text.find('}', end + 1);
            end = close == std::string_view::npos ? end + 1 : close + 1;
            continue;
        }
        if (IsDelimiter(c))
        {
            break;
        }
        ++end;
    }
    if (end == start)
    {
        Fail("Missing operand", start, __LINE__);
    }
    const std::pair<bool, double> found = m_lookup(m_context, m_text.data() + start, end - start);
    if (!found.first)
    {
        Fail("Unknown constant: " + std::string(m_text.substr(start, end - start)), start, __LINE__);
    }
    m_position = static_cast<unsigned>(end);
    return found.second;
}

double ArithmeticExpression::ParseCall(std::string_view name)
{
    const std::size_t start = m_position;
    const std::size_t open = start + name.size();
    const std::size_t close = m_text.find(')', open + 1);
    if (close == std::string_view::npos)
    {
        Fail("Mismatched parentheses for " + std::string(name) + "().", start, __LINE__);
    }
    const std::string_view argument = m_text.substr(open + 1, close - open - 1);
    m_position = static_cast<unsigned>(close + 1);
    if (name == "count")
    {
        if (argument.empty())
        {
            return 0.0;
        }
        std::size_t commas = 0;
        for (const char c : argument)
        {
            commas += c == ',' ? 1 : 0;
        }
        return static_cast<double>(commas + 1);
    }
    return IsFeatureEnabled(argument) ? 1.0 : 0.0;
}

double ArithmeticExpression::ParseBracedName()
{
    const std::size_t dollar = m_position;
    if (dollar + 1 >= m_text.size() || m_text[dollar + 1] != '{')
    {
        FailFromDollar("Missing start delimiter '{' after $", dollar, __LINE__);
    }
    const std::size_t close = m_text.find('}', dollar + 2);
    if (close == std::string_view::npos)
    {
        FailFromDollar("Missing end delimiter '}'", dollar, __LINE__);
    }
    const std::size_t start = dollar + 2;
    const std::pair<bool, double> found = m_lookup(m_context, m_text.data() + start, close - start);
    if (!found.first)
    {
        Fail("Unknown constant: " + std::string(m_text.substr(start, close - start)), start, __LINE__);
    }
    m_position = static_cast<unsigned>(close + 1);
    return found.second;
}

void ArithmeticExpression::MatchOperator(const char* expected)
{
    const std::size_t place = m_position;
    for (const char* c = expected; *c != '\0'; ++c)
    {
        if (Peek() != *c || AtEnd())
        {
            Fail("Unknown binary operator '" + std::string(OperatorTextAt(place)) + "', did you mean '" +
                     expected + "' ?",
                 place, __LINE__);
        }
        ++m_position;
    }
}

std::string_view ArithmeticExpression::OperatorTextAt(std::size_t position) const
{
    std::size_t end = position;
    if (end < m_text.size() && IsOperatorCharacter(m_text[end]))
    {
        while (end < m_text.size() && IsOperatorCharacter(m_text[end]))
        {
            ++end;
        }
    }
    else
    {
        while (end < m_text.size() && !IsDelimiter(m_text[end]))
        {
            ++end;
        }
    }
    return m_text.substr(position, end - position);
}

void ArithmeticExpression::Fail(std::string_view message, std::size_t position, int line) const
{
    std::string text(message);
    text += " in expression:\n";
    text += m_text;
    text += '\n';
    text.append(position, ' ');
    text += "^\n";
    throw CException(text, SourceFile(), line);
}

void ArithmeticExpression::FailFromDollar(std::string_view message, std::size_t dollar, int line) const
{
    std::string text(message);
    text += " in expression:\n";
    text += m_text.substr(dollar);
    text += "\n ^\n";
    throw CException(text, SourceFile(), line);
}

} // namespace Corvane
