// The walk of a layout's "components" element: every component created by its tag, placed,
// registered under its title and filled with its own children; "xmlfile_component" builds the
// components of another layout file in place.

#include "basictools/CException.h"
#include "basictools/SourceFile.h"
#include "jucecorvanelib/src/DeclarativeUI/CTiming.h"
#include "jucecorvanelib/src/DeclarativeUI/ConstantResolution.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "jucecorvanelib/src/widgets/sliders/ISlider.h"
#include "jucecorvanelib/src/widgets/sliders/Sliders.h"
#include "logging/Log.h"

#include <absl/strings/string_view.h>

#include <array>
#include <chrono>
#include <functional>
#include <string_view>
#include <vector>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

// Elements read by the widgets or nodes that own them; they are no components.
constexpr std::array<std::string_view, 11> kPassedOverTags = {
    "point",          "submenu",         "signals",           "content",
    "graphics",       "lookandfeel",     "input-submenu",     "output-submenu",
    "item-constants", "multiple_params", "project-save-popup"};

// Shared library layouts whose actions a hosted build leaves out.
constexpr std::array<std::string_view, 13> kHostedLayoutsWithoutActions = {
    "gui_xml/gui-tuto-generated.xml",
    "gui_xml/gui-about-generated.xml",
    "gui_xml/gui-toolbar-generated.xml",
    "gui_xml/ZJ5-tutorial-generated.xml",
    "gui_xml/gui-side-panel-generated.xml",
    "gui_xml/gui-preset-info-generated.xml",
    "gui_xml/gui-preset-info-overriden.xml",
    "gui_xml/gui-preset-browser-generated.xml",
    "gui_xml/gui-bottom-toolbar-generated.xml",
    "gui_xml/gui-preset-browser-common-generated.xml",
    "gui_xml/gui-preset-browser-common-overriden.xml",
    "gui_xml/gui-preset-browser-with-info-generated.xml",
    "gui_xml/gui-preset-browser-with-info-overriden.xml"};

template <std::size_t N> bool Contains(const std::array<std::string_view, N>& list, std::string_view text)
{
    for (std::string_view entry : list)
    {
        if (entry == text)
            return true;
    }
    return false;
}

std::string_view NameOf(const xml_tools::Node& node)
{
    return {node.name(), node.name_size()};
}

std::int64_t NowMicroseconds()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string RequiredResolved(SShared& shared, const xml_tools::Node* node, const char* name)
{
    const xml_tools::Attribute* attribute = node->first_attribute(name);
    xml_tools::require_attribute(attribute, SL_SOURCE_FILE, __LINE__, name);
    return ResolveConstantsAndTranslate(shared, {attribute->value(), attribute->value_size()});
}

void AddTime(std::int32_t& total, std::int64_t microseconds)
{
    // The tag totals wrap like the 32-bit counters they are.
    total = static_cast<std::int32_t>(static_cast<std::uint32_t>(total) +
                                      static_cast<std::uint32_t>(microseconds));
}

} // namespace

void ResolveGenericComponentTag(const xml_tools::Node* node, SShared& shared, std::string& tag)
{
    if (tag != "component")
        return;
    const xml_tools::Attribute* named =
        XMLUtils::GetAttribute("component", node, GetNodePredefinedStyle(shared, node));
    if (named == nullptr)
    {
        tag = "smartcomponent";
        return;
    }
    tag = ResolveConstantsAndTranslate(shared, {named->value(), named->value_size()});
    if (tag.empty())
    {
        throw CException(
            "Use of generic component tag <component/> but \" component\" attribute is left empty.",
            SL_SOURCE_FILE, __LINE__);
    }
}

bool UIBuilder::BuildComponentsNode(const xml_tools::Node* node, SmartComponent* parent, int depth)
{
    auto& numbers = shared.numericConstants;
    const auto parentSize = [&numbers, parent]
    {
        numbers["PW"] = parent->getWidth();
        numbers["PH"] = parent->getHeight();
    };
    parentSize();
    ExpandControlNodesWithCallback(
        node, shared,
        [&](xml_tools::Node* child)
        {
            const std::string_view name = NameOf(*child);
            if (name == "components")
                BuildComponentsNode(child, parent, depth);
            else if (name != "params")
                BuildComponentNode(child, parent, depth);
            parentSize();
            if (const SmartComponent* previous = parent->FindChild(parent->GetLastChildName(), false))
            {
                const int x = previous->getX(), y = previous->getY();
                const int w = previous->getWidth(), h = previous->getHeight();
                numbers["PXB"] = x;
                numbers["PXE"] = x + w;
                numbers["PYB"] = y;
                numbers["PYE"] = y + h;
                numbers["PXC"] = x + w / 2;
                numbers["PYC"] = y + h / 2;
            }
        },
        RegisterLoopMacros | TimeLoops);
    return true;
}

void UIBuilder::BuildComponentNode(const xml_tools::Node* node, SmartComponent* parent, int depth)
{
    std::string tag(NameOf(*node));
    ResolveGenericComponentTag(node, shared, tag);
    ResolveGenericComponentTag(node, shared, tag);
    if (shared.recordUsedComponents)
        shared.usedComponents.insert(tag);
    if (Contains(kPassedOverTags, tag))
        return;
    if (tag == "xmlfile_component")
    {
        BuildXMLFileComponentNode(parent, depth, node);
        return;
    }

    const std::int64_t started = NowMicroseconds();
    const xml_tools::Attribute* title = node->first_attribute("title");
    if (title == nullptr)
    {
        throw CException(tag + ": Attribute (title) required not defined. Parent: " + parent->GetTitle(),
                         SL_SOURCE_FILE, __LINE__);
    }
    const std::string name = ResolveConstantsAndTranslate(shared, {title->value(), title->value_size()});

    bool buildChildren = true;
    std::unique_ptr<SmartComponent> created = CreateComponentFromTag(node, tag, name, buildChildren);
    if (!created)
    {
        std::string message = "[XML] ";
        for (int level = 0; level < depth; ++level)
            message += "    ";
        message += "(" + std::to_string(depth) +
                   ") Failed to create component using an unknown xml node named '" + tag +
                   "' with title = '" + name + "'";
        throw CException(message, SL_SOURCE_FILE, __LINE__);
    }
    SmartComponent* component = RegisterComponent(parent, std::move(created), node);
    std::int32_t& total = nodeBuildTimes[0][tag];
    AddTime(total, NowMicroseconds() - started);

    if (buildChildren && !BuildComponentsNode(node, component, depth + 1))
        throw CException("[XML] Error to build children of node " + tag + " title = " + name, SL_SOURCE_FILE,
                         __LINE__);
    const std::int64_t finishing = NowMicroseconds();
    component->UpdateAfterChildrenLoading();
    AddTime(total, NowMicroseconds() - finishing);
}

SmartComponent* UIBuilder::RegisterComponent(SmartComponent* parent,
                                             std::unique_ptr<SmartComponent> component,
                                             const xml_tools::Node* node)
{
    component->setVisible(true);
    parent->addChildComponent(component.get(), -1);
    component->InitOpenGLRendering();
    for (const char* keyword : {"PW", "PH", "PXB", "PXE", "PYB", "PYE", "FILL"})
        shared.numericConstants[keyword] = 0.0;
    SmartComponent::GetSmartComponentAttribute(node, *component, shared);
    RegisterTextTooltip(*component);
    const std::string name = component->GetTitle();
    SmartComponent* added = parent->AddSmartChild(std::move(component));
    if (!shared.namedComponents.try_emplace(name, added).second)
        throw CException("Component " + name + " already found.", SL_SOURCE_FILE, __LINE__);
    return added;
}

std::unique_ptr<SmartComponent> UIBuilder::CreateComponentFromTag(const xml_tools::Node* node,
                                                                  const std::string& tag,
                                                                  const std::string& name,
                                                                  bool& buildChildren)
{
    if (const ComponentEntry* entry = componentFactory.Find(tag))
    {
        if (entry->readsOwnChildren)
            buildChildren = false;
        return entry->create(ComponentRequest{*node, name, shared, this});
    }
    std::unique_ptr<SmartComponent> widget;
    if (CreateSlider(widget, node, tag, name))
    {
        buildChildren = false;
        return widget;
    }
    return CreateCustomComponent(node, tag, name);
}

bool UIBuilder::CreateSlider(std::unique_ptr<SmartComponent>& widget, const xml_tools::Node* node,
                             const std::string& tag, const std::string& name)
{
    if (tag != "slider" && tag != "softbar" && !IsSliderViewName(tag))
        return false;
    // MIDI learn is not part of the library's builder: no assignment manager.
    widget = JuceCorvaneLib::CreateSlider(*node, name, nullptr, shared);
    return true;
}

std::unique_ptr<SmartComponent> UIBuilder::CreateCustomComponent(const xml_tools::Node*, const std::string&,
                                                                 const std::string&)
{
    return nullptr;
}

void UIBuilder::AddOwnedPlaceholder(SmartComponent* parent, const std::string& title)
{
    parent->AddSmartChild(std::make_unique<SmartComponent>(title));
}

void UIBuilder::BuildXMLFileComponentNode(SmartComponent* parent, int depth, const xml_tools::Node* node)
{
    const std::string title = RequiredResolved(shared, node, "title");
    if (node->first_node() != nullptr)
        throw CException("XML File component " + title + " Should not have children", SL_SOURCE_FILE,
                         __LINE__);
    CTiming timing("XML File component " + title, 1);
    const std::string file = RequiredResolved(shared, node, "filename");
    if (shared.hosted && (file == "gui_xml/gui-macro-generated.xml" ||
                          file == "gui_xml/gui-tuto-instrument-view-generated.xml"))
    {
        AddOwnedPlaceholder(parent, title);
        return;
    }
    WriteLog("gui", ELogLevel::Info, "Read xmlfilecomponent ", file);
    BuildFromIncludedFile(file, [&](xml_tools::Node* root)
                          { BuildXMLFileContent(parent, depth, title, file, root); });
}

void UIBuilder::BuildXMLFileContent(SmartComponent* parent, int depth, const std::string& title,
                                    const std::string& file, xml_tools::Node* root)
{
    if (const xml_tools::Node* constants = root->first_node("constants"))
        BuildConstantsAndMacrosNode(constants, false);
    if (const xml_tools::Node* styles = root->first_node("predefined-styles"))
        BuildPredefinedStylesNode(styles);
    if (const xml_tools::Node* templates = root->first_node("templates"))
        BuildTemplatesNode(templates);
    if (const xml_tools::Node* components = root->first_node("components"))
    {
        if (components->first_attribute() != nullptr)
        {
            SmartComponent* holder =
                RegisterComponent(parent, std::make_unique<SmartComponent>(title), components);
            BuildComponentsNode(components, holder, depth);
            holder->UpdateAfterChildrenLoading();
        }
        else
            BuildComponentsNode(components, parent, depth);
    }
    if (const xml_tools::Node* actions = root->first_node("actions"))
    {
        if (shared.hosted && Contains(kHostedLayoutsWithoutActions, file))
            AddOwnedPlaceholder(parent, title);
        else
            BuildActionsNode(actions);
    }
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

// Puts the constants a template build replaced back as they were, also when the build fails.
class ConstantsRestorer
{
public:
    ConstantsRestorer() = default;
    ~ConstantsRestorer()
    {
        for (auto entry = saved.rbegin(); entry != saved.rend(); ++entry)
            entry->restore();
    }
    ConstantsRestorer(const ConstantsRestorer&) = delete;
    ConstantsRestorer& operator=(const ConstantsRestorer&) = delete;

    template <class Table, class Value> void Set(Table& table, const std::string& key, const Value& value)
    {
        const auto found = table.find(key);
        if (found == table.end())
            saved.push_back({[&table, key] { table.erase(key); }});
        else
        {
            auto previous = found->second;
            saved.push_back({[&table, key, previous] { table.insert_or_assign(key, previous); }});
        }
        table.insert_or_assign(key, value);
    }

private:
    struct Saved
    {
        std::function<void()> restore;
    };
    std::vector<Saved> saved;
};

} // namespace

void UIBuilder::BuildTemplate(const std::string& name, SmartComponent* parent,
                              const std::map<std::string, TemplateValue>& values)
{
    if (parent == nullptr)
    {
        WriteLog("gui", ELogLevel::Warning, "Can't build a template with no parent to attach to.");
        return;
    }
    const auto found = shared.templates.find(name);
    if (found == shared.templates.end())
        throw CException("There is no template named \"" + name + "\".", SL_SOURCE_FILE, __LINE__);
    const xml_tools::Node* element = found->second.componentTemplate.node;

    ConstantsRestorer constants;
    for (const auto& [key, value] : values)
    {
        if (const auto* text = std::get_if<std::string>(&value))
            constants.Set(shared.stringConstants, key, *text);
        else if (const auto* colour = std::get_if<ArgbColour>(&value))
            constants.Set(shared.colourConstants, key, colour->argb);
        else
            constants.Set(shared.numericConstants, key, std::get<double>(value));
    }
    const xml_tools::Node* components = element != nullptr ? element->first_node("components") : nullptr;
    if (components == nullptr)
    {
        const std::string message = "Invalid XML node provided to UIBuilder::BuildTemplate, could not find a "
                                    "\"components\" node.";
        WriteLog("gui", ELogLevel::Error, message);
        throw CException(message, SL_SOURCE_FILE, __LINE__);
    }
    BuildComponentsNode(components, parent, 0);
    if (const xml_tools::Node* actions = element->first_node("actions"))
        BuildActionsNode(actions);
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
