#pragma once

// Number texts of the validation messages. Included only by the validation sources.

#include <locale>
#include <sstream>
#include <string>

namespace Corvane::JuceCorvaneLib
{

// Fixed notation with six decimals, whatever the locale ("1.500000").
inline std::string FixedSix(float value)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text.setf(std::ios::fixed);
    text.precision(6);
    text << value;
    return text.str();
}

} // namespace Corvane::JuceCorvaneLib
