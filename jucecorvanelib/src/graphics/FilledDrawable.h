#pragma once

#include "jucecorvanelib/src/graphics/DrawableShape.h"
#include "jucecorvanelib/src/graphics/Gradient.h"
#include "jucecorvanelib/src/graphics/IDrawable.h"

#include <optional>

namespace Corvane::JuceCorvaneLib
{

// The fill layer of a skin (background and foreground): fills a shape with a colour or a gradient.
// Every property is optional and inherited from the parent fill layer.
class FilledDrawable : public IDrawable
{
public:
    FilledDrawable();
    ~FilledDrawable() override;

    const DeclarativeUI::AttributesMap& GetAttributesMap() const override;
    // Fills the layer's area as a rectangle.
    void Draw(juce::Graphics& g) const override;
    void InitFromXML(const Node* node, const Node* styleNode, Shared& shared, const std::string& prefix,
                     bool readBounds) override;
    void SetParent(IDrawable* parent) override;
    IDrawable* GetParent() const override;

    void Fill(juce::Graphics& g, const DrawableShape& shape) const;

    juce::Colour GetColour() const;
    void SetColour(juce::Colour colour);
    // Drops the layer's own colour, so that it inherits one again.
    void ClearColour();
    // Whether some layer of the chain sets a colour.
    bool HasColour() const;
    bool IsGradientEnabled() const;
    void SetGradientEnabled(bool enabled);
    const Gradient& GetGradient() const;
    // The layer's own gradient, copied from the inherited one first when it has none.
    Gradient& GetGradientForWrite();
    void SetGradient(const Gradient& gradient);

private:
    std::optional<juce::Colour> m_colour;
    std::optional<Gradient> m_gradient;
    std::optional<bool> m_gradientEnabled;
};

} // namespace Corvane::JuceCorvaneLib
