#pragma once

#include "jucecorvanelib/src/widgets/sliders/features/SliderFeature.h"

namespace Corvane::JuceCorvaneLib
{
namespace DeclarativeUI
{
class AttributesMap;
class SShared;
} // namespace DeclarativeUI

// A slider feature that holds the second bound parameter at 1 while the button is down on the
// slider and puts it back to 0 on release.
class WithMouseDownParam : public SliderFeature
{
public:
    void SetAttributes(const xml_tools::Node* node, const std::string& name, DeclarativeUI::SShared& shared,
                       const SParameterAttribute& parameters);
    bool HandleMouseEvent(int kind, const juce::MouseEvent& e, std::uint32_t* paramId);

    int mouseDownParamIndex = 0;
};

} // namespace Corvane::JuceCorvaneLib
