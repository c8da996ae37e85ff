#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"

#include "basictools/CException.h"
#include "basictools/SourceFile.h"
#include "basictools/stlutils/StringUtils.h"
#include "jucecorvanelib/src/DeclarativeUI/BasicShared.h"
#include "jucecorvanelib/src/DeclarativeUI/CTiming.h"
#include "jucecorvanelib/src/DeclarativeUI/ConstantResolution.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/TemplateInstanceValues.h"
#include "jucecorvanelib/src/DeclarativeUI/WithScope.h"
#include "jucecorvanelib/src/Utils/AliasEntry.h"
#include "jucecorvanelib/src/Utils/ForLoopSource.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "logging/Log.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

constexpr const char* kArraysRefused =
    "<array> and <replace> nodes are not supported in this context. Use <for> "
    "instead.";

std::string_view Name(const xml_tools::Node& node)
{
    return {node.name(), node.name_size()};
}

// Whether the tag is the word; most tags differ from a word in length or first letter, which are
// tested before the characters are compared.
bool Is(std::string_view tag, std::string_view word)
{
    return tag.size() == word.size() && !tag.empty() && tag[0] == word[0] && tag == word;
}

std::string AttributeText(const xml_tools::Node* node, const char* name)
{
    const xml_tools::Attribute* attribute = node == nullptr ? nullptr : node->first_attribute(name);
    return attribute == nullptr ? std::string() : std::string(attribute->value(), attribute->value_size());
}

std::unique_ptr<CTiming> StartLoopTimer(const xml_tools::Node* element, std::uint32_t flags)
{
    if ((flags & TimeLoops) == 0 || element->first_attribute("title") == nullptr)
        return nullptr;
    return std::make_unique<CTiming>("Build Array " + AttributeText(element, "title") +
                                         " - parent : " + AttributeText(element->parent(), "title"),
                                     1);
}

bool Condition(const xml_tools::Node* element, BasicShared& shared)
{
    const xml_tools::Attribute* constant = element->first_attribute("constant");
    xml_tools::require_attribute(constant, SL_SOURCE_FILE, __LINE__, "constant", "if");
    const xml_tools::Attribute* sign = element->first_attribute("positive_or_negative");
    const bool positive = sign != nullptr && xml_tools::get_bool_attribute(sign, "if");
    const double value =
        std::trunc(XMLUtils::EvaluateWithConstants(shared, {constant->value(), constant->value_size()}));
    const auto integer = XMLUtils::Detail::Convert<std::int32_t>(value);
    return positive ? integer > 0 : integer == 1;
}

bool MessagesLogged()
{
    const CLogCategoryFilter* filter = CSingleton<CLog>::getInstance()->GetFilter();
    return filter != nullptr && filter->shouldLog("gui", ELogLevel::Notice);
}

void LogMessage(const xml_tools::Node* element, BasicShared& shared)
{
    const std::string text = ResolveConstantsAndTranslate(shared, AttributeText(element, "text"));
    std::string line = "[XML][DEBUG] Message node " + AttributeText(element, "title") + ": " + text;
    if (element->first_attribute("eval") != nullptr)
    {
        const double value = std::trunc(XMLUtils::Evaluate(text, &shared.numericConstants));
        line += ". Evaluated to: " + std::to_string(static_cast<long long>(value));
    }
    WriteLog("gui", ELogLevel::Notice, line);
}

// Keeps the name on the stack of templates being expanded for the time of one use.
class TemplateUse
{
public:
    TemplateUse(BasicShared& state, const std::string& name) : shared(state)
    {
        const auto& inUse = shared.templatesInUse;
        if (std::find(inUse.begin(), inUse.end(), name) != inUse.end())
        {
            throw CException("template: '" + name + "' uses itself (" + stlutils::join(inUse, " -> ") +
                                 " -> " + name + ")",
                             SL_SOURCE_FILE, __LINE__);
        }
        shared.templatesInUse.push_back(name);
    }
    ~TemplateUse() { shared.templatesInUse.pop_back(); }
    TemplateUse(const TemplateUse&) = delete;
    TemplateUse& operator=(const TemplateUse&) = delete;

private:
    BasicShared& shared;
};

void ExpandTemplateUse(xml_tools::Node* element, std::string_view tag, BasicShared& shared,
                       const char* tagFilter, std::size_t tagFilterLength, const NodeConsumer& consumer,
                       std::uint32_t flags)
{
    const std::string name(tag.substr(9));
    const auto found = shared.templates.find(name);
    if (found == shared.templates.end())
    {
        throw CException("template: invalid id: '" + name + "' not found in the component template map",
                         SL_SOURCE_FILE, __LINE__);
    }
    const ComponentTemplate& used = found->second.componentTemplate;
    TemplateUse use(shared, name);
    TemplateInstanceValues values(element, shared);
    BindTemplateAttributes(values, shared, used.definitions);
    const bool saved = shared.expandingTemplate;
    shared.expandingTemplate = true;
    ExpandControlNodes(used.node, shared, tagFilter, tagFilterLength, consumer, flags);
    shared.expandingTemplate = saved;
    UnbindTemplateAttributes(values, shared, used.definitions);
}

void ExpandLoop(xml_tools::Node* element, BasicShared& shared, const char* tagFilter,
                std::size_t tagFilterLength, const NodeConsumer& consumer, std::uint32_t flags)
{
    const auto timer = StartLoopTimer(element, flags);
    const bool asDouble = (flags & RegisterLoopMacros) != 0;
    std::vector<ForLoopSource> sources = ParseForSources(element, shared);
    for (;;)
    {
        bool all = true;
        for (auto& source : sources)
        {
            if (!source.Next(shared, asDouble))
                all = false;
        }
        if (!all)
            break;
        ExpandControlNodes(element, shared, tagFilter, tagFilterLength, consumer, flags);
    }
    for (auto& source : sources)
        source.Discard(shared, asDouble);
}

} // namespace

void ExpandControlNodes(const xml_tools::Node* parent, BasicShared& shared, const char* tagFilter,
                        std::size_t tagFilterLength, const NodeConsumer& consumer, std::uint32_t flags)
{
    const std::string_view filter(tagFilter == nullptr ? "" : tagFilter,
                                  tagFilter == nullptr ? 0 : tagFilterLength);
    bool arrayChild = false;
    bool forChild = false;
    for (const xml_tools::Node* child = parent->first_node(); child != nullptr; child = child->next_sibling())
    {
        if (child->type() != rapidxml::node_element)
            continue;
        const std::string_view tag = Name(*child);
        arrayChild = arrayChild || Is(tag, "replace") || Is(tag, "group");
        forChild = forChild || Is(tag, "for");
    }
    if (arrayChild)
    {
        if ((flags & ForbidArrays) != 0)
            throw CException(kArraysRefused, SL_SOURCE_FILE, __LINE__);
        if (forChild)
            throw CException("Can't mix <for> and <replace> inside the same node", SL_SOURCE_FILE, __LINE__);
        ExpandArray(parent, shared, filter, consumer, (flags & RegisterLoopMacros) != 0);
        return;
    }

    bool chainOpen = false;
    bool branchPending = false;
    for (xml_tools::Node* child = parent->first_node(); child != nullptr; child = child->next_sibling())
    {
        if (child->type() != rapidxml::node_element)
            continue;
        const std::string_view tag = Name(*child);
        bool keepChain = false;
        if (Is(tag, "for"))
            ExpandLoop(child, shared, tagFilter, tagFilterLength, consumer, flags);
        else if (tag.size() >= 10 && tag.substr(0, 9) == "template:")
            ExpandTemplateUse(child, tag, shared, tagFilter, tagFilterLength, consumer, flags);
        else if (Is(tag, "if") || (Is(tag, "elseif") && chainOpen && branchPending))
        {
            const bool holds = Condition(child, shared);
            branchPending = !holds;
            keepChain = true;
            if (holds)
                ExpandControlNodes(child, shared, tagFilter, tagFilterLength, consumer, flags);
        }
        else if (Is(tag, "elseif"))
        {
            if (!chainOpen)
                throw CException("<elseif> node is only accepted after a <if> or <elseif>.", SL_SOURCE_FILE,
                                 __LINE__);
            keepChain = true;
            branchPending = false;
        }
        else if (Is(tag, "else"))
        {
            if (!chainOpen)
                throw CException("<else> node is only accepted after a <if> or <elseif>.", SL_SOURCE_FILE,
                                 __LINE__);
            if (branchPending)
                ExpandControlNodes(child, shared, tagFilter, tagFilterLength, consumer, flags);
        }
        else if (Is(tag, "with"))
        {
            const WithScope scope = ReadWithNode(child, shared);
            scope.Enter(shared);
            ExpandControlNodes(child, shared, tagFilter, tagFilterLength, consumer, flags);
            scope.Leave(shared);
        }
        else if (Is(tag, "array"))
        {
            if ((flags & ForbidArrays) != 0)
                throw CException(kArraysRefused, SL_SOURCE_FILE, __LINE__);
            const auto timer = StartLoopTimer(child, flags);
            ExpandArray(child, shared, filter, consumer, (flags & RegisterLoopMacros) != 0);
        }
        else if (Is(tag, "message") && MessagesLogged())
            LogMessage(child, shared);
        else if (Is(tag, "attribute"))
            keepChain = chainOpen;
        else if (filter.empty() || Is(tag, filter))
            consumer(child);
        chainOpen = keepChain;
    }
}

void ExpandControlNodesWithCallback(const xml_tools::Node* parent, BasicShared& shared, NodeConsumer consumer,
                                    std::uint32_t flags)
{
    ExpandControlNodes(parent, shared, nullptr, 0, consumer, flags);
}

[[noreturn]] void ThrowStyleNotExisting(std::string_view name)
{
    throw CException("Style " + std::string(name) + " not existing", SL_SOURCE_FILE, __LINE__);
}

xml_tools::Node* GetPredefinedStyle(BasicShared& shared, const xml_tools::Attribute* attribute)
{
    if (attribute == nullptr)
        return nullptr;
    const std::string name = ResolveConstantsAndTranslate(shared, attribute->value(), attribute->value_size(),
                                                          shared.stringConstants);
    const auto found = shared.predefinedStyles.find(name);
    if (found == shared.predefinedStyles.end())
        ThrowStyleNotExisting(name);
    return found->second.node;
}

xml_tools::Node* GetNodePredefinedStyle(BasicShared& shared, const xml_tools::Node* element)
{
    return GetPredefinedStyle(shared, element->first_attribute("predefined-style"));
}

namespace
{

[[noreturn]] void ThrowMandatory(std::string_view what, std::string_view name, std::string_view context,
                                 std::string_view extra, const char* origin)
{
    std::string message;
    if (!context.empty())
        message.append("[").append(context).append("] ");
    message.append(what).append(name).append(" not found.");
    if (!extra.empty())
        message.append(" ").append(extra);
    throw CException(message, origin, __LINE__);
}

} // namespace

SmartComponent* GetRequiredComponent(const SShared& shared, std::string_view name, std::string_view context,
                                     std::string_view extra)
{
    const auto found = shared.namedComponents.find(absl::string_view(name.data(), name.size()));
    if (found == shared.namedComponents.end() || found->second == nullptr)
        ThrowMandatory("Mandatory component ", name, context, extra, "GetRequiredComponent");
    return found->second;
}

ISmartComponentListener* GetRequiredComponentListener(const SShared& shared, std::string_view name,
                                                      std::string_view context, std::string_view extra)
{
    const auto found = shared.componentListeners.find(absl::string_view(name.data(), name.size()));
    if (found == shared.componentListeners.end() || found->second == nullptr)
        ThrowMandatory("Mandatory component listener ", name, context, extra, "GetRequiredComponentListener");
    return found->second.get();
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
