#include "slcc/src/Controller/IPreferences.h"

namespace Corvane::SonicLoom
{

bool IPreferences::IsValidText(const std::string& text) const
{
    if (acceptAnyText)
        return true;
    for (unsigned char c : text)
        if (c >= 0x80)
            return false;
    return true;
}

} // namespace Corvane::SonicLoom
