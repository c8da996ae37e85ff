#pragma once

// A view bound to a basic parameter: told when the value changes and asked for its value text.

#include <cstdint>
#include <string>

namespace Corvane::JuceCorvaneLib
{

class BasicParameterClient
{
public:
    virtual ~BasicParameterClient() = default;

    virtual void OnParameterChanged(std::uint32_t paramId) = 0;
    virtual std::string GetParameterValueText(std::uint32_t paramId) = 0;
};

} // namespace Corvane::JuceCorvaneLib
