#pragma once

#include "jucecorvanelib/src/graphics/DrawableShape.h"
#include "jucecorvanelib/src/graphics/FilledDrawable.h"
#include "jucecorvanelib/src/graphics/IDrawable.h"
#include "jucecorvanelib/src/graphics/StrokeDrawable.h"
#include "jucecorvanelib/src/graphics/TextDrawable.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Corvane::JuceCorvaneLib
{

// The painted skin of every declarative widget: a background fill, a border stroke, a text and a
// foreground fill, tied into one outline (plain or rounded rectangle, inset by a border offset)
// with a border geometry and a fixed painting order. Everything it holds is optional and inherited
// along the parent chain, so a state skin states only what differs from the base skin.
class CvDrawable : public IDrawable
{
public:
    // Bit set of sides (or of corners, a corner being rounded when one of its sides is in the set).
    using Sides = std::int32_t;
    static constexpr Sides kTop = 1;
    static constexpr Sides kBottom = 2;
    static constexpr Sides kLeft = 4;
    static constexpr Sides kRight = 8;
    static constexpr Sides kAllSides = 15;

    explicit CvDrawable(std::string title = std::string());
    ~CvDrawable() override;
    CvDrawable(const CvDrawable&) = default;
    CvDrawable& operator=(const CvDrawable&) = default;

    // The map "drawable": the layers' attributes ("bg-", "fg-", the text's own names, "border-")
    // and the skin's own.
    const DeclarativeUI::AttributesMap& GetAttributesMap() const override;
    // Background, text, border, foreground.
    void Draw(juce::Graphics& g) const override;
    // Reads the skin from a layout element; a non-empty prefix ("hover-", "disable-", a state's)
    // reads only the attributes that a state skin may change.
    void InitFromXML(const Node* node, const Node* styleNode, Shared& shared, const std::string& prefix,
                     bool readBounds) override;
    void SetBounds(const juce::Rectangle<float>& bounds) override;
    void SetRelativeArea(const juce::Rectangle<float>& area) override;
    // Pairs each layer with the same layer of the parent skin (a parent of a skin is a skin).
    void SetParent(IDrawable* parent) override;
    IDrawable* GetParent() const override;
    void SetContext(Context* context) override;
    void SetRepaintHandler(RepaintHandler* handler) override;

    // The outline the fill layers paint, and that outline shrunk by the border thickness.
    virtual DrawableShape GetShape() const;
    virtual DrawableShape GetInnerShape() const;
    virtual void SetText(const std::string& text);
    virtual const std::string& GetText() const;
    virtual void SetTextColour(juce::Colour colour);
    virtual void SetTextFont(const juce::Font& font, bool takeSize);

    DrawableShape ComputeShape(const std::optional<juce::Rectangle<float>>& area = std::nullopt) const;
    DrawableShape ComputeBorderShape(const std::optional<float>& thickness = std::nullopt,
                                     const std::optional<juce::Rectangle<float>>& area = std::nullopt) const;
    static juce::Path ShapeToPath(const DrawableShape& shape);

    void DrawText(juce::Graphics& g) const;
    void DrawBorder(juce::Graphics& g) const;
    // Fills the outline with one colour; nothing when the colour is fully transparent.
    void FillShapeWithColour(juce::Graphics& g, juce::Colour colour) const;
    // Strokes the border outline with the border's settings but this colour and thickness; the area
    // is used when it has a positive size.
    void DrawBorderWithColour(juce::Graphics& g, juce::Colour colour, const juce::Rectangle<float>& area,
                              float thickness) const;

    void SetBackgroundColour(juce::Colour colour);
    juce::Colour GetTextColour() const;

    // The skin's own properties, inherited; lengths scaled.
    float GetRoundedCornersSize() const;
    void SetRoundedCornersSize(float size);
    Sides GetRoundedCorners() const;
    void SetRoundedCorners(Sides corners);
    bool IsBorderEnabled() const;
    void SetBorderEnabled(bool enabled);
    bool IsTextDisplayed() const;
    void SetTextDisplayed(bool displayed);
    float GetBorderOffset() const;
    void SetBorderOffset(float offset);
    Sides GetBorderStyle() const;
    void SetBorderStyle(Sides style);
    static Sides ParseRoundedCorners(const std::string& text, const std::string& title);

    // Text layer forwarding.
    bool IsEllipsized() const;
    void SetEllipsize(bool value);
    float GetFontSize() const;
    void SetFontSize(float size);
    std::string GetFontName() const;
    float GetTextX() const;
    float GetTextY() const;
    float GetTextWidth() const;
    float GetTextHeight() const;
    void SetTextX(float x);
    void SetTextY(float y);
    void SetTextWidth(float width);
    void SetTextHeight(float height);

    FilledDrawable& GetBackground() { return m_background; }
    const FilledDrawable& GetBackground() const { return m_background; }
    StrokeDrawable& GetBorder() { return m_border; }
    const StrokeDrawable& GetBorder() const { return m_border; }
    TextDrawable& GetTextLayer() { return m_textLayer; }
    const TextDrawable& GetTextLayer() const { return m_textLayer; }
    FilledDrawable& GetForeground() { return m_foreground; }
    const FilledDrawable& GetForeground() const { return m_foreground; }

private:
    template <typename M> const CvDrawable* Holder(M CvDrawable::*member) const
    {
        return FindInChain(this, [member](const CvDrawable& d) { return (d.*member).has_value(); });
    }
    void PassAreaToLayers();
    bool BorderCounts() const;
    juce::Rectangle<float> CurrentTextArea() const;
    void StoreTextArea(const juce::Rectangle<float>& area);

    FilledDrawable m_background;
    StrokeDrawable m_border;
    TextDrawable m_textLayer;
    FilledDrawable m_foreground;
    std::optional<float> m_roundedCornersSize;
    std::optional<Sides> m_roundedCorners;
    std::optional<bool> m_borderEnabled;
    std::optional<bool> m_textDisplayed;
    std::optional<float> m_borderOffset;
    std::optional<Sides> m_borderStyle;
};

// The side set of an attribute text: a number (1 gives all sides, any other non-zero none) or at
// most `maxLetters` letters among t, b, l, r and a (all).
CvDrawable::Sides GetSidesFromAttribute(const std::string& text, const std::string& title, int maxLetters);

} // namespace Corvane::JuceCorvaneLib
