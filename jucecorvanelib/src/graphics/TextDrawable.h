#pragma once

#include "jucecorvanelib/src/graphics/Gradient.h"
#include "jucecorvanelib/src/graphics/IDrawable.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Corvane::JuceCorvaneLib
{

// The text layer of a skin: the text to show and its display options (font, size, colour,
// justification, rotation, flip, glow, gradient, case, ellipsis, multi-line or fitted layout).
// Every option is optional and inherited from the parent text layer; the font size is kept in
// design units and scaled when used.
class TextDrawable : public IDrawable
{
public:
    enum class TextCase : std::int32_t
    {
        None = 0,
        Upper = 1,
        Lower = 2,
        Title = 3,
    };
    // The pivot of a rotation: the centre of the text area, or its top-left corner.
    enum class Rotation : std::int32_t
    {
        Rizovi = 0,
        Left = 1,
    };
    enum class LayoutMode : std::int32_t
    {
        SingleLine = 0,
        MultiLine = 1,
        Fitted = 2,
    };

    static constexpr float kDefaultFontSize = 14.0f;
    static constexpr int kDefaultJustification = 36;
    static constexpr int kDefaultFittedMaxLines = 1000;

    TextDrawable();
    ~TextDrawable() override;

    const DeclarativeUI::AttributesMap& GetAttributesMap() const override;
    void Draw(juce::Graphics& g) const override;
    void InitFromXML(const Node* node, const Node* styleNode, Shared& shared, const std::string& prefix,
                     bool readBounds) override;
    // Takes a text layer (or null).
    void SetParent(IDrawable* parent) override;
    IDrawable* GetParent() const override;

    // Readers, each following the inherited lookup.
    const std::string& GetText() const;
    const std::string& GetRawText() const { return m_rawText; }
    // The text with the inherited case applied.
    std::string GetDisplayText() const;
    juce::Font GetFont() const;
    float GetFontSize() const;
    std::string GetFontName() const;
    juce::Colour GetTextColour() const;
    bool HasTextColour() const;
    bool GetEllipsize() const;
    bool GetUnderline() const;
    bool GetFlipHorizontally() const;
    bool GetGlow() const;
    bool GetGradientEnabled() const;
    bool GetAutoReduceFontSize() const;
    float GetCharSpacing() const;
    float GetRotation() const;
    float GetFittedMaxAmount() const;
    Rotation GetRotationStyle() const;
    int GetFittedMaxLines() const;
    int GetJustification() const;
    TextCase GetTextCase() const;
    LayoutMode GetLayoutMode() const;
    const Gradient& GetGradient() const;

    // Writers of the layer's own options: store and request a repaint unless the same value is set.
    // Texts of at least 4 bytes written "Tr{…}" are translated; the raw text keeps the given form.
    void SetText(const std::string& text);
    void SetRawText(const std::string& text);
    void SetFont(const std::string& fontName);
    void SetFontFace(const juce::Font& font);
    // In scaled units: stored divided by this layer's UI scale.
    void SetFontSize(float size);
    void SetTextColour(juce::Colour colour);
    void SetEllipsize(bool value);
    void SetUnderline(bool value);
    void SetFlipHorizontally(bool value);
    void SetGlow(bool value);
    void SetGradientEnabled(bool value);
    void SetAutoReduceFontSize(bool value);
    void SetCharSpacing(float value);
    // In radians.
    void SetRotation(float radians);
    void SetFittedMaxAmount(float value);
    void SetRotationStyle(Rotation style);
    void SetFittedMaxLines(int lines);
    void SetJustification(int flags);
    void SetTextCase(TextCase textCase);
    void SetLayoutMode(LayoutMode mode);
    Gradient& GetGradientForWrite();

    // Lays the text out into positioned glyphs inside the layer's area.
    void LayoutText(juce::GlyphArrangement& glyphs, const std::string& text, bool allowEllipsis) const;
    // The bounding box of the laid-out text, white space included; all zero for an empty text.
    juce::Rectangle<float> MeasureText(const std::string& text, bool allowEllipsis) const;
    // True when the layer has nothing to draw.
    bool IsInvisible() const;

    // The case rule of the layer, byte by byte.
    static std::string ApplyCase(const std::string& text, TextCase textCase);

private:
    template <typename M> const TextDrawable* Holder(M TextDrawable::*member) const
    {
        return FindInChain(this, [member](const TextDrawable& d) { return (d.*member).has_value(); });
    }
    float GetScaledFontSize() const;

    std::optional<std::string> m_text;
    std::string m_rawText;
    std::optional<bool> m_ellipsize;
    std::optional<juce::Font> m_font;
    std::optional<float> m_fontSize;
    std::optional<bool> m_underline;
    std::optional<bool> m_flipHorizontally;
    std::optional<float> m_charSpacing;
    std::optional<juce::Colour> m_colour;
    std::optional<bool> m_glow;
    std::optional<Gradient> m_gradient;
    std::optional<bool> m_gradientEnabled;
    std::optional<int> m_justification;
    std::optional<TextCase> m_textCase;
    std::optional<float> m_rotation;
    std::optional<Rotation> m_rotationStyle;
    std::optional<LayoutMode> m_layoutMode;
    std::optional<int> m_fittedMaxLines;
    std::optional<float> m_fittedMaxAmount;
    std::optional<bool> m_autoReduceFontSize;
};

// JUCE justification flags from a number (decimal, 0x hexadecimal, leading-0 octal) or from one or
// two letters (l, r, j, t, b, c); the drawable name appears in the error messages.
int GetJustificationFromAttribute(const std::string& value, const std::string& drawableName);

} // namespace Corvane::JuceCorvaneLib
