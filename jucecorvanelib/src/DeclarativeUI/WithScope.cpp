#include "jucecorvanelib/src/DeclarativeUI/WithScope.h"

#include "basictools/CException.h"
#include "basictools/SourceFile.h"
#include "jucecorvanelib/src/DeclarativeUI/BasicShared.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"

#include <cmath>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

std::string Numbered(const char* base, int k)
{
    return k == 1 ? std::string(base) : base + std::to_string(k);
}

std::string Value(const xml_tools::Attribute* attribute)
{
    return {attribute->value(), attribute->value_size()};
}

} // namespace

WithScope ReadWithNode(const xml_tools::Node* with, BasicShared& shared)
{
    WithScope scope;
    for (int k = 1;; ++k)
    {
        const std::string srcName = Numbered("src", k);
        const xml_tools::Attribute* src = with->first_attribute(srcName.c_str(), srcName.size());
        if (src == nullptr)
            break;
        const std::string stringName = Numbered("string", k);
        const std::string doubleName = Numbered("double", k);
        const std::string colorName = Numbered("color", k);
        const xml_tools::Attribute* text = with->first_attribute(stringName.c_str(), stringName.size());
        const xml_tools::Attribute* number = with->first_attribute(doubleName.c_str(), doubleName.size());
        const xml_tools::Attribute* colour = with->first_attribute(colorName.c_str(), colorName.size());
        const auto both = [&](const std::string& first, const std::string& second)
        {
            throw CException("<with>: " + srcName + " can't have both " + first + " and " + second + ".",
                             SL_SOURCE_FILE, __LINE__);
        };
        if (text == nullptr && number == nullptr && colour == nullptr)
        {
            throw CException("<with>: " + srcName + " needs " + stringName + " or " + doubleName + " or " +
                                 colorName + ".",
                             SL_SOURCE_FILE, __LINE__);
        }
        if (text != nullptr && number != nullptr)
            both(stringName, doubleName);
        if (text != nullptr && colour != nullptr)
            both(stringName, colorName);
        if (number != nullptr && colour != nullptr)
            both(doubleName, colorName);
        const std::string name = Value(src);
        if (text != nullptr)
            scope.strings.emplace_back(name, shared.ResolveText(Value(text)));
        else if (number != nullptr)
            scope.numbers.emplace_back(name, XMLUtils::EvaluateWithConstants(shared, Value(number)));
        else
            scope.colours.emplace_back(name, shared.GetColour(Value(colour)));
    }
    return scope;
}

void WithScope::Enter(BasicShared& shared) const
{
    for (const auto& [name, value] : strings)
        XMLUtils::AddStringConstant(shared, name, value, false);
    for (const auto& [name, value] : numbers)
    {
        XMLUtils::AddDoubleConstant(shared, name, false, value);
        XMLUtils::AddStringConstant(shared, name, std::to_string(static_cast<long long>(std::trunc(value))),
                                    false);
    }
    for (const auto& [name, value] : colours)
        XMLUtils::AddColourConstant(shared, name, value, false);
}

void WithScope::Leave(BasicShared& shared) const
{
    for (const auto& entry : strings)
        shared.stringConstants.erase(entry.first);
    for (const auto& entry : numbers)
    {
        shared.numericConstants.erase(entry.first);
        shared.stringConstants.erase(entry.first);
    }
    for (const auto& entry : colours)
        shared.colourConstants.erase(entry.first);
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
