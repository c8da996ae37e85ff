#include "tools/screenshots/PngFile.h"

#include <juce_graphics/juce_graphics.h>

namespace Corvane::Screenshots
{

bool WritePng(const Capture& capture, const std::string& path)
{
    if (capture.pixels.empty())
        return false;
    juce::Image image(juce::Image::ARGB, capture.width, capture.height, false, juce::SoftwareImageType());
    {
        juce::Image::BitmapData data(image, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < capture.height; ++y)
            for (int x = 0; x < capture.width; ++x)
                data.setPixelColour(
                    x, y, juce::Colour(capture.pixels[static_cast<std::size_t>(y * capture.width + x)]));
    }
    const juce::File file(path);
    file.deleteFile();
    juce::FileOutputStream out(file);
    juce::PNGImageFormat png;
    return out.openedOk() && png.writeImageToStream(image, out);
}

} // namespace Corvane::Screenshots
