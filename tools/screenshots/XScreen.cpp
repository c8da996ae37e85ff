#include "tools/screenshots/XScreen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace Corvane::Screenshots
{
namespace
{
// One connection for the tool's life: a test server resets when its last client leaves.
Display* Connection()
{
    static Display* const display = XOpenDisplay(nullptr);
    return display;
}

// The window's name as its bytes, whatever their encoding type (JUCE writes UTF-8 names, which
// XFetchName refuses).
bool HasTitle(Display* display, Window window, const std::string& title)
{
    XTextProperty name{};
    if (XGetWMName(display, window, &name) == 0 || name.value == nullptr)
        return false;
    const bool same = std::string(reinterpret_cast<const char*>(name.value), name.nitems) == title;
    XFree(name.value);
    return same;
}
} // namespace

std::optional<ScreenArea> FindWindow(const std::string& title)
{
    Display* display = Connection();
    if (display == nullptr)
        return std::nullopt;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0)
        return std::nullopt;
    std::optional<ScreenArea> found;
    for (unsigned int i = 0; i < count && !found; ++i)
    {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) == 0 ||
            attributes.map_state != IsViewable || !HasTitle(display, children[i], title))
            continue;
        found = ScreenArea{attributes.x, attributes.y, attributes.width, attributes.height};
    }
    if (children != nullptr)
        XFree(children);
    return found;
}

Capture CaptureArea(const ScreenArea& area)
{
    Capture capture;
    Display* display = Connection();
    if (display == nullptr || area.width <= 0 || area.height <= 0)
        return capture;
    XImage* image =
        XGetImage(display, DefaultRootWindow(display), area.x, area.y, static_cast<unsigned int>(area.width),
                  static_cast<unsigned int>(area.height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return capture;
    capture.width = area.width;
    capture.height = area.height;
    capture.pixels.reserve(static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height));
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x)
            capture.pixels.push_back(0xFF000000u |
                                     static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFFu));
    XDestroyImage(image);
    return capture;
}

} // namespace Corvane::Screenshots
