// Linked into tests that put windows on a bare test X server. Such a server has no window manager,
// so the window-manager atoms that JUCE looks up without creating them are missing, and setting up
// a window's properties fails. They are created here, before JUCE opens the display. Kept out of
// the tests' own sources: Xlib's macros clash with JUCE's names.

#include <X11/Xlib.h>

#include <initializer_list>

namespace
{

const bool windowManagerAtomsCreated = []
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    for (const char* name :
         {"WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "WM_CHANGE_STATE", "WM_STATE", "_NET_WM_PING",
          "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_FULLSCREEN", "_NET_WM_WINDOW_TYPE",
          "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_WINDOW_TYPE_COMBO", "_NET_WM_ALLOWED_ACTIONS",
          "_NET_FRAME_EXTENTS", "_NET_WORKAREA", "_MOTIF_WM_HINTS", "_WIN_HINTS", "KWM_WIN_DECORATION",
          "_KDE_NET_WM_WINDOW_TYPE_OVERRIDE"})
        XInternAtom(display, name, False);
    // Kept open: a test server resets, and forgets the atoms, when its last client leaves.
    return true;
}();

} // namespace
