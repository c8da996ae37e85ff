#pragma once

#include "jucecorvanelib/src/widgets/sliders/features/SliderFeature.h"

namespace Corvane::JuceCorvaneLib
{
namespace DeclarativeUI
{
class AttributesMap;
class SShared;
} // namespace DeclarativeUI

// A slider feature whose double-click resets the parameter to a position given by the layout
// instead of the parameter's own default; a slot turns it off and on.
class WithCustomResetValue : public SliderFeature
{
public:
    static void AddAttributesToMap(DeclarativeUI::AttributesMap& map);
    void SetAttributes(const xml_tools::Node* node, const std::string& name, DeclarativeUI::SShared& shared,
                       const SParameterAttribute& parameters);
    bool HandleMouseEvent(int kind, const juce::MouseEvent& e, std::uint32_t* paramId);

    float customResetValue = 0.5f;
    bool useCustomReset = true;
};

} // namespace Corvane::JuceCorvaneLib
