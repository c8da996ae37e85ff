#include "jucecorvanelib/src/DeclarativeUI/ActionFactory.h"

#include "basictools/CException.h"
#include "basictools/SourceFile.h"
#include "jucecorvanelib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvanelib/src/actions/AccessibilityActions.h"
#include "jucecorvanelib/src/actions/FlasherActions.h"

#include <absl/strings/string_view.h>

#include <algorithm>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

void ActionFactory::Register(std::string tag, ActionCreator create)
{
    if (tag.empty() || !create)
        throw CException("An action tag needs a text and a creator", SL_SOURCE_FILE, __LINE__);
    const std::string copy = tag;
    if (!entries.try_emplace(std::move(tag), std::move(create)).second)
        throw CException("Action tag registered twice: " + copy, SL_SOURCE_FILE, __LINE__);
}

void ActionFactory::RegisterAliases(std::initializer_list<std::string_view> tags, const ActionCreator& create)
{
    for (std::string_view tag : tags)
        Register(std::string(tag), create);
}

void ActionFactory::Replace(const std::string& tag, ActionCreator create)
{
    if (tag.empty() || !create)
        throw CException("An action tag needs a text and a creator", SL_SOURCE_FILE, __LINE__);
    entries.insert_or_assign(tag, std::move(create));
}

const ActionCreator* ActionFactory::Find(std::string_view tag) const
{
    const auto found = entries.find(absl::string_view(tag.data(), tag.size()));
    return found == entries.end() ? nullptr : &found->second;
}

std::vector<std::string> ActionFactory::Tags() const
{
    std::vector<std::string> tags;
    tags.reserve(entries.size());
    for (const auto& [tag, creator] : entries)
        tags.push_back(tag);
    std::sort(tags.begin(), tags.end());
    return tags;
}

void RegisterLibraryActions(ActionFactory& factory)
{
    RegisterAccessibilityActions(factory);
    RegisterFlasherActions(factory);
    // The action families (dispatchers, layouts and animations, tabbed groups, converters, preset
    // and parameter helpers) register here when their classes exist.
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
