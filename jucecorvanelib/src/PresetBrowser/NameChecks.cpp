#include "jucecorvanelib/src/PresetBrowser/NameChecks.h"

#include <locale>
#include <unordered_set>

namespace Corvane::JuceCorvaneLib
{
namespace
{
// Device names that no file may carry on the systems that presets travel between.
const std::unordered_set<std::string>& ReservedNames()
{
    static const std::unordered_set<std::string> names = []
    {
        std::unordered_set<std::string> set;
        set.max_load_factor(1.0f);
        for (const char* name :
             {"CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
              "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"})
            set.insert(name);
        return set;
    }();
    return names;
}
} // namespace

NameCheckResult ValidateFileName(const std::string& name)
{
    if (name.empty())
        return kNameEmpty;
    const std::locale locale;
    const auto& facet = std::use_facet<std::ctype<char>>(locale);
    std::string upper = name;
    facet.toupper(upper.data(), upper.data() + upper.size());
    if (ReservedNames().count(upper) != 0)
        return kNameReserved;
    if (name.front() == ' ' || name.back() == ' ')
        return kNameSpaceAtEnd;
    if (name.front() == '.' || name.back() == '.')
        return kNameDotAtEnd;
    return kNameAcceptable;
}

std::string GetInvalidNameMessage(const std::string& kind, int code)
{
    switch (code)
    {
    case kNameAcceptable:
        return std::string();
    case kNameEmpty:
        return "This " + kind + " name cannot be empty.";
    case kNameSpaceAtEnd:
        return "This " + kind + " name cannot start or end with a " + "space.";
    case kNameDotAtEnd:
        return "This " + kind + " name cannot start or end with a " + "dot.";
    case kNameReserved:
        return "This " + kind + " name cannot be used because it's reserved by the system.";
    case kNameExists:
        return "This " + kind + " already exists.";
    default:
        return "This " + kind + " name is not allowed.";
    }
}

} // namespace Corvane::JuceCorvaneLib
