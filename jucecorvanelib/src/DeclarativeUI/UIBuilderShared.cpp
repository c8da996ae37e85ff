// The "sharedcomponents" of a layout (message manager, tooltip managers, sample memories, the
// colour picker, styles and templates declared outside their nodes) and the attachment of the
// message manager once the components exist.

#include "basictools/CException.h"
#include "basictools/SourceFile.h"
#include "jucecorvanelib/src/DeclarativeUI/ColorSelector.h"
#include "jucecorvanelib/src/DeclarativeUI/SharedComponentCreators.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/widgets/TooltipComponents.h"
#include "jucecorvanelib/src/widgets/TooltipManager.h"

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

void RegisterLibrarySharedComponents(SharedComponentCreators& creators)
{
    // The sample memories register here when their classes exist.
    RegisterMessageSharedComponents(creators);
}

bool UIBuilder::BuildCustomSharedComponent(const xml_tools::Node*, const std::string&)
{
    return true;
}

void UIBuilder::BuildSharedComponentsNode(const xml_tools::Node* node)
{
    // The objects of an earlier build go first: each build has at most one of each.
    shared.paramTooltipManager = nullptr;
    shared.textTooltipManager = nullptr;
    paramTooltipManager.reset();
    textTooltipManager.reset();
    if (messageManager)
    {
        shared.namedComponents.erase("Message Manager");
        shared.messageManager = nullptr;
    }
    messageManager.reset();
    colorSelector.reset();
    messageManagerParent.clear();
    if (node == nullptr)
        return;
    ExpandControlNodesWithCallback(
        node, shared, [this](xml_tools::Node* child) { BuildSharedComponent(child); }, 0);
}

[[noreturn]] static void ThrowUnknownShared(const std::string& tag)
{
    throw CException("sharedcomponent - Node not existing " + tag, SL_SOURCE_FILE, __LINE__);
}

void UIBuilder::BuildSharedComponent(const xml_tools::Node* child)
{
    std::string tag(child->name(), child->name_size());
    ResolveGenericComponentTag(child, shared, tag);
    if (shared.recordUsedComponents)
        shared.usedComponents.insert(tag);

    if (tag == "messagemanager")
    {
        if (textTooltipManager)
            throw CException("Can't have both \"text_tooltip\" and \"messagemanager\".", SL_SOURCE_FILE,
                             __LINE__);
        if (!sharedCreators.messageManager)
            ThrowUnknownShared(tag);
        messageManager = sharedCreators.messageManager(*child, shared);
        if (!messageManager)
            ThrowUnknownShared(tag);
        if (CorvaneContext* context = rootComponent->GetCorvaneContext())
            messageManager->SetContext(context);
        shared.messageManager = messageManager.get();
        shared.namedComponents.insert_or_assign("Message Manager", messageManager.get());
        if (const xml_tools::Attribute* parent = child->first_attribute("parent"))
            messageManagerParent.assign(parent->value(), parent->value_size());
        if (sharedCreators.paramTooltips)
            paramTooltipManager = sharedCreators.paramTooltips(*messageManager);
        if (sharedCreators.textTooltips)
            textTooltipManager = sharedCreators.textTooltips(messageManager.get());
        shared.paramTooltipManager = paramTooltipManager.get();
        shared.textTooltipManager = textTooltipManager.get();
    }
    else if (tag == "text_tooltip")
    {
        if (!sharedCreators.textTooltips)
            ThrowUnknownShared(tag);
        textTooltipManager = sharedCreators.textTooltips(nullptr);
        shared.textTooltipManager = textTooltipManager.get();
    }
    else if (tag == "color_selector")
        colorSelector = std::make_unique<ColorSelector>();
    else if (tag == "predef-xml-file")
        ReadPredefinedStyleFile(child);
    else if (tag == "predefined-style")
        AddPredefinedStyle(child);
    else if (tag == "template-xml-file")
        ReadTemplateFile(child);
    else if (tag == "dialog_midi_assign")
    {
        // Accepted: the MIDI assignment dialog is made by its own view.
    }
    else if (tag == "multi_sample_memory" || tag == "swappable_sample_memory")
    {
        if (!sharedCreators.sampleMemory)
            ThrowUnknownShared(tag);
        if (auto memory = sharedCreators.sampleMemory(*child, tag, shared))
            shared.sharedObjects.push_back(std::move(memory));
    }
    else if (!BuildCustomSharedComponent(child, tag))
        ThrowUnknownShared(tag);
}

void UIBuilder::AttachMessageManager()
{
    if (!messageManager)
        return;
    SmartComponent* parent = rootComponent;
    if (!messageManagerParent.empty())
    {
        const auto found = shared.namedComponents.find(messageManagerParent);
        if (found == shared.namedComponents.end() || found->second == nullptr)
            throw CException("Couldn't find component " + messageManagerParent +
                                 " (parent of messagemanager)",
                             SL_SOURCE_FILE, __LINE__);
        parent = found->second;
    }
    messageManager->setVisible(true);
    parent->addChildComponent(messageManager.get(), -1);
    SmartComponent* attached = parent->AddSmartChild(std::move(messageManager));
    attached->UpdateAfterChildrenLoading();
}

void UIBuilder::RegisterTextTooltip(SmartComponent& component)
{
    if (textTooltipManager && !component.tooltip.empty())
        textTooltipManager->Track(&component, &component);
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
