#include "jucecorvanelib/src/widgets/TooltipManager.h"

#include "jucecorvanelib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvanelib/src/DeclarativeUI/SParameterAttribute.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"

namespace Corvane::JuceCorvaneLib
{

template <typename T> void TooltipManager<T>::Track(Component* component, T* source)
{
    if (components.emplace(component, source).second)
        component->AddListener(this);
}

template void TooltipManager<DeclarativeUI::IViewControlled>::Track(Component*,
                                                                    DeclarativeUI::IViewControlled*);
template void TooltipManager<DeclarativeUI::SmartComponent>::Track(Component*,
                                                                   DeclarativeUI::SmartComponent*);

template <>
void TooltipManager<DeclarativeUI::IViewControlled>::AddComponent(Component* component,
                                                                  DeclarativeUI::IViewControlled* binding,
                                                                  TooltipManager* manager,
                                                                  const SParameterAttribute& attributes)
{
    if (manager == nullptr || !attributes.tooltipEnabled)
        return;
    if (attributes.tooltipPopup != 2)
        binding->tooltipPopup = attributes.tooltipPopup == 1;
    binding->tooltipDescription = attributes.tooltipDescription;
    if (!manager->components.emplace(component, binding).second)
        return;
    component->AddListener(manager);
}

} // namespace Corvane::JuceCorvaneLib
