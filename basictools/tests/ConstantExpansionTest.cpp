#include "basictools/stlutils/ConstantExpansion.h"

#include "basictools/CException.h"

#include <gtest/gtest.h>

namespace
{

using Corvane::CException;
using Corvane::stlutils::ConstantTable;
using Corvane::stlutils::expand_variables;
using Corvane::stlutils::replace_keys;

// The message without the "(file:line)" that CException appends.
std::string MessageOf(const std::exception& error)
{
    const std::string text = error.what();
    return text.substr(0, text.rfind('('));
}

TEST(ConstantExpansion, ReferencesAreReplacedNestedOnesFirst)
{
    const ConstantTable constants{{"a", "1"}, {"b", "2"}, {"level2", "Y"}, {"self", "${a}"}, {"x", "X"}};
    const struct
    {
        const char* text;
        const char* expected;
    } cases[] = {
        {"plain text", "plain text"}, {"${a}", "1"},       {"<${a}|${b}>", "<1|2>"}, {"${level${b}}", "Y"},
        {"$a {b} }", "$a {b} }"},     {"${self}", "${a}"}, // inserted values are not scanned again
        {"${x}${x}", "XX"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(expand_variables(c.text, constants), c.expected) << c.text;
}

TEST(ConstantExpansion, UnknownNamesAndOpenReferencesAreRefused)
{
    const ConstantTable constants{{"a", "1"}};
    const struct
    {
        const char* text;
        const char* message;
    } cases[] = {
        {"${a", "Brackets mismatch in string: ${a"},
        {"x ${a${a}", "Brackets mismatch in string: x ${a${a}"},
        {"${b}", "In string \"${b}\", constant not found: b"},
        {"${}", "In string \"${}\", constant not found: "},
    };
    for (const auto& c : cases)
    {
        try
        {
            expand_variables(c.text, constants);
            ADD_FAILURE() << c.text << " was accepted";
        }
        catch (const CException& error)
        {
            EXPECT_EQ(MessageOf(error), c.message);
        }
    }
}

TEST(ConstantExpansion, WholeKeysAndSubstringsAreReplacedInNameOrder)
{
    const ConstantTable constants{{"A", "B"}, {"B", "C"}, {"COLOR", "red"}, {"NAME", "COLOR"}, {"W", "100"}};
    const struct
    {
        const char* text;
        const char* expected;
    } cases[] = {
        {"NAME", "COLOR"}, // the whole text is a name: its value, nothing more
        {"A", "B"},        // same, even though B is a name too
        {"xA", "xC"},      // A then B, each on the result of the one before
        {"W/2", "100/2"},
        {"xNAMEx", "xNCMEx"}, // A inside NAME is replaced first: why names must not contain each other
        {"nothing", "nothing"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(replace_keys(c.text, constants), c.expected) << c.text;
}

TEST(ConstantExpansion, ReplacementEndingOnANameGivesThatNamesValue)
{
    // AB comes before X, so "AX" only becomes the name AB after AB's turn; it resolves once more.
    const ConstantTable constants{{"AB", "final"}, {"X", "B"}};
    EXPECT_EQ(replace_keys("AX", constants), "final");
    EXPECT_EQ(replace_keys("AXX", constants), "ABB");
    // Later names work on the result of earlier ones.
    const ConstantTable chained{{"E", "NAME"}, {"NAME", "final"}};
    EXPECT_EQ(replace_keys("E!", chained), "final!");
    EXPECT_EQ(replace_keys("E", chained), "NAME");
}

} // namespace
