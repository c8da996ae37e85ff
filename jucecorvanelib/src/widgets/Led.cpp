#include "jucecorvanelib/src/widgets/Led.h"

#include "basictools/CException.h"
#include "basictools/SourceFile.h"
#include "jucecorvanelib/src/DeclarativeUI/ComponentFactory.h"
#include "jucecorvanelib/src/DeclarativeUI/ConstantResolution.h"
#include "jucecorvanelib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvanelib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"

#include <algorithm>
#include <cmath>

namespace Corvane::JuceCorvaneLib
{

using namespace DeclarativeUI;

Led::Led(const std::string& name, IParameterControllerGenerator* generator, std::uint32_t paramId)
    : SmartComponent(name), IViewControlled(generator, {paramId}, this)
{
}

std::unique_ptr<Led> Led::Create(const ComponentRequest& request)
{
    const SParameterAttribute attributes =
        ParseParametersAttributes(&request.node, request.name, request.shared, "param", 5);
    std::string image;
    // Read from the element only: a style's image is not the lamp's.
    if (const auto* attribute = request.node.first_attribute("image"))
        image = ResolveConstantsAndTranslate(request.shared, {attribute->value(), attribute->value_size()});
    if (image == "NO_IMAGE")
        image.clear();
    auto led = std::make_unique<Led>(request.name, request.shared.generator,
                                     static_cast<std::uint32_t>(attributes.paramId));
    if (!image.empty() && !led->SetImagePath("image", image, false))
        throw CException("Can't find image " + image + " for Led " + request.name, SL_SOURCE_FILE, __LINE__);
    return led;
}

void Led::UpdateViewFromModel(std::uint32_t)
{
    hasValue = true;
    RepaintPaintingBounds();
    EmitParameterValueChanged(GetParameterController(kDefaultParam).GetValue());
}

juce::uint8 Led::LightAlpha(float value)
{
    if (value <= 0.0f)
        return 0;
    if (value >= 1.0f)
        return 255;
    return static_cast<juce::uint8>(std::nearbyint(value * 255.0f));
}

void Led::PaintContent(juce::Graphics& g)
{
    if (!hasValue)
        return;
    const float value = GetParameterController(kDefaultParam).GetValue();
    const auto w = static_cast<float>(getWidth());
    const auto h = static_cast<float>(getHeight());
    if (const juce::Image image = GetImage("image"); image.isValid())
    {
        SmartComponent::PaintContent(g);
        g.setOpacity(std::min(value, 1.0f));
        g.drawImage(image, {0.0f, 0.0f, w, h});
        return;
    }
    const CvDrawable& d = GetCurrentDrawable();
    g.setColour(d.GetBackground().GetColour());
    g.fillEllipse(0.0f, 0.0f, w, h);
    g.setColour(d.GetForeground().GetColour().withAlpha(LightAlpha(value)));
    // The inset is 15% of the width on all four sides.
    g.fillEllipse(0.15f * w, 0.15f * w, 0.7f * w, h - 0.3f * w);
}

} // namespace Corvane::JuceCorvaneLib
