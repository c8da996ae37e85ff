// Alert windows need the desktop's monitor area, so this drawing test runs with a display; the
// image is written to build/<preset>/test-artefacts/lookandfeel.

#include "jucecorvanelib/src/BaseLookAndFeel.h"
#include "jucecorvanelib/tests/ImageProbes.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"
#include "jucecorvanelib/tests/TestResources.h"

#include <gtest/gtest.h>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using Testing::ExpectPixels;
using Testing::SaveImage;

TEST(AlertDrawing, AlertWindowIsDrawnLikeTheClassicOne)
{
    Testing::UseTreeResources();
    auto lookAndFeel = std::make_unique<BaseLookAndFeel>("alert");
    juce::AlertWindow alert("Firmware", "The update has finished.", juce::MessageBoxIconType::InfoIcon);
    alert.setLookAndFeel(lookAndFeel.get());
    alert.addButton("OK", 1);
    alert.setSize(300, 150);
    const juce::Image image = alert.createComponentSnapshot(alert.getLocalBounds(), true, 1.0f);
    SaveImage(image, "alertwindow");
    const juce::Colour background = alert.findColour(juce::AlertWindow::backgroundColourId);
    const juce::Colour outline = alert.findColour(juce::AlertWindow::outlineColourId);
    ExpectPixels(image,
                 {{0, 75, outline.getARGB()}, {150, 0, outline.getARGB()}, {290, 140, background.getARGB()}});
    EXPECT_EQ(lookAndFeel->getAlertWindowButtonHeight(), 20);
    EXPECT_EQ(lookAndFeel->getAlertBoxWindowFlags(), 0x40000100);
    alert.setLookAndFeel(nullptr);
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
