// Alert windows need the desktop's monitor area, so this drawing test runs with a display; the
// image is written to build/<preset>/test-artefacts/lookandfeel.

#include "jucecorvanelib/src/BaseLookAndFeel.h"
#include "jucecorvanelib/tests/ImageProbes.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"
#include "jucecorvanelib/tests/TestResources.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

namespace Corvane::JuceCorvaneLib
{
namespace
{

// A bare test X server has no window manager, so the window-manager atoms that JUCE looks up
// without creating them are missing, and setting up a window's properties fails. They are
// created here, before JUCE opens the display.
const bool windowManagerAtoms = []
{
    if (Display* display = XOpenDisplay(nullptr))
    {
        for (const char* name :
             {"WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "WM_CHANGE_STATE", "WM_STATE",
              "_NET_WM_PING", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_FULLSCREEN",
              "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_WINDOW_TYPE_COMBO",
              "_NET_WM_ALLOWED_ACTIONS", "_NET_FRAME_EXTENTS", "_NET_WORKAREA", "_MOTIF_WM_HINTS",
              "_WIN_HINTS", "KWM_WIN_DECORATION", "_KDE_NET_WM_WINDOW_TYPE_OVERRIDE"})
            XInternAtom(display, name, False);
        // Kept open: a test server resets, and forgets the atoms, when its last client leaves.
        static_cast<void>(display);
    }
    return true;
}();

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
