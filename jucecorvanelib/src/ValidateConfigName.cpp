#include "jucecorvanelib/src/ValidateConfigName.h"

#include <cstring>

namespace Corvane::JuceCorvaneLib
{

bool ValidateConfigName(const std::string& name, int maximumLength, std::string& message)
{
    if (maximumLength < 0 || static_cast<std::size_t>(maximumLength) < name.size())
    {
        message = "The name's length cannot exceed " + std::to_string(maximumLength) + " characters";
        return false;
    }
    if (name.empty())
    {
        message = "Please enter a name for this config";
        return false;
    }
    for (const char c : name)
    {
        const auto byte = static_cast<unsigned char>(c);
        const bool alphanumeric =
            (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9');
        if (!alphanumeric && (byte == 0 || std::strchr(" &'()-.[]_{}", byte) == nullptr))
        {
            message = "Please use alphanumeric characters or any of ' _-.&(){}[]'";
            return false;
        }
    }
    return true;
}

} // namespace Corvane::JuceCorvaneLib
