#include "jucecorvanelib/src/widgets/WindowResizerButtonControlled.h"

#include "jucecorvanelib/src/DeclarativeUI/ComponentFactory.h"
#include "jucecorvanelib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvanelib/src/DeclarativeUI/SParameterAttribute.h"
#include "jucecorvanelib/src/widgets/WindowResizerButton.h"

namespace Corvane::JuceCorvaneLib
{

using DeclarativeUI::SmartComponent;

WindowResizerButtonControlled::WindowResizerButtonControlled(
    const std::string& name, bool toggleMode, DeclarativeUI::IParameterControllerGenerator* generator,
    std::uint32_t paramId, const ResizerAttributes& attributes)
    : ButtonControlled(name, toggleMode, generator, paramId), ISmartComponentListener(name),
      IWindowResizer(attributes)
{
}

WindowResizerButtonControlled::~WindowResizerButtonControlled()
{
    RemoveListener(this);
}

std::unique_ptr<WindowResizerButtonControlled>
WindowResizerButtonControlled::Create(const DeclarativeUI::ComponentRequest& request)
{
    const ResizerAttributes resizer = WindowResizerButton::ReadResizerAttributes(request);
    const SParameterAttribute parameters =
        ParseParametersAttributes(&request.node, request.name, request.shared, "param", 5);
    const ToggleAttributes toggle = GetToggleAttribute(request.node, request.shared);
    auto button = std::make_unique<WindowResizerButtonControlled>(
        request.name, toggle.toggleMode, parameters.generator, static_cast<std::uint32_t>(parameters.paramId),
        resizer);
    button->ApplyButtonAttributes(request.node, request.shared, parameters, toggle);
    WindowResizerButton::RegisterWithBuilder(request, *button, *button);
    return button;
}

void WindowResizerButtonControlled::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    ButtonControlled::InitAfterAllGUILoaded(shared);
    AddListener(this);
    ResizeIfToggledOn();
}

void WindowResizerButtonControlled::onSmartComponentToggleStateChanged(SmartComponent* component)
{
    if (component == this)
        Resize(GetToggleState() ? 1 : -1);
}

} // namespace Corvane::JuceCorvaneLib
