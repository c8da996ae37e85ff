#pragma once

#include "jucecorvanelib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"

#include <string>

namespace Corvane::JuceCorvaneLib
{

namespace DeclarativeUI
{
struct ComponentRequest;
}

// A label that shows one parameter ("param-label") as a whole number between two bounds,
// followed by a blank and a unit.
class ParamLabel : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    ParamLabel(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
               std::uint32_t paramId, std::string unit, int minimum, int maximum);

    static std::unique_ptr<ParamLabel> Create(const DeclarativeUI::ComponentRequest& request);

    void UpdateViewFromModel(std::uint32_t paramId) override;

private:
    std::string unit;
    int minimum;
    int maximum;
};

} // namespace Corvane::JuceCorvaneLib
