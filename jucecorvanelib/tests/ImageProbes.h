#pragma once

// Test helpers of the drawing tests: an image is kept in the artefact folder for a look by eye,
// and checked at a few chosen pixels.

#include "jucecorvanelib/tests/TestResources.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace Corvane::JuceCorvaneLib::Testing
{

struct Probe
{
    int x;
    int y;
    juce::uint32 argb;
};

inline void SaveImage(const juce::Image& image, const std::string& name)
{
    const juce::File file((ArtefactFolder() / (name + ".png")).string());
    file.deleteFile();
    juce::FileOutputStream out(file);
    ASSERT_TRUE(out.openedOk());
    juce::PNGImageFormat().writeImageToStream(image, out);
}

inline void ExpectPixels(const juce::Image& image, std::initializer_list<Probe> probes)
{
    for (const auto& probe : probes)
        EXPECT_EQ(image.getPixelAt(probe.x, probe.y).getARGB(), probe.argb)
            << "pixel (" << probe.x << ", " << probe.y << ")";
}

} // namespace Corvane::JuceCorvaneLib::Testing
