#include "jucecorvanelib/src/actions/AccessibilityActions.h"

#include "basictools/CException.h"
#include "basictools/SourceFile.h"
#include "jucecorvanelib/src/DeclarativeUI/ActionFactory.h"
#include "jucecorvanelib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvanelib/src/actions/AccessibilityLayersManager.h"

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

void RegisterAccessibilityActions(ActionFactory& factory)
{
    // The element makes no action of its own: its layers are built once the whole view exists.
    factory.Register("accessibilitylayer",
                     [](const ActionRequest& request) -> std::unique_ptr<ISmartComponentListener>
                     {
                         if (request.builder == nullptr)
                             throw CException("accessibilitylayer " + request.title + " outside a build",
                                              SL_SOURCE_FILE, __LINE__);
                         request.builder->GetAccessibilityLayersManager().LoadAttributes(
                             request.node, request.title, request.shared, std::string(), 0);
                         return nullptr;
                     });
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
