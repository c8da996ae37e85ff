#pragma once

// A software renderer that also records the rectangles it fills and the images it draws (or paints
// the current brush through), with the fill in force at the time, so that tests can check what a painter
// asked for as well as pixels.

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace Corvane::JuceCorvaneLib::Testing
{

class RecordingContext : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    using Base = juce::LowLevelGraphicsSoftwareRenderer;
    using Base::fillRect;

    struct FilledRect
    {
        juce::Rectangle<float> area;
        juce::FillType fill;
    };
    struct DrawnImage
    {
        int width;
        int height;
        juce::AffineTransform transform;
        juce::FillType fill;
    };

    explicit RecordingContext(const juce::Image& image) : Base(image) {}

    void setFill(const juce::FillType& fill) override
    {
        current = fill;
        Base::setFill(fill);
    }
    void fillRect(const juce::Rectangle<float>& area) override
    {
        rects.push_back({area, current});
        Base::fillRect(area);
    }
    void drawImage(const juce::Image& image, const juce::AffineTransform& transform) override
    {
        images.push_back({image.getWidth(), image.getHeight(), transform, current});
        Base::drawImage(image, transform);
    }
    // An image drawn with the current brush through its alpha channel arrives as an image clip.
    void clipToImageAlpha(const juce::Image& image, const juce::AffineTransform& transform) override
    {
        images.push_back({image.getWidth(), image.getHeight(), transform, current});
        Base::clipToImageAlpha(image, transform);
    }

    std::vector<FilledRect> rects;
    std::vector<DrawnImage> images;
    juce::FillType current;
};

} // namespace Corvane::JuceCorvaneLib::Testing
