#pragma once

#include "jucecorvanelib/src/widgets/buttons/ButtonFeature.h"

#include <vector>

namespace Corvane::JuceCorvaneLib
{

namespace DeclarativeUI
{
class AttributesMap;
}

// The increment variant of the skin button: each click steps its discrete parameter by a fixed
// number of values, wrapping or stopping at the ends and passing over skipped values; the
// parameter never changes the button's state.
class WithParamIncrement : public ButtonFeature
{
public:
    void ReadFeatureAttributes(const xml_tools::Node* node, const xml_tools::Node* style,
                               DeclarativeUI::SShared& shared) override;
    std::optional<float> FeatureValueForState(bool state) override;
    std::optional<bool> FeatureStateFromValue(std::uint32_t paramId) override;
    static void AddAttributesToMap(DeclarativeUI::AttributesMap& map);

    int increment = 1;
    bool wrap = true;
    // One flag per discrete value; empty when all are allowed.
    std::vector<bool> allowed;
};

} // namespace Corvane::JuceCorvaneLib
