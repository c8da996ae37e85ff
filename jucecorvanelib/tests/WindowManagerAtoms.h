#pragma once

// Tests that put windows on a bare test X server include this once. Such a server has no window
// manager, so the window-manager atoms that JUCE looks up without creating them are missing, and
// setting up a window's properties fails. They are created here, before JUCE opens the display.
// The test links X11.

#include <X11/Xlib.h>

namespace Corvane::JuceCorvaneLib::Testing
{

inline const bool windowManagerAtomsCreated = []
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
        return true;
    }
    return false;
}();

} // namespace Corvane::JuceCorvaneLib::Testing
