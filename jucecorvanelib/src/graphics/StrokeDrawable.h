#pragma once

#include "jucecorvanelib/src/graphics/DrawableShape.h"
#include "jucecorvanelib/src/graphics/Gradient.h"
#include "jucecorvanelib/src/graphics/IDrawable.h"

#include <optional>

namespace Corvane::JuceCorvaneLib
{

class CvDrawable;

// The border layer of a skin: outlines a shape with a thickness, a colour or gradient and an
// optional dash. Thickness and dash length are kept in design units and scaled when used.
class StrokeDrawable : public IDrawable
{
public:
    StrokeDrawable();
    ~StrokeDrawable() override;

    const DeclarativeUI::AttributesMap& GetAttributesMap() const override;
    // Strokes the layer's area as a rectangle.
    void Draw(juce::Graphics& g) const override;
    void InitFromXML(const Node* node, const Node* styleNode, Shared& shared, const std::string& prefix,
                     bool readBounds) override;
    void SetParent(IDrawable* parent) override;
    IDrawable* GetParent() const override;

    void Stroke(juce::Graphics& g, const DrawableShape& shape) const;

    // The inherited thickness times the UI scale of the layer holding it; 0 when none.
    float GetThickness() const;
    // Stores the value divided by this layer's UI scale.
    void SetThickness(float thickness);
    float GetDashLength() const;
    void SetDashLength(float dashLength);
    juce::Colour GetColour() const;
    void SetColour(juce::Colour colour);
    bool IsGradientEnabled() const;
    void SetGradientEnabled(bool enabled);
    const Gradient& GetGradient() const;
    Gradient& GetGradientForWrite();
    void SetGradient(const Gradient& gradient);
    // True when a stroke would paint nothing visible.
    bool IsInvisible() const;
    // The painted thickness: GetThickness, with a positive value below 0.1 raised to 0.1.
    float GetPaintedThickness() const;

private:
    friend class CvDrawable; // its temporary border layers take a colour and thickness without a repaint

    std::optional<float> m_thickness;
    std::optional<juce::Colour> m_colour;
    std::optional<Gradient> m_gradient;
    std::optional<bool> m_gradientEnabled;
    std::optional<float> m_dashLength;
};

} // namespace Corvane::JuceCorvaneLib
