#pragma once

#include "basictools/xml/xml_tools.h"

#include <optional>

namespace juce
{
class Graphics;
}

namespace Corvane::JuceCorvaneLib
{

class IButton;

namespace DeclarativeUI
{
class SShared;
}

// The second half of a composed skin button: what one variant adds to the plain button. A
// feature reaches its button only through GetButton; the composer calls the hooks after the
// button's own version of each operation.
class ButtonFeature
{
public:
    virtual ~ButtonFeature() = default;

    virtual IButton& GetButton() = 0;
    virtual const IButton& GetButton() const = 0;

    // Reads the feature's layout attributes, after the button's own.
    virtual void ReadFeatureAttributes(const xml_tools::Node* node, const xml_tools::Node* style,
                                       DeclarativeUI::SShared& shared) = 0;
    // Drawn over the button's background.
    virtual void PaintFeature(juce::Graphics&) {}
    // Before anything is painted.
    virtual void PrepareFeaturePaint() {}
    virtual void LayoutFeature() {}
    // A feature that maps states to parameter values itself answers these.
    virtual std::optional<float> FeatureValueForState(bool) { return std::nullopt; }
    virtual std::optional<bool> FeatureStateFromValue(std::uint32_t) { return std::nullopt; }
};

} // namespace Corvane::JuceCorvaneLib
