#include "jucecorvanelib/src/DeclarativeUI/BasicShared.h"

#include "basictools/CException.h"
#include "basictools/SourceFile.h"
#include "basictools/stlutils/StringUtils.h"
#include "jucecorvanelib/src/DeclarativeUI/ConstantResolution.h"

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

BasicShared::BasicShared() = default;
BasicShared::~BasicShared() = default;

void BasicShared::SetSyntaxVersion(std::int32_t version)
{
    syntaxVersion = version;
    isSyntaxV2 = version >= 2;
}

std::string BasicShared::ResolveText(std::string_view text)
{
    std::string resolved = ResolveConstantsAndTranslate(*this, text);
    constexpr std::string_view prefix = "item_list(";
    if (resolved.size() < 11 || resolved.compare(0, prefix.size(), prefix) != 0 || resolved.back() != ')')
        return resolved;
    const std::string parameter = resolved.substr(prefix.size(), resolved.size() - prefix.size() - 1);
    const std::optional<std::vector<std::string>> items = GetParameterItems(parameter);
    if (!items)
        return resolved;
    if (items->empty())
    {
        throw CException("item_list(param) needs a discrete parameter. " + parameter + " is not discrete.",
                         SL_SOURCE_FILE, __LINE__);
    }
    return stlutils::join(*items, ",");
}

std::uint32_t BasicShared::GetColour(std::string_view text)
{
    throw CException("Colour " + std::string(text) + " can't be read: colour texts need the look and feel",
                     SL_SOURCE_FILE, __LINE__);
}

Signals* BasicShared::FindSignals(const std::string& name)
{
    throw CException("'" + name + "' not found in components and actions.", SL_SOURCE_FILE, __LINE__);
}

Slots* BasicShared::FindSlots(const std::string& name)
{
    throw CException("'" + name + "' not found in components and actions.", SL_SOURCE_FILE, __LINE__);
}

std::optional<std::vector<std::string>> BasicShared::GetParameterItems(const std::string&)
{
    return std::nullopt;
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
