#include "jucecorvanelib/src/widgets/ImageVuMeter.h"

#include "jucecorvanelib/src/DeclarativeUI/ConstantResolution.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"

#include <cmath>

namespace Corvane::JuceCorvaneLib
{

ImageVuMeter::ImageVuMeter(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                           int paramId)
    : IVuMeter(name, generator, paramId)
{
}

ImageVuMeter::~ImageVuMeter() = default;

void ImageVuMeter::SetAttributes(const xml_tools::Node& node, DeclarativeUI::SShared& shared)
{
    IVuMeter::SetAttributes(node, shared);
    const xml_tools::Node* style = DeclarativeUI::GetNodePredefinedStyle(shared, &node);
    imageCount = XMLUtils::GetEvaluatedAttribute<int>("image-nb", &node, style, 0, shared.numericConstants);
    const int overlap =
        XMLUtils::GetEvaluatedAttribute<int>("peak-image-overlap", &node, style, 0, shared.numericConstants);
    const auto text = [&](const char* name)
    {
        const xml_tools::Attribute* attribute = XMLUtils::GetAttribute(name, &node, style);
        return attribute == nullptr
                   ? std::string()
                   : DeclarativeUI::ResolveConstantsAndTranslate(
                         shared, std::string_view(attribute->value(), attribute->value_size()));
    };
    VuMeterImages::ResolveImages(*this, imageCount, text("fg-image"), text("peak-image"), false, overlap,
                                 vertical, peakBands);
    // An image meter draws its peak as an image: no cursor size is needed.
    showPeak = peakHoldFrames > 0;
}

bool ImageVuMeter::NeedsRepaint(bool isPeak, float oldValue, float newValue)
{
    if (imageCount >= 2)
    {
        const int k = VuMeterImages::FrameIndex(imageCount, newValue);
        return isPeak ? k - 1 != peakFrame : k + 1 != fgFrame;
    }
    return std::abs(oldValue - newValue) > 1e-5f;
}

void ImageVuMeter::OnLevelChanged()
{
    if (imageCount >= 2)
        fgFrame = VuMeterImages::FrameIndex(imageCount, displayedLevel) + 1;
}

void ImageVuMeter::OnPeakChanged()
{
    if (imageCount >= 2)
        peakFrame = VuMeterImages::FrameIndex(imageCount, peakLevel) - 1;
}

void ImageVuMeter::PaintContent(juce::Graphics& g)
{
    VuMeterImages::Paint(*this, g, VuMeterImages::ViewOf(*this));
}

} // namespace Corvane::JuceCorvaneLib
