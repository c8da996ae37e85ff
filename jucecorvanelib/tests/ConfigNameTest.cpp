// Names typed for a new configuration.

#include "jucecorvanelib/src/ValidateConfigName.h"

#include <gtest/gtest.h>

namespace Corvane::JuceCorvaneLib
{
namespace
{

TEST(ValidateConfigName, AppliesLengthThenEmptinessThenCharacters)
{
    const std::string length = "The name's length cannot exceed 5 characters";
    const std::string characters = "Please use alphanumeric characters or any of ' _-.&(){}[]'";
    const struct
    {
        std::string name;
        int maximum;
        std::string message; // empty: accepted
    } cases[] = {
        {"abcde", 5, ""},
        {"abcdef", 5, length},
        {"ab~cde", 5, length}, // too long wins over the bad character
        {"", 0, "Please enter a name for this config"},
        {"My Setup (2)", 40, ""},
        {"A&B_x-1.0 [v]{}", 40, ""},
        {"it's", 40, ""},
        {"a/b", 40, characters},
        {"x~y", 40, characters},
        {"caf\xC3\xA9", 40, characters},
        {std::string("a\0b", 3), 40, characters},
        {"tab\there", 40, characters},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string message = "untouched";
        const bool accepted = ValidateConfigName(c.name, c.maximum, message);
        EXPECT_EQ(accepted, c.message.empty());
        EXPECT_EQ(message, c.message.empty() ? "untouched" : c.message);
    }
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
