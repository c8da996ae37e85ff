// Colour texts of layouts and the named-colour table.

#include "jucecorvanelib/src/CvColour.h"
#include "jucecorvanelib/tests/LayoutTestSupport.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using Corvane::Testing::LogCapture;
using DeclarativeUI::Testing::ErrorOf;

struct ColourShared : DeclarativeUI::BasicShared
{
    ColourShared()
    {
        colourConstants["accent"] = 0x80102030u;
        colourConstants["mixer-bg"] = 0xFF010203u;
        stringConstants["tint"] = "ff8000";
        stringConstants["accentName"] = "accent";
        numericConstants["half"] = 50.0;
        SetSyntaxVersion(2);
    }
};

struct TextCase
{
    const char* text;
    juce::uint32 argb;
};

TEST(CvColourText, ReadsNamesHexConstantsAlphaAndMixtures)
{
    const ColourShared shared;
    const TextCase cases[] = {
        {"ff8000", 0xFFFF8000u},
        {"0xff8000", 0xFFFF8000u},
        {"#ff8000", 0xFFFF8000u},
        {"0x80FF8000", 0x80FF8000u},
        {"0X00000000", 0x00000000u},
        {"Red", 0xFFFF0000u},
        {" red ", 0xFFFF0000u},
        {"white", 0xFFFFFFFFu},
        {"accent", 0x80102030u},
        {"${accent}", 0x80102030u},
        {"{accent}", 0x80102030u},
        {"${accentName}", 0x80102030u}, // a text constant naming a colour constant, through the wrapper
        {"${tint}", 0xFFFF8000u},       // a text constant holding a hexadecimal value
        {"accent/50", 0x40102030u},
        {"accent/half", 0x40102030u},
        {"accent/250", 0x80102030u},
        {"accent/0", 0x00102030u},
        {"accent//50/", 0x40102030u},
        {"mix(#000000,#FFFFFF,0.5)", 0xFF7F7F7Fu},
        {"mix(#000000,#FFFFFF,.5)", 0xFF7F7F7Fu},
        {"mix(#000000,#FFFFFF,+1)", 0xFFFFFFFFu},
        {"mix(#000000,#FFFFFF,2)", 0xFFFFFFFFu},
        {"mix(#000000,#FFFFFF,-1)", 0xFF000000u},
        {"mix(mix(red,blue,0.5),green,0)",
         juce::Colours::red.interpolatedWith(juce::Colours::blue, 0.5f).getARGB()},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CvColour::GetColour(shared, c.text).getARGB(), c.argb);
    }
}

TEST(CvColourText, RefusesMalformedTextsWithTheirMessages)
{
    const ColourShared shared;
    const std::pair<const char*, std::string> cases[] = {
        {"", "Attribute color empty"},
        {"White", "Attribute color malformed White"},
        {"0xFFF", "Attribute color malformed 0xFFF"},
        {"1234567", "Attribute color malformed 1234567"},
        {"accent/", "Attribute color malformed accent/. Expecting color formated as COLOR_NAME/alpha_value."},
        {"/50", "Attribute color malformed /50. Expecting color formated as COLOR_NAME/alpha_value."},
        {"nosuch/50", "nosuch is not a valid color constant name."},
        {"red/50", "red is not a valid color constant name."},
        {"0xFF0000/50", "0xFF0000 is not a valid color constant name."},
        {"mix(red, blue, 0.5)", "Attribute color malformed mix(red, blue, 0.5). Expecting color formated as "
                                "mix(colorA,colorB,amountOfB)."},
        {"mixer-bg",
         "Attribute color malformed mixer-bg. Expecting color formated as mix(colorA,colorB,amountOfB)."},
        {"mix(red,mix(blue,green,0.5),0.25)", "Attribute color malformed "},
    };
    for (const auto& [text, message] : cases)
    {
        SCOPED_TRACE(text);
        const std::string error = ErrorOf([&] { CvColour::GetColour(shared, text); });
        EXPECT_EQ(error.substr(0, message.size()), message);
    }
}

TEST(CvColourText, TryParseNeverThrowsAndParseNamesTheText)
{
    EXPECT_FALSE(CvColour::TryParseColour("White").has_value());
    EXPECT_FALSE(CvColour::TryParseColour("#").has_value());
    EXPECT_EQ(CvColour::TryParseColour("#102030")->getARGB(), 0xFF102030u);
    EXPECT_EQ(ErrorOf([] { CvColour::ParseColour("nocolour"); }), "Attribute color malformed nocolour");
}

TEST(CvColourText, AttributeReaders)
{
    const ColourShared shared;
    auto document = DeclarativeUI::Testing::Parse(R"(<n fill="accent/50"/>)");
    const auto* node = document->root;
    EXPECT_EQ(CvColour::GetColourAttribute("fill", node, nullptr, shared, "ctx").getARGB(), 0x40102030u);
    EXPECT_FALSE(CvColour::GetOptionalColourAttribute("stroke", node, nullptr, shared).has_value());
    EXPECT_NE(
        ErrorOf([&] { CvColour::GetColourAttribute("stroke", node, nullptr, shared, "ctx"); }).find("stroke"),
        std::string::npos);
    EXPECT_EQ(ErrorOf([&] { CvColour::GetColourFromAttribute(nullptr, shared); }),
              "Attribute color empty - should be tested before calling function");
}

TEST(CvColourTable, UnknownNamesAreRedAndLoggedOnceAndCannotBeSet)
{
    LogCapture log;
    CSingleton<CvColour>::deleteInstance();
    CvColour* table = CSingleton<CvColour>::getInstance();
    EXPECT_EQ(table->GetColour("scrollbar-bg").getARGB(), 0x00FFFFFFu);
    EXPECT_EQ(table->GetColour("window-title-bg").getARGB(), 0xFF111015u);
    EXPECT_EQ(table->GetColour("no-such-name").getARGB(), 0xFFFF0000u);
    EXPECT_EQ(log.Count("Colour no-such-name not found."), 1);

    EXPECT_EQ(ErrorOf([&] { table->SetColour("no-such-name", juce::Colours::blue); }),
              "Colour no-such-name not defined.");
    table->SetColour("window-bg", juce::Colours::blue);
    EXPECT_EQ(table->GetColour("window-bg"), juce::Colours::blue);
    EXPECT_EQ(table->GetColour("no-such-name").getARGB(), 0xFFFF0000u);

    CSingleton<CvColour>::deleteInstance();
    EXPECT_EQ(CSingleton<CvColour>::getInstance()->GetColour("window-bg").getARGB(), 0xFF27272Du);
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
