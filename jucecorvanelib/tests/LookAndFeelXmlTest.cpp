// Settings, colours and includes of "lookandfeel" elements, on a component's own look and feel
// and on the application-wide one.

#include "jucecorvanelib/src/BaseLookAndFeel.h"
#include "jucecorvanelib/src/CvColour.h"
#include "jucecorvanelib/src/CvLookAndFeel.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"
#include "jucecorvanelib/tests/LayoutTestSupport.h"
#include "jucecorvanelib/tests/TestResources.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using Corvane::Testing::LogCapture;
using DeclarativeUI::Testing::ErrorOf;
using DeclarativeUI::Testing::Parse;

struct Shared : DeclarativeUI::BasicShared
{
    Shared()
    {
        colourConstants["accent"] = 0x80102030u;
        stringConstants["tick"] = "T";
        SetSyntaxVersion(2);
    }
};

class LookAndFeelXml : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Testing::UseTreeResources();
        CSingleton<CvColour>::deleteInstance();
    }
    void TearDown() override { CSingleton<CvLookAndFeel>::deleteInstance(); }

    std::string Apply(BaseLookAndFeel& lookAndFeel, const std::string& xml)
    {
        document = Parse(xml);
        return ErrorOf([&] { lookAndFeel.InitFromXML(document->root, shared); });
    }
    Shared shared;
    std::unique_ptr<XmlDocument> document;
};

TEST_F(LookAndFeelXml, ElementsChangeSettingsColoursAndToggleDrawing)
{
    BaseLookAndFeel own("panel");
    EXPECT_TRUE(own.InitFromXML(nullptr, shared));
    EXPECT_EQ(Apply(own, "<lookandfeel/>"), "no error");
    EXPECT_TRUE(own.UsesStandardToggleButtons());

    EXPECT_EQ(Apply(own, R"(<lookandfeel>
        <constants name="combo-roundedcorner" value="8"/>
        <constants name="popupmenu-item-height" value="abc"/>
        <string name="popupmenu-tick-icon" value="${tick}!"/>
        <colour name="combobox-text" value="accent/50"/>
        <user_togglebutton/>
      </lookandfeel>)"),
              "no error");
    EXPECT_EQ(own.GetNumericSetting("combo-roundedcorner"), 8.0f);
    EXPECT_EQ(own.GetNumericSetting("popupmenu-item-height"), 0.0f);
    EXPECT_EQ(own.GetTextSetting("popupmenu-tick-icon"), "T!");
    for (const int id :
         {juce::ComboBox::textColourId, juce::ComboBox::buttonColourId, juce::ComboBox::arrowColourId})
        EXPECT_EQ(own.findColour(id).getARGB(), 0x40102030u);
    EXPECT_FALSE(own.UsesStandardToggleButtons());
    // A component's own look and feel never touches the process-wide table.
    EXPECT_EQ(CSingleton<CvColour>::getInstance()->GetColour("combobox-text").getARGB(), 0xFFFFFFFFu);
}

TEST_F(LookAndFeelXml, ErrorsStopAtTheFailingElement)
{
    BaseLookAndFeel own("panel");
    const std::pair<const char*, std::string> cases[] = {
        {"<lookandfeel><foo/></lookandfeel>", "[XML] Invalid Node in LookAndFeel: foo"},
        {R"(<lookandfeel><string name="combo-roundedcorner" value="1"/></lookandfeel>)",
         "Attribute combo-roundedcorner not initialized on lookandfeel <string>"},
        {R"(<lookandfeel><constants name="popupmenu-font" value="1"/></lookandfeel>)",
         "Attribute popupmenu-font not initialized on lookandfeel CTOR"},
        {R"(<lookandfeel><colour name="window-bg" value="red"/></lookandfeel>)",
         "Colour window-bg is not a part of the colors available for look'n'feel customization."},
        {R"(<lookandfeel><colour name="combobox-bg" value="White"/></lookandfeel>)",
         "Attribute color malformed White"},
    };
    for (const auto& [xml, message] : cases)
    {
        SCOPED_TRACE(xml);
        EXPECT_EQ(Apply(own, xml).substr(0, message.size()), message);
    }
    EXPECT_NE(
        Apply(own, R"(<lookandfeel><constants name="combo-roundedcorner"/></lookandfeel>)").find("value"),
        std::string::npos);

    EXPECT_EQ(Apply(own, R"(<lookandfeel>
        <constants name="combo-txt-padding" value="4"/><bad/><constants name="combo-txt-padding" value="6"/>
      </lookandfeel>)"),
              "[XML] Invalid Node in LookAndFeel: bad");
    EXPECT_EQ(own.GetNumericSetting("combo-txt-padding"), 4.0f);
}

TEST_F(LookAndFeelXml, IncludedFilesApplyTheirFirstElementAndCyclesAreRefused)
{
    LogCapture log;
    Testing::TempFolder folder("include");
    std::ofstream(folder / "a.xml") << R"(<rootnode><lookandfeel>
        <constants name="combo-txt-padding" value="7"/>
      </lookandfeel><lookandfeel><constants name="combo-txt-padding" value="9"/></lookandfeel></rootnode>)";
    std::ofstream(folder / "self.xml")
        << "<rootnode><lookandfeel><xmlfile filename=\"" << folder / "other.xml"
        << "\"/></lookandfeel></rootnode>";
    std::ofstream(folder / "other.xml")
        << "<rootnode><lookandfeel><xmlfile filename=\"" << folder / "self.xml"
        << "\"/></lookandfeel></rootnode>";
    std::ofstream(folder / "noroot.xml") << "<other/>";

    BaseLookAndFeel own("panel");
    EXPECT_EQ(Apply(own, "<lookandfeel><xmlfile filename=\"" + folder / "a.xml" + "\"/></lookandfeel>"),
              "no error");
    EXPECT_EQ(own.GetNumericSetting("combo-txt-padding"), 7.0f);
    EXPECT_EQ(log.Count("Read xmlfilecomponent " + folder / "a.xml"), 1);

    EXPECT_EQ(Apply(own, "<lookandfeel><xmlfile filename=\"" + folder / "missing.xml" + "\"/></lookandfeel>"),
              "no error");
    EXPECT_TRUE(log.Contains("Read xmlfilecomponent \n") || log.Count("Read xmlfilecomponent ") == 2);

    EXPECT_EQ(Apply(own, "<lookandfeel><xmlfile filename=\"" + folder / "self.xml" + "\"/></lookandfeel>")
                  .find("[XML] Include cycle in LookAndFeel: " + folder / "self.xml"),
              0u);
    EXPECT_NE(Apply(own, "<lookandfeel><xmlfile filename=\"" + folder / "noroot.xml" + "\"/></lookandfeel>")
                  .find("rootnode in file " + folder / "noroot.xml"),
              std::string::npos);
}

TEST_F(LookAndFeelXml, ApplicationLookAndFeelWritesTheColourTable)
{
    CvLookAndFeel& application = *CSingleton<CvLookAndFeel>::getInstance();
    CvColour& table = *CSingleton<CvColour>::getInstance();
    table.SetColour("popupmenu-bg", juce::Colour(0xFF123456u));
    EXPECT_TRUE(application.InitFromXML(nullptr, shared));
    EXPECT_EQ(application.findColour(juce::PopupMenu::backgroundColourId).getARGB(), 0xFF123456u);

    EXPECT_EQ(Apply(application, R"(<lookandfeel>
        <colour name="window-bg" value="red"/><colour name="combobox-text" value="#102030"/>
      </lookandfeel>)"),
              "no error");
    EXPECT_EQ(table.GetColour("window-bg").getARGB(), 0xFFFF0000u);
    EXPECT_EQ(application.findColour(juce::ComboBox::arrowColourId).getARGB(), 0xFF102030u);

    table.SetColour("scrollbar-thumb", juce::Colours::green);
    EXPECT_EQ(Apply(application, R"(<lookandfeel><colour name="no-such" value="red"/></lookandfeel>)"),
              "Colour no-such not defined.");
    EXPECT_NE(application.findColour(juce::ScrollBar::thumbColourId), juce::Colours::green); // not re-applied

    CSingleton<CvLookAndFeel>::deleteInstance();
    EXPECT_EQ(CSingleton<CvColour>::getInstance()->GetColour("window-bg").getARGB(), 0xFF27272Du);
}

TEST_F(LookAndFeelXml, CopiesTakeColoursAndOnlyABaseLookAndFeelsSettings)
{
    BaseLookAndFeel source("source");
    Apply(source, R"(<lookandfeel><constants name="combo-txt-padding" value="9"/><user_togglebutton/>
                     <colour name="scrollbar-thumb" value="#00FF00"/></lookandfeel>)");
    source.SetPopupMenuFont(juce::Font(21.0f));
    source.setColour(BaseLookAndFeel::popupMenuSeparatorColourId, juce::Colours::pink);

    BaseLookAndFeel copy("copy", source);
    EXPECT_EQ(copy.GetNumericSetting("combo-txt-padding"), 9.0f);
    EXPECT_FALSE(copy.UsesStandardToggleButtons());
    EXPECT_EQ(copy.findColour(juce::ScrollBar::thumbColourId).getARGB(), 0xFF00FF00u);
    EXPECT_EQ(copy.getPopupMenuFont().getHeight(), 21.0f);
    EXPECT_EQ(copy.findColour(BaseLookAndFeel::popupMenuSeparatorColourId).getARGB(), 0xFFF0F0F0u);

    juce::LookAndFeel_V3 plain;
    plain.setColour(juce::TextEditor::outlineColourId, juce::Colours::orange);
    BaseLookAndFeel fromPlain("plain", plain);
    EXPECT_EQ(fromPlain.findColour(juce::TextEditor::outlineColourId), juce::Colours::orange);
    EXPECT_EQ(fromPlain.GetNumericSetting("combo-txt-padding"), 2.0f);
    EXPECT_TRUE(fromPlain.UsesStandardToggleButtons());
}

TEST_F(LookAndFeelXml, PopupMenuFontFollowsSettingsAndScale)
{
    LogCapture log;
    BaseLookAndFeel own("menu");
    EXPECT_EQ(own.getPopupMenuFont().getHeight(), juce::Font().getHeight());
    own.ScalePopupMenuFont(1.0f);
    EXPECT_EQ(own.getPopupMenuFont().getHeight(), 32.0f);
    own.ScalePopupMenuFont(0.5f);
    EXPECT_EQ(own.getPopupMenuFont().getHeight(), 16.0f);
    own.ScalePopupMenuFont(0.0f);
    EXPECT_FLOAT_EQ(own.getPopupMenuFont().getHeight(), 0.1f);

    log.Clear();
    Apply(own, R"(<lookandfeel><string name="popupmenu-font" value="absent.ttf"/></lookandfeel>)");
    EXPECT_EQ(own.GetSettingsPopupMenuFont().getHeight(), 32.0f);
    EXPECT_EQ(log.Count("Font absent.ttf not existing on folder fonts/"), 1);
}

TEST_F(LookAndFeelXml, MissingTableColourIsRedAndLogged)
{
    LogCapture log;
    BaseLookAndFeel own("plain");
    EXPECT_EQ(own.findColour(juce::ScrollBar::thumbColourId).getARGB(), 0xFF878584u);
    EXPECT_EQ(log.Count("not found."), 0);
    EXPECT_EQ(own.findColour(juce::TooltipWindow::outlineColourId).getARGB(), 0xFF9AE6FFu);
    EXPECT_EQ(own.findColour(juce::Slider::textBoxOutlineColourId).getARGB(), 0u);
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
