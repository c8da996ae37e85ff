#include "jucecorvanelib/src/dialogs/DialogComponents.h"

#include "jucecorvanelib/src/DeclarativeUI/ComponentFactory.h"
#include "jucecorvanelib/src/dialogs/CorvaneDialog.h"
#include "jucecorvanelib/src/dialogs/MessagePopup.h"
#include "jucecorvanelib/src/dialogs/OkCancelDialog.h"

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

void RegisterDialogComponents(ComponentFactory& factory)
{
    factory.Register("dialog",
                     [](const ComponentRequest& request) -> std::unique_ptr<SmartComponent>
                     { return CorvaneDialog::Create(request); });
    factory.Register("okcanceldialog",
                     [](const ComponentRequest& request) -> std::unique_ptr<SmartComponent>
                     { return OkCancelDialog::Create(request); });
    factory.Register("message-popup",
                     [](const ComponentRequest& request) -> std::unique_ptr<SmartComponent>
                     { return MessagePopup::Create(request); });
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
