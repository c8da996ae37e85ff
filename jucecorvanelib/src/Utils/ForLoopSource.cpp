#include "jucecorvanelib/src/Utils/ForLoopSource.h"

#include "basictools/CException.h"
#include "basictools/SourceFile.h"
#include "basictools/stlutils/StringUtils.h"
#include "jucecorvanelib/src/DeclarativeUI/BasicShared.h"
#include "jucecorvanelib/src/DeclarativeUI/ConstantResolution.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

std::string Numbered(const char* base, int k)
{
    return k == 1 ? std::string(base) : base + std::to_string(k);
}

const xml_tools::Attribute* Find(const xml_tools::Node* node, const std::string& name)
{
    return node->first_attribute(name.c_str(), name.size());
}

std::string Text(const xml_tools::Attribute* attribute)
{
    return {attribute->value(), attribute->value_size()};
}

bool IsLetter(const std::string& text)
{
    return text.size() == 1 && std::isalpha(static_cast<unsigned char>(text[0])) != 0;
}

std::int32_t EvaluateBound(const std::string& text, BasicShared& shared)
{
    const double value = std::trunc(XMLUtils::Evaluate(text, &shared.numericConstants));
    if (!(value >= std::numeric_limits<std::int32_t>::lowest() &&
          value <= std::numeric_limits<std::int32_t>::max()))
        throw CException("<for>: bound " + text + " is out of range", SL_SOURCE_FILE, __LINE__);
    return static_cast<std::int32_t>(value);
}

double ReadDecimal(const std::string& text)
{
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc())
        throw std::invalid_argument("ForLoopSource: not a number: " + text);
    return value;
}

} // namespace

std::vector<ForLoopSource> ParseForSources(const xml_tools::Node* forElement, BasicShared& shared)
{
    std::vector<ForLoopSource> sources;
    long long lastCount = 0;
    for (int k = 1;; ++k)
    {
        const std::string srcName = Numbered("src", k);
        const xml_tools::Attribute* src = Find(forElement, srcName);
        if (src == nullptr)
            break;
        const std::string fromName = Numbered("from", k);
        const std::string toName = Numbered("to", k);
        const std::string incName = Numbered("inc", k);
        const std::string inName = Numbered("in", k);
        const xml_tools::Attribute* from = Find(forElement, fromName);
        const xml_tools::Attribute* to = Find(forElement, toName);
        const xml_tools::Attribute* in = Find(forElement, inName);

        ForLoopSource source;
        source.name = Text(src);
        long long count = 0;
        if (in != nullptr)
        {
            if (from != nullptr || to != nullptr)
            {
                throw CException("<for>: " + srcName + " can't have both '" + inName + "' and '" + fromName +
                                     "'/'" + toName + "' for the same src.",
                                 SL_SOURCE_FILE, __LINE__);
            }
            const std::string list = shared.ResolveText(ResolveConstantsAndTranslate(shared, Text(in)));
            stlutils::split(list, source.items, ",");
            if (!source.items.empty())
            {
                source.from = source.items.front();
                source.to = source.items.back();
            }
            for (const auto& item : source.items)
            {
                for (const char c : item)
                {
                    if (std::isdigit(static_cast<unsigned char>(c)) == 0 && c != '-' && c != '.')
                        source.numeric = false;
                }
            }
            count = static_cast<long long>(source.items.size());
        }
        else
        {
            if (from == nullptr || to == nullptr)
            {
                throw CException("<for>: " + srcName + " needs '" + fromName + "' and '" + toName +
                                     "', or '" + inName + "'.",
                                 SL_SOURCE_FILE, __LINE__);
            }
            if (const xml_tools::Attribute* inclusive = forElement->first_attribute("inclusive"))
            {
                source.inclusive =
                    XMLUtils::StringToBoolWithMacro({inclusive->value(), inclusive->value_size()},
                                                    "inclusive", "inclusive", shared.numericConstants);
            }
            source.step = XMLUtils::GetEvaluatedAttribute<int>(incName, forElement, nullptr, 1,
                                                               shared.numericConstants, 2147483647);
            const std::string fromText = Text(from);
            const std::string toText = Text(to);
            long long distance = 0;
            if (IsLetter(fromText) && IsLetter(toText))
            {
                const char first = fromText[0];
                const bool upper = std::isupper(static_cast<unsigned char>(first)) != 0;
                const char last =
                    static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(toText[0]))
                                            : std::tolower(static_cast<unsigned char>(toText[0])));
                source.from = std::string(1, first);
                source.to = std::string(1, last);
                source.descending = static_cast<unsigned char>(last) < static_cast<unsigned char>(first);
                source.numeric = false;
                distance = std::abs(static_cast<long long>(static_cast<unsigned char>(last)) -
                                    static_cast<long long>(static_cast<unsigned char>(first)));
            }
            else
            {
                const std::int32_t a = EvaluateBound(fromText, shared);
                const std::int32_t b = EvaluateBound(toText, shared);
                source.from = std::to_string(a);
                source.to = std::to_string(b);
                source.descending = a > b;
                distance = std::abs(static_cast<long long>(a) - static_cast<long long>(b));
            }
            // A range stops only when its value meets the end exactly: refuse steps that never do.
            if (source.step <= 0)
            {
                throw CException("<for>: " + srcName + " needs a positive '" + incName + "', not " +
                                     std::to_string(source.step) + ".",
                                 SL_SOURCE_FILE, __LINE__);
            }
            if (distance % source.step != 0)
            {
                throw CException("<for>: " + srcName + " never reaches " + source.to + " from " +
                                     source.from + " in steps of " + std::to_string(source.step) + ".",
                                 SL_SOURCE_FILE, __LINE__);
            }
            count = distance / source.step + 1;
        }
        if (lastCount >= 1 && count != lastCount)
        {
            throw CException("<for>: All src must have the same number of values (" + std::to_string(count) +
                                 " values for " + source.name + " conflicts with " +
                                 std::to_string(lastCount) + " for previous srcs.",
                             SL_SOURCE_FILE, __LINE__);
        }
        lastCount = count;
        sources.push_back(std::move(source));
    }
    if (sources.empty())
        throw CException("<for>: requires at least one src.", SL_SOURCE_FILE, __LINE__);
    if (const xml_tools::Attribute* index = forElement->first_attribute("index"))
    {
        ForLoopSource counter;
        counter.name = ResolveConstantsAndTranslate(shared, Text(index));
        counter.from = "1";
        counter.to = std::to_string(lastCount);
        sources.push_back(std::move(counter));
    }
    return sources;
}

bool ForLoopSource::Next(BasicShared& shared, bool registerAsDouble)
{
    if (items.empty() ? current == to : index == items.size())
        return Finish(shared, registerAsDouble);
    if (current.empty())
    {
        current = from;
        XMLUtils::AddStringConstant(shared, name, current, false);
        if (numeric && registerAsDouble)
            XMLUtils::AddDoubleConstant(shared, name, false, ReadDecimal(current));
    }
    else if (!items.empty())
    {
        if (++index == items.size())
            return Finish(shared, registerAsDouble);
        current = items[index];
        shared.stringConstants.insert_or_assign(name, current);
        if (numeric && registerAsDouble)
            shared.numericConstants.insert_or_assign(name, std::stoi(current));
    }
    else if (!numeric)
    {
        const int delta = descending ? -step : step;
        current[0] = static_cast<char>(static_cast<unsigned char>(current[0]) + delta);
        shared.stringConstants.insert_or_assign(name, current);
    }
    else
    {
        const long long value = std::stoll(current) + (descending ? -step : step);
        current = std::to_string(value);
        shared.stringConstants.insert_or_assign(name, current);
        if (registerAsDouble)
            shared.numericConstants.insert_or_assign(name, static_cast<double>(value));
    }
    if (!inclusive && current == to)
        return Finish(shared, registerAsDouble);
    return true;
}

void ForLoopSource::Discard(BasicShared& shared, bool registerAsDouble)
{
    if (!current.empty())
        Finish(shared, registerAsDouble);
    current.clear();
}

bool ForLoopSource::Finish(BasicShared& shared, bool registerAsDouble)
{
    shared.stringConstants.erase(name);
    if (numeric && registerAsDouble)
        shared.numericConstants.erase(name);
    return false;
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
