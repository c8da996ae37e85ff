#include "jucecorvanelib/src/widgets/WindowResizerButton.h"

#include "jucecorvanelib/src/DeclarativeUI/ComponentFactory.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"

namespace Corvane::JuceCorvaneLib
{

using DeclarativeUI::SmartComponent;

WindowResizerButton::WindowResizerButton(const std::string& name, bool toggleMode,
                                         const ResizerAttributes& attributes)
    : Button(name, toggleMode), ISmartComponentListener(name), IWindowResizer(attributes)
{
}

WindowResizerButton::~WindowResizerButton()
{
    RemoveListener(this);
}

ResizerAttributes WindowResizerButton::ReadResizerAttributes(const DeclarativeUI::ComponentRequest& request)
{
    const xml_tools::Node* style = DeclarativeUI::GetNodePredefinedStyle(request.shared, &request.node);
    const auto& constants = request.shared.numericConstants;
    ResizerAttributes attributes;
    attributes.widthResize =
        XMLUtils::GetEvaluatedAttribute<int>("width-resize", &request.node, style, 0, constants);
    attributes.heightResize =
        XMLUtils::GetEvaluatedAttribute<int>("height-resize", &request.node, style, 0, constants);
    if (request.builder != nullptr)
        attributes.rootView = dynamic_cast<DeclarativeUI::ViewComp*>(request.builder->GetRootComponent());
    return attributes;
}

void WindowResizerButton::RegisterWithBuilder(const DeclarativeUI::ComponentRequest& request,
                                              SmartComponent& button, IWindowResizer& resizer)
{
    if (request.builder == nullptr)
        return;
    // The builder may outlive the button: the call is dropped once the button is gone.
    request.builder->AddResolutionListener(
        [alive = juce::Component::SafePointer<SmartComponent>(&button), &resizer]
        {
            if (alive != nullptr)
                resizer.ResizeIfToggledOn();
        });
}

std::unique_ptr<WindowResizerButton>
WindowResizerButton::Create(const DeclarativeUI::ComponentRequest& request)
{
    const ResizerAttributes resizer = ReadResizerAttributes(request);
    const ToggleAttributes toggle = GetToggleAttribute(request.node, request.shared);
    auto button = std::make_unique<WindowResizerButton>(request.name, toggle.toggleMode, resizer);
    button->SetToggleAttributes(toggle);
    const xml_tools::Node* style = DeclarativeUI::GetNodePredefinedStyle(request.shared, &request.node);
    if (XMLUtils::GetBoolAttribute("is-icon", &request.node, style, false, request.shared.numericConstants))
        button->SetIconAttributes(GetIconAttribute(request.node, request.shared));
    RegisterWithBuilder(request, *button, *button);
    return button;
}

void WindowResizerButton::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    Button::InitAfterAllGUILoaded(shared);
    AddListener(this);
    ResizeIfToggledOn();
}

void WindowResizerButton::onSmartComponentToggleStateChanged(SmartComponent* component)
{
    if (component == this)
        Resize(GetToggleState() ? 1 : -1);
}

} // namespace Corvane::JuceCorvaneLib
