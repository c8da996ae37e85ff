#pragma once

#include <cstdint>
#include <memory>

namespace Corvane
{
class IParameterController;
}

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

class IViewControlled;
class SmartComponent;

// Makes the parameter controllers of widget bindings; the UI builder implements it, so that a
// widget reaches the parameters of whatever the builder builds for.
class IParameterControllerGenerator
{
public:
    virtual ~IParameterControllerGenerator() = default;
    // A new controller of the parameter, owned by the caller; a non-null view is attached to
    // the parameter, so that it is told of every change.
    virtual std::unique_ptr<IParameterController>
    CreateParameterController(std::uint32_t paramId, SmartComponent* component, IViewControlled* view) = 0;
    // Points an existing controller at another parameter.
    virtual void RebindParameterController(IParameterController& controller, std::uint32_t paramId) = 0;
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
