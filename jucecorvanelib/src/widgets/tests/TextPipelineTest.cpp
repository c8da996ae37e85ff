// The text box's commit pipeline without a widget: numbers read and written back with their logs,
// the typing rules of the text types, and the bytes of data parameters.

#include "jucecorvanelib/src/widgets/TextPipeline.h"
#include "jucecorvanelib/src/widgets/TextInputRule.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using Kind = TextInputRule::Kind;

struct CommitCase
{
    TextDataType type;
    std::string text;
    std::string committed;
    std::string logged; // empty: nothing logged
};

TEST(TextPipeline, NumbersAreReadWrittenBackAndReported)
{
    const CommitCase cases[] = {
        {TextDataType::Dec, "007", "7", ""},
        {TextDataType::Dec, "12abc", "12", ""},
        {TextDataType::Dec, "99999999999", "4294967295", ""},
        {TextDataType::Dec, "1234567890123456789012345", "4294967295",
         "the integer entered in textbox is too big : 1234567890123456789012345."},
        {TextDataType::Dec, "-1", "4294967295", ""},
        {TextDataType::Dec, "", "", ""},
        {TextDataType::Hex, "0XfF", "0xff", ""},
        {TextDataType::Hex, "ff", "0xff", ""},
        {TextDataType::Hex, "0", "0x0", ""},
        {TextDataType::Hex, "xyz", "", "the text entered in textbox is non hexadecimal : xyz"},
        {TextDataType::Dec, "abc", "", "the text entered in textbox is non decimal : abc"},
    };
    Testing::LogCapture log;
    for (const CommitCase& c : cases)
    {
        log.Clear();
        EXPECT_EQ(FilterInputText(c.text, c.type, nullptr), c.committed) << c.text;
        if (c.logged.empty())
            EXPECT_EQ(log.Count("textbox"), 0) << c.text;
        else
        {
            EXPECT_TRUE(log.Contains(c.logged)) << c.text << "\n" << log.Text();
            EXPECT_TRUE(log.Contains("[FilterInputText]")) << log.Text();
        }
    }
}

TEST(TextPipeline, TextTypesFollowTheirTypingRule)
{
    const TextInputRule upToFive(Kind::AllowOnly, "", 5);
    const TextInputRule filename(Kind::Remove, "\\/:*?\"<>|", 0);
    const TextInputRule limited(Kind::AllowOnly, "abcdefghijklmnopqrstuvwxyz ()", 0);

    EXPECT_EQ(FilterInputText("abcdefgh", TextDataType::String, &upToFive), "abcde");
    EXPECT_EQ(FilterInputText("abcdefgh", TextDataType::String, nullptr), "abcdefgh");
    EXPECT_EQ(FilterInputText("a/b:c", TextDataType::Filename, &filename), "abc");
    EXPECT_EQ(FilterInputText("say \"hi\"", TextDataType::Filename, &filename), "say hi");
    EXPECT_EQ(FilterInputText("caf\xc3\xa9 (1)", TextDataType::LimitedString, &limited), "caf ()");
    // Names that would escape or hide in a folder never commit.
    EXPECT_EQ(FilterInputText("..", TextDataType::Filename, &filename), "");
    EXPECT_EQ(FilterInputText(".", TextDataType::Filename, &filename), "");
    EXPECT_EQ(FilterInputText("a\tb\x01", TextDataType::Filename, &filename), "ab");
}

TEST(TextPipeline, TypingRoomCountsCharactersAndTheReplacedSelection)
{
    const TextInputRule rule(Kind::AllowOnly, "", 5);
    EXPECT_EQ(rule.Filter("x", 5, 0), "");
    EXPECT_EQ(rule.Filter("xy", 5, 1), "x");
    EXPECT_EQ(rule.Filter("\xc3\xa9\xc3\xa9\xc3\xa9", 3, 0), "\xc3\xa9\xc3\xa9");
    EXPECT_EQ(rule.Filter("abc", 9, 0), "");
    EXPECT_EQ(TextInputRule(Kind::AllowOnly, "", 0).Filter("abc", 100, 0), "abc");
}

TEST(TextPipeline, DataParameterBytes)
{
    EXPECT_EQ(EncodeText("0x1234", TextDataType::Hex), std::string("\x34\x12\x00\x00", 4));
    EXPECT_EQ(EncodeText("256", TextDataType::Dec), std::string("\x00\x01\x00\x00", 4));
    EXPECT_EQ(EncodeText("abc", TextDataType::String), "abc");
    // A number stored with zero bytes inside reads back whole.
    EXPECT_EQ(DecodeText(std::string("\x00\x01\x00\x00", 4), TextDataType::Dec), "256");
    EXPECT_EQ(DecodeText(std::string("\x34\x12", 2), TextDataType::Hex), "0x1234");
    EXPECT_EQ(DecodeText(std::string("abc\0\0\0\0\0", 8), TextDataType::String), "abc");

    Testing::LogCapture log;
    EXPECT_EQ(EncodeText("", TextDataType::Dec), "");
    EXPECT_TRUE(log.Contains("[EncodeText]")) << log.Text();
}

TEST(TextPipeline, DataTypeNames)
{
    EXPECT_EQ(TextDataTypeFromName("limited-string"), TextDataType::LimitedString);
    EXPECT_EQ(TextDataTypeFromName("hex"), TextDataType::Hex);
    EXPECT_FALSE(TextDataTypeFromName("Hex").has_value());
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
