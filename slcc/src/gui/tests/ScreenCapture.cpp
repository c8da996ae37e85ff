#include "slcc/src/gui/tests/ScreenCapture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace Corvane::SonicLoom::Testing
{

std::vector<std::uint32_t> CaptureScreenArea(int x, int y, int width, int height)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return {};
    XSync(display, False);
    std::vector<std::uint32_t> pixels;
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image != nullptr)
    {
        pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                pixels.push_back(0xFF000000u |
                                 (static_cast<std::uint32_t>(XGetPixel(image, column, row)) & 0xFFFFFFu));
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return pixels;
}

} // namespace Corvane::SonicLoom::Testing
