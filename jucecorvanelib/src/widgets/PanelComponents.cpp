#include "jucecorvanelib/src/widgets/PanelComponents.h"

#include "jucecorvanelib/src/DeclarativeUI/ComponentFactory.h"
#include "jucecorvanelib/src/widgets/AboutPanel.h"
#include "jucecorvanelib/src/widgets/CvWindow.h"
#include "jucecorvanelib/src/widgets/ResizableCornerComponent.h"
#include "jucecorvanelib/src/widgets/ScaleCornerComponent.h"
#include "jucecorvanelib/src/widgets/WebBrowser.h"
#include "jucecorvanelib/src/widgets/WindowResizerButton.h"
#include "jucecorvanelib/src/widgets/WindowResizerButtonControlled.h"

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

void RegisterPanelComponents(ComponentFactory& factory)
{
    factory.Register("toplevel",
                     [](const ComponentRequest& request) -> std::unique_ptr<SmartComponent>
                     { return CvTopLevelComponent::Create(request); });
    factory.Register("window",
                     [](const ComponentRequest& request) -> std::unique_ptr<SmartComponent>
                     { return CvWindow::Create(request); });
    // The about panel's element is not read for the panel attributes: its options always apply.
    factory.Register("aboutpanel",
                     [](const ComponentRequest& request) -> std::unique_ptr<SmartComponent>
                     { return std::make_unique<AboutPanel>(request.name); });
    factory.Register("webbrowser",
                     [](const ComponentRequest& request) -> std::unique_ptr<SmartComponent>
                     { return std::make_unique<WebBrowser>(request.name, std::string()); });
    // The grips and buttons that scale or grow the layout.
    factory.Register("scalecornercomponent",
                     [](const ComponentRequest& request) -> std::unique_ptr<SmartComponent>
                     { return ScaleCornerComponent::Create(request); });
    factory.Register("resizablecornercomponent",
                     [](const ComponentRequest& request) -> std::unique_ptr<SmartComponent>
                     { return ResizableCornerComponent::Create(request); });
    factory.Register("windowresizerbutton",
                     [](const ComponentRequest& request) -> std::unique_ptr<SmartComponent>
                     { return WindowResizerButton::Create(request); });
    factory.Register("windowresizerbuttoncontrolled",
                     [](const ComponentRequest& request) -> std::unique_ptr<SmartComponent>
                     { return WindowResizerButtonControlled::Create(request); });
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
