#pragma once

#include "jucecorvanelib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"

#include <string>

namespace Corvane::JuceCorvaneLib
{

// A text that shows one parameter: its data text for a data parameter, else its value text.
class ParamTextDisplay : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    ParamTextDisplay(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                     std::uint32_t paramId);

    void UpdateViewFromModel(std::uint32_t paramId) override;
};

} // namespace Corvane::JuceCorvaneLib
