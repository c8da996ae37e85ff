#include "basictools/stlutils/ConstantExpansion.h"

#include "basictools/CException.h"
#include "basictools/SourceFile.h"
#include "basictools/stlutils/StringUtils.h"

namespace Corvane::stlutils
{
namespace
{

constexpr auto npos = std::string::npos;

// End of the reference whose "{" is at `open`: the first "}" behind it, or the "{" of a nested
// "${" met before that "}"; npos when the text ends first.
std::size_t FindReferenceEnd(const std::string& text, std::size_t open)
{
    for (std::size_t i = open + 1; i < text.size(); ++i)
    {
        if (text[i] == '}')
            return i;
        if (text[i] == '$' && i + 1 < text.size() && text[i + 1] == '{')
            return i + 1;
    }
    return npos;
}

[[noreturn]] void ThrowMismatch(std::string_view input)
{
    throw CException("Brackets mismatch in string: " + std::string(input), SL_SOURCE_FILE, __LINE__);
}

[[noreturn]] void ThrowNotFound(std::string_view input, std::string_view name)
{
    throw CException("In string \"" + std::string(input) + "\", constant not found: " + std::string(name),
                     SL_SOURCE_FILE, __LINE__);
}

std::string ExpandInPlace(std::string_view text, std::size_t dollar, const ConstantTable& constants);

} // namespace

std::size_t expand_variable(std::string& result, std::size_t open, std::size_t end, std::string_view input,
                            const ConstantTable& constants)
{
    if (end == npos)
        ThrowMismatch(input);
    while (result[end] == '{')
    {
        const std::size_t nestedEnd = FindReferenceEnd(result, end);
        std::size_t next = expand_variable(result, end, nestedEnd, input, constants);
        end = npos;
        for (; next < result.size(); ++next)
        {
            if (result[next] == '}')
            {
                end = next;
                break;
            }
            if (result[next] == '$' && next + 1 < result.size() && result[next + 1] == '{')
            {
                end = next + 1;
                break;
            }
        }
        if (end == npos)
            ThrowMismatch(input);
    }
    const std::string_view name(result.data() + open + 1, end - open - 1);
    const auto found = constants.find(name);
    if (found == constants.end())
        ThrowNotFound(input, name);
    const std::string value = found->second;
    result.replace(open - 1, end - open + 2, value);
    return open - 1 + value.size();
}

std::string expand_variables(const char* text, std::size_t length, const ConstantTable& constants)
{
    return expand_variables(std::string_view(text, length), constants);
}

std::string expand_variables(std::string_view text, const ConstantTable& constants)
{
    std::size_t dollar = text.find("${");
    if (dollar == npos)
        return std::string(text);
    // Most texts hold only plain references, each a name up to the next "}": their values are
    // appended in one pass. A nested or unclosed reference hands the whole text to the general
    // expansion below, which resolves it in place (and gives its messages).
    std::string result;
    result.reserve(text.size());
    std::size_t from = 0;
    while (dollar != npos)
    {
        const std::size_t open = dollar + 1;
        std::size_t end = open + 1;
        while (end < text.size() && text[end] != '}' &&
               !(text[end] == '$' && end + 1 < text.size() && text[end + 1] == '{'))
            ++end;
        if (end >= text.size() || text[end] != '}')
            return ExpandInPlace(text, text.find("${"), constants);
        const std::string_view name = text.substr(open + 1, end - open - 1);
        const auto found = constants.find(name);
        if (found == constants.end())
            ThrowNotFound(text, name);
        result.append(text.data() + from, dollar - from);
        result += found->second;
        from = end + 1;
        dollar = text.find("${", from);
    }
    result.append(text.data() + from, text.size() - from);
    return result;
}

namespace
{

std::string ExpandInPlace(std::string_view text, std::size_t dollar, const ConstantTable& constants)
{
    std::string result(text);
    while (dollar != npos)
    {
        const std::size_t open = dollar + 1;
        const std::size_t after =
            expand_variable(result, open, FindReferenceEnd(result, open), text, constants);
        dollar = result.find("${", after);
    }
    return result;
}

} // namespace

std::string replace_keys(const char* text, std::size_t length, const ConstantTable& constants)
{
    return replace_keys(std::string_view(text, length), constants);
}

std::string replace_keys(std::string_view text, const ConstantTable& constants)
{
    if (const auto whole = constants.find(text); whole != constants.end())
        return whole->second;
    std::string result(text);
    bool replaced = false;
    for (const auto& [name, value] : constants)
    {
        if (!name.empty() && replace_all_v2(result, name, value))
            replaced = true;
    }
    if (replaced)
    {
        if (const auto whole = constants.find(result); whole != constants.end())
            return whole->second;
    }
    return result;
}

} // namespace Corvane::stlutils
