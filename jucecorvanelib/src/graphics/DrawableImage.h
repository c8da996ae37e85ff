#pragma once

#include "jucecorvanelib/src/graphics/CvDrawable.h"

#include <string>

namespace Corvane::JuceCorvaneLib
{

// A skin that also paints an image file ("drawable-image" elements): the image is stretched into
// the drawable's area, clipped to its rounded outline when the corners are rounded.
class DrawableImage : public CvDrawable
{
public:
    explicit DrawableImage(std::string title = std::string());
    ~DrawableImage() override;

    // The skin, then "bg-image" (that exact name, whatever the prefix).
    void InitFromXML(const Node* node, const Node* styleNode, Shared& shared, const std::string& prefix,
                     bool readBounds) override;
    // Background, image, border, text, foreground.
    void Draw(juce::Graphics& g) const override;

    const std::string& GetImagePath() const { return m_imagePath; }
    void SetImagePath(const std::string& path) { m_imagePath = path; }

private:
    // The file path the image manager resolved; empty draws no image.
    std::string m_imagePath;
};

} // namespace Corvane::JuceCorvaneLib
