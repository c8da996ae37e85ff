#include "jucecorvanelib/src/EncodeArgbPng.h"

#include <juce_graphics/juce_graphics.h>

namespace Corvane::JuceCorvaneLib
{

std::string EncodeArgbPng(int width, int height, const std::vector<std::uint32_t>& pixels)
{
    juce::Image image(juce::Image::ARGB, width, height, false);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelAt(x, y,
                             juce::Colour(pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]));
    juce::MemoryOutputStream png;
    juce::PNGImageFormat().writeImageToStream(image, png);
    return std::string(static_cast<const char*>(png.getData()), png.getDataSize());
}

} // namespace Corvane::JuceCorvaneLib
