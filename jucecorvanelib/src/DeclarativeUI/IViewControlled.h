#pragma once

#include <cstdint>
#include <string>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

// The widget side of a parameter binding: the parameter set tells it when one of its parameters
// changed, and the parameter controller asks it for the value text of its parameter. The widget
// classes of the UI library implement it.
class IViewControlled
{
public:
    // Parameter id meaning the binding's current (default) parameter.
    static constexpr std::uint32_t kDefaultParam = 0xFFFFFFFFu;

    virtual ~IViewControlled() = default;
    // One of the bound parameters changed: the widget re-reads it.
    virtual void UpdateViewFromModel(std::uint32_t paramId) = 0;
    // The value of the parameter as text in the standard decimal form (six decimals).
    virtual std::string GetParamValueString(std::uint32_t paramId) = 0;
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
