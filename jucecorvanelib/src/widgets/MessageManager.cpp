#include "jucecorvanelib/src/widgets/MessageManager.h"

#include "basictools/CException.h"
#include "basictools/SourceFile.h"
#include "jucecorvanelib/src/CvColour.h"
#include "jucecorvanelib/src/DeclarativeUI/ComponentFactory.h"
#include "jucecorvanelib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Midi/AutoScrollLabel.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "jucecorvanelib/src/widgets/MessageManagerControlled.h"

namespace Corvane::JuceCorvaneLib
{

using DeclarativeUI::SmartComponent;

MessageManager::MessageManager(const std::string& name)
    : SmartComponent(name), ISmartComponentListener(name), popup(name + "_Popup")
{
    RegisterSlot<void(const std::string&)>("show-msg-window", DeclarativeUI::e_void_string,
                                           [](const std::string&) {});
    RegisterSlot<void(const std::string&)>("show-msg-notif", DeclarativeUI::e_void_string,
                                           [this](const std::string& text) { ShowNotification(text); });
    RegisterSlot<void(int)>("ShowDescription", DeclarativeUI::e_void_int,
                            [this](int mode) { showDescription = mode; });
    RegisterSignal("is-showing-tooltip", DeclarativeUI::e_void_int, &isShowingTooltip);
    setInterceptsMouseClicks(false, true);
}

MessageManager::~MessageManager()
{
    stopTimer(kRequestTimer);
    stopTimer(kHoldTimer);
}

AutoScrollLabel* MessageManager::GetDescriptionLabel() const
{
    return dynamic_cast<AutoScrollLabel*>(descriptionLabel.getComponent());
}

juce::uint32 MessageManager::GetPopupTextColour() const
{
    if (popupTextColour)
        return *popupTextColour;
    return GetCurrentDrawable().GetTextLayer().GetTextColour().getARGB();
}

void MessageManager::EmitShowing(int showing)
{
    isShowingTooltip(showing);
}

void MessageManager::parentHierarchyChanged()
{
    SmartComponent::parentHierarchyChanged();
    if (auto* parent = dynamic_cast<SmartComponent*>(getParentComponent());
        parent != nullptr && parent != topLevelParent)
        topLevelParent = parent;
}

void MessageManager::UpdateAfterChildrenLoading()
{
    parentHierarchyChanged();
    if (topLevelParent == nullptr)
        throw CException("The parent component of toplevel " + GetTitle() + " should be a smartcomponent",
                         SL_SOURCE_FILE, __LINE__);
    popup.setInterceptsMouseClicks(false, true);
    if (DeclarativeUI::CorvaneContext* context = GetCorvaneContext())
        popup.SetContext(context);
    popup.GetBackground().SetColour(juce::Colour(popupBgColour));
    popup.GetTextLayer().SetTextColour(juce::Colour(GetPopupTextColour()));
    const float height = GetCurrentDrawable().GetFontSize();
    popup.GetTextLayer().SetFontSize(height > 0.0f ? height : 36.0f);
    popup.bubbleColour = popupBgColour;
    popup.textColour = GetPopupTextColour();
    popup.SetTextFont(GetCurrentDrawable().GetTextLayer().GetFont(), false);
}

void MessageManager::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    if (!tooltipRoot.empty())
        popupHost = DeclarativeUI::GetRequiredComponent(shared, tooltipRoot, "messagemanager", "");
    else
    {
        juce::Component* root = this;
        for (juce::Component* c = getParentComponent(); dynamic_cast<SmartComponent*>(c) != nullptr;
             c = c->getParentComponent())
            root = c;
        popupHost = root;
    }
    const auto found = shared.namedComponents.find(kDescriptionLabelName);
    descriptionLabel =
        found != shared.namedComponents.end() ? dynamic_cast<AutoScrollLabel*>(found->second) : nullptr;
}

void MessageManager::OnOpenGLContextCreated()
{
    SmartComponent::OnOpenGLContextCreated();
    if (popup.getParentComponent() == nullptr)
        popup.OnOpenGLContextCreated();
}

void MessageManager::OnOpenGLContextClosing()
{
    SmartComponent::OnOpenGLContextClosing();
    if (popup.getParentComponent() == nullptr)
        popup.OnOpenGLContextClosing();
}

void MessageManager::SetDescriptionText(const std::string& text)
{
    AutoScrollLabel* label = GetDescriptionLabel();
    if (label == nullptr || label->GetText() == text)
        return;
    label->SetText(text);
    label->RestartScroll();
    label->RepaintPaintingBounds();
}

void MessageManager::ShowOnDescriptionLabel(const std::string& text)
{
    if (topLevelParent == nullptr)
        return;
    SetDescriptionText(text);
    EmitShowing(1);
}

void MessageManager::ShowNotification(const std::string& text)
{
    if (topLevelParent == nullptr || isTimerRunning(kHoldTimer))
        return;
    SetDescriptionText(text);
    EmitShowing(1);
}

void MessageManager::ShowTooltipRecords(const std::vector<TooltipRecord>& records, juce::Component* container)
{
    if (topLevelParent == nullptr || !(popupActive || textPopupActive) || !popupForCurrent || records.empty())
        return;
    if (!popup.isTimerRunning() && !popup.isVisible())
    {
        if (juce::Component* host = popupHost.getComponent())
        {
            popup.setVisible(true);
            host->addChildComponent(popup, -1);
        }
        popup.SetTemplate(dynamic_cast<SmartComponent*>(container));
        popup.setAlwaysOnTop(true);
        popup.toFront(false);
    }
    popup.SetContent(records);
    for (juce::Component* c = &popup; c != nullptr; c = c->getParentComponent())
    {
        if (c->isOnDesktop())
        {
            if (juce::ComponentPeer* peer = c->getPeer())
                peer->repaint(juce::Rectangle<int>(0, 0, popup.getWidth(), popup.getHeight()));
            break;
        }
    }
}

void MessageManager::ClearDescription()
{
    if (AutoScrollLabel* label = GetDescriptionLabel())
    {
        label->SetText(std::string());
        label->ResetScroll();
    }
}

void MessageManager::HideTooltip()
{
    if (isTimerRunning(kHoldTimer))
        return;
    EmitShowing(0);
    ClearDescription();
    popup.CancelTimer();
    popup.setVisible(false);
    if (popup.isOnDesktop())
        popup.removeFromDesktop();
}

void MessageManager::timerCallback(int timerId)
{
    if (timerId != kHoldTimer)
        return;
    stopTimer(kHoldTimer);
    EmitShowing(0);
    ClearDescription();
}

void MessageManager::PlacePopupFor(SmartComponent* widget)
{
    const float scale = popup.GetScale();
    popup.SetReference(widget);
    const auto position = widget->GetPopupPosition();
    popup.anchor = {position[0], position[1]};
    popup.leftOffset = static_cast<float>(widget->tooltipOffsetXLeft) * scale;
    popup.rightOffset = static_cast<float>(widget->tooltipOffsetX) * scale;
    popup.verticalOffset = static_cast<float>(widget->tooltipOffsetY) * scale;
    popup.onLeft = widget->tooltipOnLeft;
    popup.Place();
}

std::unique_ptr<MessageManager> MessageManager::Create(const DeclarativeUI::ComponentRequest& request)
{
    const xml_tools::Node& node = request.node;
    DeclarativeUI::SShared& shared = request.shared;
    std::unique_ptr<MessageManager> manager;
    if (node.first_node("multiple_params") != nullptr)
    {
        const SParameterAttribute attributes =
            ParseParametersAttributes(&node, request.name, shared, "param", 5);
        std::vector<std::uint32_t> ids = attributes.paramIds;
        if (node.first_attribute("param") != nullptr)
            ids.insert(ids.begin(), static_cast<std::uint32_t>(attributes.paramId));
        manager = std::make_unique<MessageManagerControlled>(request.name, shared.generator, ids);
    }
    else
        manager = std::make_unique<MessageManager>(request.name);
    SmartComponent::GetSmartComponentAttribute(&node, *manager, shared);
    const xml_tools::Node* style = DeclarativeUI::GetNodePredefinedStyle(shared, &node);
    const auto& constants = shared.numericConstants;
    manager->showDescription =
        XMLUtils::GetEvaluatedAttribute<int>("show-description", &node, style, 0, constants);
    manager->popupActive = XMLUtils::GetBoolAttribute("popup-active", &node, style, true, constants);
    manager->textPopupActive =
        XMLUtils::GetBoolAttribute("text-popup-active", &node, style, false, constants);
    if (const auto* colour = XMLUtils::GetAttribute("popup-bg-color", &node, style))
        manager->popupBgColour = CvColour::GetColourFromAttribute(colour, shared).getARGB();
    if (const auto* colour = XMLUtils::GetAttribute("popup-text-color", &node, style))
        manager->popupTextColour = CvColour::GetColourFromAttribute(colour, shared).getARGB();
    if (auto root = XMLUtils::GetResolvedAttribute(shared, "tooltip-root", &node, style))
        manager->tooltipRoot = std::move(*root);
    return manager;
}

} // namespace Corvane::JuceCorvaneLib
