#include "jucecorvanelib/src/widgets/PanelComponents.h"

#include "jucecorvanelib/src/DeclarativeUI/ComponentFactory.h"
#include "jucecorvanelib/src/widgets/AboutPanel.h"
#include "jucecorvanelib/src/widgets/CvWindow.h"
#include "jucecorvanelib/src/widgets/WebBrowser.h"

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
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
