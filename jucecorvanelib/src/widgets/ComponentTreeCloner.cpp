#include "jucecorvanelib/src/widgets/ComponentTreeCloner.h"

#include "jucecorvanelib/src/DeclarativeUI/Flex.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponentMouseGroup.h"
#include "jucecorvanelib/src/widgets/ProgressBar.h"
#include "jucecorvanelib/src/widgets/Spinner.h"
#include "jucecorvanelib/src/widgets/buttons/Button.h"

namespace Corvane::JuceCorvaneLib
{

using DeclarativeUI::Flex;
using DeclarativeUI::SmartComponent;

std::unique_ptr<SmartComponent> ComponentTreeCloner::CloneComponentTree(const SmartComponent& source,
                                                                        const std::string& prefix)
{
    const std::string name = prefix + source.GetTitle();
    std::unique_ptr<SmartComponent> clone;
    Flex* flex = nullptr;
    if (const auto* button = dynamic_cast<const Button*>(&source))
        clone = std::make_unique<Button>(name, button->IsToggleMode());
    else if (dynamic_cast<const ProgressBar*>(&source) != nullptr)
        clone = std::make_unique<ProgressBar>(name);
    else if (const auto* spinner = dynamic_cast<const Spinner*>(&source))
        // The period the source was built with, given back from its step.
        clone = std::make_unique<Spinner>(
            name, static_cast<float>(40.0 * juce::MathConstants<double>::pi / (1000.0 * spinner->GetStep())));
    else if (dynamic_cast<const DeclarativeUI::SmartComponentMouseGroup*>(&source) != nullptr)
        clone = std::make_unique<DeclarativeUI::SmartComponentMouseGroup>(name);
    else if (dynamic_cast<const Flex*>(&source) != nullptr)
    {
        auto made = std::make_unique<Flex>(name);
        flex = made.get();
        clone = std::move(made);
    }
    else
    {
        clone = CreateItemComponent(source, name);
        if (!clone)
            clone = std::make_unique<SmartComponent>(name);
    }

    clone->setBounds(source.getBounds());
    clone->CopyAttributesFrom(source);
    for (const auto& drawable : source.GetExtraDrawables())
        clone->AddExtraDrawable(DeclarativeUI::CopyDrawable(drawable.get()));

    auto* context = owner != nullptr ? owner->GetCorvaneContext() : nullptr;
    for (const SmartComponent::ChildEntry& entry : source.GetSmartChildren())
    {
        std::unique_ptr<SmartComponent> child = CloneComponentTree(*entry.child, prefix);
        clone->addChildComponent(child.get());
        child->setVisible(entry.child->isVisible());
        SmartComponent* adopted = clone->AddSmartChild(std::move(child));
        adopted->UpdateAfterChildrenLoading();
        adopted->SetContext(context);
    }
    if (flex != nullptr)
    {
        DeclarativeUI::SShared shared;
        flex->InitAfterAllGUILoaded(shared);
    }
    return clone;
}

} // namespace Corvane::JuceCorvaneLib
