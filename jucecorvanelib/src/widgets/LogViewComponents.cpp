#include "jucecorvanelib/src/widgets/LogViewComponents.h"

#include "jucecorvanelib/src/DeclarativeUI/ComponentFactory.h"
#include "jucecorvanelib/src/widgets/LoggerOutputView.h"
#include "logging/CSingleton.h"

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

void RegisterLogViewComponents(ComponentFactory& factory)
{
    factory.Register("logger_output",
                     [](const ComponentRequest& request) -> std::unique_ptr<SmartComponent>
                     {
                         auto view = std::make_unique<LoggerOutputView>(request.name);
                         CSingleton<CLog>::getInstance()->SetOutput(view.get());
                         return view;
                     });
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
