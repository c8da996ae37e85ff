#include "jucecorvanelib/src/graphics/DrawableImage.h"

#include "jucecorvanelib/src/CorvaneImageManager.h"
#include "jucecorvanelib/src/DeclarativeUI/BasicShared.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"

namespace Corvane::JuceCorvaneLib
{

DrawableImage::DrawableImage(std::string title) : CvDrawable(std::move(title)) {}

DrawableImage::~DrawableImage() = default;

void DrawableImage::InitFromXML(const Node* node, const Node* styleNode, Shared& shared,
                                const std::string& prefix, bool readBounds)
{
    CvDrawable::InitFromXML(node, styleNode, shared, prefix, readBounds);
    const auto image = XMLUtils::GetResolvedAttribute(shared, "bg-image", node, styleNode);
    if (!image)
        return;
    if (image->empty())
    {
        m_imagePath.clear();
        return;
    }
    std::string found;
    if (CSingleton<CorvaneImageManager>::getInstance()->FindImageFile(*image, found, false, true))
        m_imagePath = found;
}

void DrawableImage::Draw(juce::Graphics& g) const
{
    GetBackground().Fill(g, ComputeShape());
    if (!m_imagePath.empty())
    {
        // The manager reloads an image that its cache lacks.
        const juce::Image image = CSingleton<CorvaneImageManager>::getInstance()->GetImage(m_imagePath);
        if (image.isValid())
        {
            const juce::Rectangle<float> area = GetArea();
            const bool clipped = GetRoundedCorners() != 0 && GetRoundedCornersSize() > 0.0f;
            const juce::Graphics::ScopedSaveState saved(g);
            if (clipped)
                g.reduceClipRegion(ShapeToPath(GetShape()));
            g.drawImage(image, area, juce::RectanglePlacement::stretchToFit);
        }
    }
    DrawBorder(g);
    DrawText(g);
    GetForeground().Fill(g, ComputeShape());
}

} // namespace Corvane::JuceCorvaneLib
