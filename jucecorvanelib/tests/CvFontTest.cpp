// Fonts by family or file name, and the case check of file references.

#include "jucecorvanelib/src/CvFont.h"
#include "jucecorvanelib/src/CaseChecker.h"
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

class CvFontTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Testing::UseTreeResources();
        CSingleton<CvFont>::deleteInstance();
    }
    void TearDown() override { CSingleton<CvFont>::deleteInstance(); }
    CvFont& fonts = *CSingleton<CvFont>::getInstance();
};

TEST_F(CvFontTest, FileFontsLoadOnceAndMapTheirFamilyBack)
{
    LogCapture log;
    CvFont& manager = *CSingleton<CvFont>::getInstance();
    const juce::Font inter = manager.GetFont("Inter-Regular.ttf");
    EXPECT_EQ(log.Count("Font Inter-Regular.ttf not available on the system"), 1);
    EXPECT_EQ(inter.getHeight(), 14.0f);
    EXPECT_EQ(manager.GetFontName(inter.getTypefaceName().toStdString()), "Inter-Regular.ttf");
    manager.GetFont("Inter-Regular.ttf");
    EXPECT_EQ(log.Count("not available on the system"), 1);
    EXPECT_EQ(manager.GetFontName("Never Produced"), "Never Produced");
}

TEST_F(CvFontTest, IconFontHasTheCloseGlyph)
{
    CvFont& manager = *CSingleton<CvFont>::getInstance();
    const juce::Font icons = manager.GetFont("Corvane.ttf");
    for (const juce::juce_wchar code : {0xE905, 0xE908, 0xEA1C})
    {
        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        icons.getTypefacePtr()->getGlyphPositions(juce::String::charToString(code), glyphs, offsets);
        ASSERT_EQ(glyphs.size(), 1);
        juce::Path outline;
        icons.getTypefacePtr()->getOutlineForGlyph(glyphs[0], outline);
        EXPECT_FALSE(outline.isEmpty()) << std::hex << code;
    }
    EXPECT_NO_THROW(manager.GetFont("fontawesome-webfont.ttf"));
}

TEST_F(CvFontTest, PlaceholderFamiliesNeedNoFileAndMissingFilesThrowEveryTime)
{
    LogCapture log;
    CvFont& manager = *CSingleton<CvFont>::getInstance();
    EXPECT_EQ(manager.GetFont("<Serif>").getTypefaceName(), "<Serif>");
    EXPECT_EQ(log.Count("not available on the system"), 0);
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_EQ(ErrorOf([&] { manager.GetFont("missing-font.ttf"); }),
                  "Font missing-font.ttf not existing on folder fonts/");
    EXPECT_EQ(log.Count("Font missing-font.ttf not available on the system"), 2);
}

TEST(CaseChecker, ReportsTheFirstWronglyCasedComponent)
{
    Testing::TempFolder folder("case");
    std::filesystem::create_directories(folder.path / "images");
    std::ofstream(folder / "images/Knob.png") << "x";

    CaseChecker checker;
    checker.Check(folder / "does/not/exist"); // off: nothing happens
    checker.SetEnabled(true);
    EXPECT_EQ(ErrorOf([&] { checker.Check(folder / "images/knob.png"); }),
              "Path " + folder / "images/knob.png" + " doesn't have the right case: expected Knob.png");
    EXPECT_EQ(ErrorOf([&] { checker.Check(folder / "Images/Knob.png"); }),
              "Path " + folder / "Images" + " doesn't have the right case: expected images");
    EXPECT_EQ(ErrorOf([&] { checker.Check(folder / "images/none.png"); }),
              "Internal error: path doesn't exist: " + folder / "images/none.png");

    checker.Check(folder / "images/Knob.png");
    std::filesystem::remove(folder.path / "images/Knob.png");
    EXPECT_NO_THROW(checker.Check(folder / "images/Knob.png")); // recorded: not listed again
    checker.Clear();
    EXPECT_THROW(checker.Check(folder / "images/Knob.png"), CException);
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
