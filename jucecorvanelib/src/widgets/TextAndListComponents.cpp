#include "jucecorvanelib/src/widgets/TextAndListComponents.h"

#include "jucecorvanelib/src/DeclarativeUI/ComponentFactory.h"
#include "jucecorvanelib/src/widgets/CodeBox.h"
#include "jucecorvanelib/src/widgets/Combobox.h"
#include "jucecorvanelib/src/widgets/ComboboxCustom.h"
#include "jucecorvanelib/src/widgets/TextBox.h"

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

void RegisterTextAndListComponents(ComponentFactory& factory)
{
    factory.RegisterAliases({"textbox", "data_message_textbox"}, &TextBox::Create);
    factory.Register("codebox", &CodeBox::Create);
    // The combo boxes read their "submenu" children themselves.
    factory.Register("combobox", &Combobox::Create, true);
    factory.Register("combobox-custom", &ComboboxCustom::Create, true);
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
