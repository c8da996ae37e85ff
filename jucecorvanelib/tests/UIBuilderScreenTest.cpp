// The UI builder on the test display: a layout of our own built into the root view of a window,
// a template of it built again from code, the whole view painted into
// build/<preset>/test-artefacts/lookandfeel/uibuilder-layout.png; and the designers' colour picker
// writing its colours to the desktop folder.

#include "basictools/Resources.h"
#include "basictools/StandardFolders.h"
#include "jucecorvanelib/src/DeclarativeUI/BaseView.h"
#include "jucecorvanelib/src/DeclarativeUI/ColorSelector.h"
#include "jucecorvanelib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvanelib/tests/ImageProbes.h"
#include "jucecorvanelib/tests/LayoutBuildSupport.h"
#include "jucecorvanelib/tests/TestResources.h"
#include "testsupport/TempFolder.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

void Pump(int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil(milliseconds);
}

std::string FixturePath(const std::string& name)
{
    const char* source = std::getenv("SL_SOURCE_DIR");
    return std::string(source != nullptr ? source : ".") + "/jucecorvanelib/tests/layouts/" + name;
}

TEST(UIBuilderScreen, ALayoutBuiltIntoTheRootViewOfAWindow)
{
    juce::ScopedJuceInitialiser_GUI juce;
    ViewComp view("view");
    Testing::TestUIBuilder builder(&view);
    BaseView base(&builder, &view, true);
    builder.SetBaseView(&base);
    view.SetBaseView(&base);
    view.SetSize(480, 320);
    base.addToDesktop(0);
    base.setTopLeftPosition(0, 0);
    base.setVisible(true);

    ASSERT_TRUE(builder.BuildUI(FixturePath("uibuilder-screen.xml"), {}, {}, false))
        << builder.GetLastError();
    const auto& components = builder.GetSharedState().namedComponents;
    SmartComponent* side = components.at("Built from code");
    builder.BuildTemplate(
        "Card", side,
        {{"Caption", std::string("From code")}, {"Shade", ArgbColour(0xFFA03060u)}, {"Width", 150.0}});
    Pump(50);

    EXPECT_EQ(components.at("Header")->getBounds(), juce::Rectangle<int>(10, 10, 460, 36));
    EXPECT_EQ(components.at("Card 3")->getBounds(), juce::Rectangle<int>(10, 110, 150, 40));
    SmartComponent* fromCode = components.at("From code");
    EXPECT_EQ(fromCode->getParentComponent(), side);
    EXPECT_EQ(fromCode->getBounds(), juce::Rectangle<int>(10, 10, 150, 40));
    // The wiring: hiding the switch hides the marker.
    EXPECT_TRUE(components.at("Marker")->isVisible());

    const juce::Image image = view.createComponentSnapshot(view.getLocalBounds(), true, 1.0f);
    JuceCorvaneLib::Testing::SaveImage(image, "uibuilder-layout");
    JuceCorvaneLib::Testing::ExpectPixels(image, {
                                                     {465, 15, 0xFF37474Fu},  // the header's right end
                                                     {15, 300, 0xFF263238u},  // the body
                                                     {26, 70, 0xFF3060A0u},   // the first card
                                                     {253, 70, 0xFFC08020u},  // the switch
                                                     {365, 75, 0xFF20A040u},  // the marker
                                                     {266, 130, 0xFFA03060u}, // the card built from code
                                                     {5, 5, 0xFF101418u},     // the root's own colour
                                                 });

    components.at("Switch")->setVisible(false);
    EXPECT_FALSE(components.at("Marker")->isVisible());
    base.removeFromDesktop();
    view.DeleteAllSmartChildren();
}

TEST(UIBuilderScreen, TheColourPickerWritesItsColoursToTheDesktop)
{
    juce::ScopedJuceInitialiser_GUI juce;
    Corvane::Testing::TempFolder root("picker", Corvane::Testing::TempFolder::AsRoot::Yes);
    std::string desktop;
    ASSERT_TRUE(GetStandardFolderPath(StandardFolder::kDesktop, desktop));
    std::filesystem::create_directories(desktop);
    ColorSelector picker;
    EXPECT_EQ(picker.getName(), "Color Selector : MyColor");
    picker.GetSelector().setCurrentColour(juce::Colour(0xFF00FF00u), juce::sendNotificationAsync);
    Pump(100);

    const juce::File file(desktop + "color.txt");
    EXPECT_EQ(file.loadFileAsString().toStdString(), "MyColor : ff00ff00\n");
    EXPECT_EQ(picker.GetEntries().front().colour, 0xFF00FF00u);
    // One entry: stepping wraps to itself.
    picker.keyStateChanged(true);
    EXPECT_EQ(picker.GetCurrentIndex(), 0);
}

} // namespace
} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
