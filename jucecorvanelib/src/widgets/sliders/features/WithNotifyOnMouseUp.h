#pragma once

#include "jucecorvanelib/src/widgets/sliders/features/SliderFeature.h"

namespace Corvane::JuceCorvaneLib
{
namespace DeclarativeUI
{
class AttributesMap;
class SShared;
} // namespace DeclarativeUI

// A slider feature that copies the slider's value to the parameter titled "secondary" only when
// the button is released (and the default on a double-click): one change per gesture.
class WithNotifyOnMouseUp : public SliderFeature
{
public:
    void SetAttributes(const xml_tools::Node* node, const std::string& name, DeclarativeUI::SShared& shared,
                       const SParameterAttribute& parameters);
    bool HandleMouseEvent(int kind, const juce::MouseEvent& e, std::uint32_t* paramId);

    int secondaryIndex = 0;
};

} // namespace Corvane::JuceCorvaneLib
