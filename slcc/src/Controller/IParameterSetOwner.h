#pragma once

#include <cstdint>
#include <string>

namespace Corvane
{

class USBParameterDescriptors;

// What a parameter controller needs of the application's device controller: the parameter set it
// reads and writes, and the handling of a value the GUI changed (which forwards device parameters to
// the device).
class IParameterSetOwner
{
public:
    virtual ~IParameterSetOwner() = default;
    virtual USBParameterDescriptors& GetParameterDescriptors() = 0;
    // `text` holds the bytes of a text change (empty for a float change); `value` is 0 for a text change.
    virtual void OnParamValueChanged(std::uint32_t id, const std::string& text, bool fromDevice,
                                     float value) = 0;
};

} // namespace Corvane
