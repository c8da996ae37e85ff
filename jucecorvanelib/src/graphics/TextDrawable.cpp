#include "jucecorvanelib/src/graphics/TextDrawable.h"

#include "basictools/CException.h"
#include "jucecorvanelib/src/CvColour.h"
#include "jucecorvanelib/src/CvFont.h"
#include "jucecorvanelib/src/DeclarativeUI/BasicShared.h"
#include "jucecorvanelib/src/DeclarativeUI/ConstantResolution.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "jucecorvanelib/src/graphics/ShadowRenderer.h"
#include "localization/src/RuntimeTextTranslation.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using DeclarativeUI::AttributesMap;

constexpr float kDegreesToRadians = 0.017453294f;

bool IsMarkedForTranslation(const std::string& text)
{
    return text.size() >= 4 && text.compare(0, 3, "Tr{") == 0 && text.back() == '}';
}

std::string Translated(const std::string& text)
{
    return IsMarkedForTranslation(text)
               ? CSingleton<RuntimeTextTranslation>::getInstance()->TranslateIfMarked(text)
               : text;
}

const std::string& EmptyText()
{
    static const std::string empty;
    return empty;
}

std::optional<bool> ReadBool(const xml_tools::Node* node, const xml_tools::Node* style,
                             DeclarativeUI::BasicShared& shared, const std::string& name)
{
    if (XMLUtils::GetAttribute(name, node, style) == nullptr)
        return std::nullopt;
    return XMLUtils::GetBoolAttribute(name, node, style, false, shared.numericConstants);
}

std::optional<float> ReadNumber(const xml_tools::Node* node, const xml_tools::Node* style,
                                DeclarativeUI::BasicShared& shared, const std::string& prefix,
                                const std::string& name)
{
    return XMLUtils::GetOptionalEvaluatedAttribute<float>(name, prefix, node, style, shared.numericConstants,
                                                          std::numeric_limits<float>::max());
}

std::string JustificationEnding(const std::string& drawableName, const std::string& value)
{
    return drawableName + ": \"" + value + "\".";
}

} // namespace

int GetJustificationFromAttribute(const std::string& value, const std::string& drawableName)
{
    const char* begin = value.c_str();
    char* end = nullptr;
    const long number = std::strtol(begin, &end, 0);
    if (number != 0)
        return static_cast<int>(number);
    if (end != begin)
        return 0;
    if (value.size() != 1 && value.size() != 2)
        throw CException("Bad justification type for drawable " + JustificationEnding(drawableName, value),
                         "GetJustificationFromAttribute", __LINE__);
    int flags = 0;
    int horizontal = 0;
    int vertical = 0;
    for (const char letter : value)
    {
        switch (std::tolower(static_cast<unsigned char>(letter)))
        {
        case 'l':
            flags += 1;
            ++horizontal;
            break;
        case 'r':
            flags += 2;
            ++horizontal;
            break;
        case 'j':
            flags += 64;
            ++horizontal;
            break;
        case 't':
            flags += 8;
            ++vertical;
            break;
        case 'b':
            flags += 16;
            ++vertical;
            break;
        case 'c':
            break;
        default:
            throw CException("Unknown justification flag '" + std::string(1, letter) + "' for drawable " +
                                 JustificationEnding(drawableName, value),
                             "GetJustificationFromAttribute", __LINE__);
        }
    }
    if (horizontal > 1)
        throw CException("2 horizontal flags in justification type for drawable " +
                             JustificationEnding(drawableName, value),
                         "GetJustificationFromAttribute", __LINE__);
    if (vertical > 1)
        throw CException("2 vertical flags in justification type for drawable " +
                             JustificationEnding(drawableName, value),
                         "GetJustificationFromAttribute", __LINE__);
    if (horizontal == 0)
        flags += 4;
    if (vertical == 0)
        flags += 32;
    return flags;
}

TextDrawable::TextDrawable() = default;

TextDrawable::~TextDrawable() = default;

const DeclarativeUI::AttributesMap& TextDrawable::GetAttributesMap() const
{
    static const AttributesMap map = []
    {
        using T = TextDrawable;
        AttributesMap m("text-drawable");
        m.DefWrapped<T, std::string>(
            "text", [](const T& d) { return d.GetText(); },
            [](T& d, const std::string& v) { d.SetRawText(v); }, std::string());
        m.DefWrapped<T, bool>("text-ellipsize", &T::GetEllipsize, &T::SetEllipsize, false);
        m.DefWrapped<T, std::string>(
            "text-font", [](const T& d) { return d.GetFontName(); },
            [](T& d, const std::string& v) { d.SetFont(v); }, std::string("<Sans-Serif>"));
        m.DefWrapped<T, float>("text-fontsize", &T::GetFontSize, &T::SetFontSize, kDefaultFontSize);
        m.DefWrapped<T, juce::Colour>("text-color", &T::GetTextColour, &T::SetTextColour,
                                      juce::Colour(0x00FFFFFFu));
        m.DefWrapped<T, int>("text-justify", &T::GetJustification, &T::SetJustification,
                             kDefaultJustification);
        m.DefineOrGet("text-justify").parser =
            AttributesMap::WrapParser([](const std::string& text, const std::string& name)
                                      { return GetJustificationFromAttribute(text, name); });
        m.DefWrapped<T, float>("text-rotate", &T::GetRotation, &T::SetRotation, 0.0f);
        m.DefWrapped<T, std::uint32_t>(
            "text-rotate-style", [](const T& d) { return static_cast<std::uint32_t>(d.GetRotationStyle()); },
            [](T& d, std::uint32_t v) { d.SetRotationStyle(static_cast<Rotation>(v)); }, 0u);
        m.DefWrapped<T, bool>(
            "text-multiline", [](const T& d) { return d.GetLayoutMode() == LayoutMode::MultiLine; },
            [](T& d, bool v) { d.SetLayoutMode(v ? LayoutMode::MultiLine : LayoutMode::SingleLine); }, false);
        m.DefWrapped<T, bool>(
            "text-fitted", [](const T& d) { return d.GetLayoutMode() == LayoutMode::Fitted; },
            [](T& d, bool v) { d.SetLayoutMode(v ? LayoutMode::Fitted : LayoutMode::SingleLine); }, false);
        m.DefWrapped<T, int>("text-fitted-max-lines", &T::GetFittedMaxLines, &T::SetFittedMaxLines,
                             kDefaultFittedMaxLines);
        m.DefWrapped<T, float>("text-fitted-max-amount", &T::GetFittedMaxAmount, &T::SetFittedMaxAmount,
                               0.0f);
        m.DefWrapped<T, bool>("text-auto-reduce-fontsize", &T::GetAutoReduceFontSize,
                              &T::SetAutoReduceFontSize, false);
        const auto defineCase = [&m](const char* name, TextCase textCase)
        {
            m.DefWrapped<T, bool>(
                name, [textCase](const T& d) { return d.GetTextCase() == textCase; },
                [textCase](T& d, bool v) { d.SetTextCase(v ? textCase : TextCase::None); }, false);
        };
        defineCase("text-uppercase", TextCase::Upper);
        defineCase("text-lowercase", TextCase::Lower);
        defineCase("text-titlecase", TextCase::Title);
        m.DefWrapped<T, float>("text-char-spacing", &T::GetCharSpacing, &T::SetCharSpacing, 0.0f);
        m.DefWrapped<T, bool>("text-glow", &T::GetGlow, &T::SetGlow, false);
        m.DefWrapped<T, bool>("text-underline", &T::GetUnderline, &T::SetUnderline, false);
        m.DefWrapped<T, bool>("text-flip-horizontally", &T::GetFlipHorizontally, &T::SetFlipHorizontally,
                              false);
        m.DefWrapped<T, bool>("text-gradient", &T::GetGradientEnabled, &T::SetGradientEnabled, false);
        Gradient::AddAttributesToMap<T>(m, &T::GetGradientForWrite, &T::GetGradient, std::string());
        return m;
    }();
    return map;
}

void TextDrawable::SetParent(IDrawable* parent)
{
    IDrawable::SetParent(dynamic_cast<TextDrawable*>(parent));
}

IDrawable* TextDrawable::GetParent() const
{
    return IDrawable::GetParent();
}

// Readers.

const std::string& TextDrawable::GetText() const
{
    const TextDrawable* holder = Holder(&TextDrawable::m_text);
    return holder != nullptr ? *holder->m_text : EmptyText();
}

std::string TextDrawable::GetDisplayText() const
{
    return ApplyCase(GetText(), GetTextCase());
}

float TextDrawable::GetScaledFontSize() const
{
    if (const TextDrawable* holder = Holder(&TextDrawable::m_fontSize))
        return *holder->m_fontSize * holder->GetUIScale();
    const TextDrawable* top = this;
    while (const auto* parent = dynamic_cast<const TextDrawable*>(top->GetParent()))
        top = parent;
    return kDefaultFontSize * top->GetUIScale();
}

juce::Font TextDrawable::GetFont() const
{
    const TextDrawable* faceHolder = Holder(&TextDrawable::m_font);
    juce::Font font = faceHolder != nullptr ? *faceHolder->m_font : juce::Font();
    font = font.withPointHeight(GetScaledFontSize());
    if (const TextDrawable* holder = Holder(&TextDrawable::m_charSpacing);
        holder != nullptr && *holder->m_charSpacing != 0.0f)
        font.setExtraKerningFactor(*holder->m_charSpacing);
    if (GetUnderline())
        font.setUnderline(true);
    return font;
}

float TextDrawable::GetFontSize() const
{
    return GetScaledFontSize();
}

std::string TextDrawable::GetFontName() const
{
    const TextDrawable* holder = Holder(&TextDrawable::m_font);
    const juce::Font face = holder != nullptr ? *holder->m_font : juce::Font();
    return CSingleton<CvFont>::getInstance()->GetFontName(face.getTypefaceName().toStdString());
}

juce::Colour TextDrawable::GetTextColour() const
{
    const TextDrawable* holder = Holder(&TextDrawable::m_colour);
    return holder != nullptr ? *holder->m_colour : juce::Colour(0x00000000u);
}

bool TextDrawable::HasTextColour() const
{
    return Holder(&TextDrawable::m_colour) != nullptr;
}

#define CV_TEXT_READER(Type, Name, member, fallback)                                                         \
    Type TextDrawable::Name() const                                                                          \
    {                                                                                                        \
        const TextDrawable* holder = Holder(&TextDrawable::member);                                          \
        return holder != nullptr ? *holder->member : (fallback);                                             \
    }

CV_TEXT_READER(bool, GetEllipsize, m_ellipsize, false)
CV_TEXT_READER(bool, GetUnderline, m_underline, false)
CV_TEXT_READER(bool, GetFlipHorizontally, m_flipHorizontally, false)
CV_TEXT_READER(bool, GetGlow, m_glow, false)
CV_TEXT_READER(bool, GetGradientEnabled, m_gradientEnabled, false)
CV_TEXT_READER(bool, GetAutoReduceFontSize, m_autoReduceFontSize, false)
CV_TEXT_READER(float, GetCharSpacing, m_charSpacing, 0.0f)
CV_TEXT_READER(float, GetRotation, m_rotation, 0.0f)
CV_TEXT_READER(float, GetFittedMaxAmount, m_fittedMaxAmount, 0.0f)
CV_TEXT_READER(TextDrawable::Rotation, GetRotationStyle, m_rotationStyle, Rotation::Rizovi)
CV_TEXT_READER(int, GetFittedMaxLines, m_fittedMaxLines, kDefaultFittedMaxLines)
CV_TEXT_READER(int, GetJustification, m_justification, kDefaultJustification)
CV_TEXT_READER(TextDrawable::TextCase, GetTextCase, m_textCase, TextCase::None)
CV_TEXT_READER(TextDrawable::LayoutMode, GetLayoutMode, m_layoutMode, LayoutMode::SingleLine)

#undef CV_TEXT_READER

const Gradient& TextDrawable::GetGradient() const
{
    const TextDrawable* holder = Holder(&TextDrawable::m_gradient);
    return holder != nullptr ? *holder->m_gradient : Gradient::GetDefault();
}

// Writers.

void TextDrawable::SetText(const std::string& text)
{
    m_rawText = text;
    SetRawText(Translated(text));
}

void TextDrawable::SetRawText(const std::string& text)
{
    SetOptional(m_text, text);
}

void TextDrawable::SetFont(const std::string& fontName)
{
    SetFontFace(CSingleton<CvFont>::getInstance()->GetFont(fontName));
}

void TextDrawable::SetFontFace(const juce::Font& font)
{
    SetOptional(m_font, font);
}

void TextDrawable::SetFontSize(float size)
{
    SetOptional(m_fontSize, size / GetUIScale());
}

void TextDrawable::SetTextColour(juce::Colour colour)
{
    SetOptional(m_colour, colour);
}

void TextDrawable::SetEllipsize(bool value)
{
    SetOptional(m_ellipsize, value);
}

void TextDrawable::SetUnderline(bool value)
{
    SetOptional(m_underline, value);
}

void TextDrawable::SetFlipHorizontally(bool value)
{
    SetOptional(m_flipHorizontally, value);
}

void TextDrawable::SetGlow(bool value)
{
    SetOptional(m_glow, value);
}

void TextDrawable::SetGradientEnabled(bool value)
{
    SetOptional(m_gradientEnabled, value);
}

void TextDrawable::SetAutoReduceFontSize(bool value)
{
    SetOptional(m_autoReduceFontSize, value);
}

void TextDrawable::SetCharSpacing(float value)
{
    SetOptional(m_charSpacing, value);
}

void TextDrawable::SetRotation(float radians)
{
    SetOptional(m_rotation, radians);
}

void TextDrawable::SetFittedMaxAmount(float value)
{
    SetOptional(m_fittedMaxAmount, value);
}

void TextDrawable::SetRotationStyle(Rotation style)
{
    SetOptional(m_rotationStyle, style);
}

void TextDrawable::SetFittedMaxLines(int lines)
{
    SetOptional(m_fittedMaxLines, lines);
}

void TextDrawable::SetJustification(int flags)
{
    SetOptional(m_justification, flags);
}

void TextDrawable::SetTextCase(TextCase textCase)
{
    SetOptional(m_textCase, textCase);
}

void TextDrawable::SetLayoutMode(LayoutMode mode)
{
    SetOptional(m_layoutMode, mode);
}

Gradient& TextDrawable::GetGradientForWrite()
{
    if (!m_gradient)
        m_gradient = GetGradient();
    return *m_gradient;
}

std::string TextDrawable::ApplyCase(const std::string& text, TextCase textCase)
{
    std::string result = text;
    switch (textCase)
    {
    case TextCase::None:
        break;
    case TextCase::Upper:
        for (char& c : result)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        break;
    case TextCase::Lower:
        for (char& c : result)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        break;
    case TextCase::Title:
    {
        bool startOfWord = true;
        for (char& c : result)
        {
            const auto byte = static_cast<unsigned char>(c);
            if (std::isspace(byte))
                startOfWord = true;
            else if (startOfWord)
            {
                c = static_cast<char>(std::toupper(byte));
                startOfWord = false;
            }
            else
                c = static_cast<char>(std::tolower(byte));
        }
        break;
    }
    }
    return result;
}

// Layout reading.

void TextDrawable::InitFromXML(const Node* node, const Node* styleNode, Shared& shared,
                               const std::string& prefix, bool readBounds)
{
    const auto attribute = [&](const char* name)
    { return XMLUtils::GetAttribute(prefix + name, node, styleNode); };
    const auto resolved = [&](const xml_tools::Attribute* a) {
        return DeclarativeUI::ResolveConstantsAndTranslate(shared, {a->value(), a->value_size()});
    };

    // 1. The text keeps its untranslated form as the raw text.
    if (const auto* text = attribute("text"))
    {
        const std::string value = DeclarativeUI::SubstituteConstants(
            {text->value(), text->value_size()}, shared.stringConstants, shared.isSyntaxV2);
        m_rawText = value;
        m_text = Translated(value);
    }
    else
    {
        m_text.reset();
        m_rawText.clear();
    }
    // 2-5.
    m_ellipsize = ReadBool(node, styleNode, shared, prefix + "text-ellipsize");
    if (const auto* font = attribute("text-font"))
    {
        const std::string name = resolved(font);
        if (!name.empty())
            m_font = CSingleton<CvFont>::getInstance()->GetFont(name);
    }
    m_fontSize = ReadNumber(node, styleNode, shared, prefix, "text-fontsize");
    if (const auto* colour = attribute("text-color"))
        m_colour = CvColour::GetColourFromAttribute(colour, shared);
    else
        m_colour.reset();
    // 6-8.
    if (const auto* justify = attribute("text-justify"))
    {
        const std::string value = resolved(justify);
        if (!value.empty())
            m_justification = GetJustificationFromAttribute(value, std::string());
    }
    if (const auto degrees = ReadNumber(node, styleNode, shared, prefix, "text-rotate"))
        m_rotation = *degrees * kDegreesToRadians;
    else
        m_rotation.reset();
    if (const auto* style = attribute("text-rotate-style"))
    {
        const std::string value = resolved(style);
        if (value == "left")
            m_rotationStyle = Rotation::Left;
        else if (value == "rizovi")
            m_rotationStyle = Rotation::Rizovi;
        else if (!value.empty())
            throw CException("[TextDrawable] Invalid rotation type attribute: " + value, "InitFromXML",
                             __LINE__);
    }
    // 9. Layout mode.
    const auto multiLine = ReadBool(node, styleNode, shared, prefix + "text-multiline");
    const auto fitted = ReadBool(node, styleNode, shared, prefix + "text-fitted");
    if (multiLine.value_or(false) && fitted.value_or(false))
        throw CException("[TextDrawable] Attributes text-multiline and text-fitted are exclusive.",
                         "InitFromXML", __LINE__);
    if (multiLine || fitted)
    {
        m_layoutMode = multiLine.value_or(false) ? LayoutMode::MultiLine
                       : fitted.value_or(false)  ? LayoutMode::Fitted
                                                 : LayoutMode::SingleLine;
    }
    // 10-12.
    if (const auto* maxLines = attribute("text-fitted-max-lines"))
        m_fittedMaxLines = static_cast<int>(
            XMLUtils::Evaluate({maxLines->value(), maxLines->value_size()}, &shared.numericConstants));
    else
        m_fittedMaxLines.reset();
    m_fittedMaxAmount = ReadNumber(node, styleNode, shared, prefix, "text-fitted-max-amount");
    m_autoReduceFontSize = ReadBool(node, styleNode, shared, prefix + "text-auto-reduce-fontsize");
    // 13. Case.
    const std::pair<std::optional<bool>, TextCase> cases[] = {
        {ReadBool(node, styleNode, shared, prefix + "text-uppercase"), TextCase::Upper},
        {ReadBool(node, styleNode, shared, prefix + "text-lowercase"), TextCase::Lower},
        {ReadBool(node, styleNode, shared, prefix + "text-titlecase"), TextCase::Title}};
    int present = 0;
    int chosen = 0;
    TextCase textCase = TextCase::None;
    for (const auto& [value, kind] : cases)
    {
        if (!value)
            continue;
        ++present;
        if (*value)
        {
            ++chosen;
            textCase = kind;
        }
    }
    if (chosen > 1)
        throw CException(
            "[TextDrawable] Attributes text-uppercase and text-lowercase and text-titlecase are exclusive.",
            "InitFromXML", __LINE__);
    if (present > 0)
        m_textCase = textCase;
    // 14-18.
    m_charSpacing = ReadNumber(node, styleNode, shared, prefix, "text-char-spacing");
    m_glow = ReadBool(node, styleNode, shared, prefix + "text-glow");
    m_underline = ReadBool(node, styleNode, shared, prefix + "text-underline");
    m_flipHorizontally = ReadBool(node, styleNode, shared, prefix + "text-flip-horizontally");
    m_gradientEnabled = ReadBool(node, styleNode, shared, prefix + "text-gradient");
    // 19-20.
    if (Gradient::HasAttributes(node, styleNode, prefix))
    {
        Gradient gradient = Gradient::GetDefault();
        gradient.InitFromXML(node, styleNode, shared, std::string(), prefix);
        m_gradient = std::move(gradient);
    }
    else
        m_gradient.reset();
    if (readBounds)
        LoadBoundsAttributes(node, styleNode, shared, prefix + "text-");
}

// Layout and drawing.

void TextDrawable::LayoutText(juce::GlyphArrangement& glyphs, const std::string& text,
                              bool allowEllipsis) const
{
    juce::Font font = GetFont();
    const juce::Rectangle<float> area = GetArea();
    const float x = area.getX();
    const float y = area.getY();
    const float w = area.getWidth();
    const float h = area.getHeight();
    const juce::Justification justification(GetJustification());
    const bool ellipsis = GetEllipsize() && allowEllipsis;
    const juce::String shown = juce::String::fromUTF8(ApplyCase(text, GetTextCase()).c_str());

    switch (GetLayoutMode())
    {
    case LayoutMode::SingleLine:
    {
        juce::Font lineFont = font;
        if (GetAutoReduceFontSize())
        {
            const float width = font.getStringWidthFloat(shown);
            if (width > w)
                lineFont.setHeight(font.getHeight() * w / width);
        }
        glyphs.addCurtailedLineOfText(lineFont, shown, 0.0f, 0.0f, w, ellipsis);
        glyphs.justifyGlyphs(0, glyphs.getNumGlyphs(), x, y, w, h, justification);
        break;
    }
    case LayoutMode::MultiLine:
    {
        glyphs.addJustifiedText(font, shown, x, 0.0f, w, justification, 0.0f);
        const int count = glyphs.getNumGlyphs();
        if (ellipsis && count > 0)
        {
            const float limitY = glyphs.getGlyph(0).getTop() + h;
            int overflow = -1;
            for (int i = 0; i < count; ++i)
            {
                if (glyphs.getGlyph(i).getBottom() > limitY)
                {
                    overflow = i;
                    break;
                }
            }
            if (overflow > 0)
            {
                const float dots = std::ceil(font.getStringWidthFloat("..."));
                const float limitX = x + w - dots;
                int lastKept = -1;
                if (glyphs.getGlyph(overflow - 1).getRight() < limitX)
                    lastKept = overflow - 1;
                else
                {
                    for (int i = overflow - 1; i >= 0; --i)
                    {
                        const auto& glyph = glyphs.getGlyph(i);
                        if (glyph.isWhitespace() && glyph.getRight() < limitX)
                        {
                            lastKept = i - 1;
                            break;
                        }
                    }
                }
                if (lastKept > 0)
                {
                    const auto& last = glyphs.getGlyph(lastKept);
                    const float endX = last.getRight();
                    const float baseline = last.getBaselineY();
                    glyphs.removeRangeOfGlyphs(lastKept + 1, -1);
                    glyphs.addCurtailedLineOfText(font, "...", endX, baseline, 1.0e10f, false);
                }
            }
        }
        const juce::Rectangle<float> box = glyphs.getBoundingBox(0, -1, true);
        float dy = y - box.getY();
        if (justification.testFlags(juce::Justification::bottom))
            dy += h - box.getHeight();
        else if (justification.testFlags(juce::Justification::verticallyCentred))
            dy += (h - box.getHeight()) * 0.5f;
        if (dy != 0.0f)
            glyphs.moveRangeOfGlyphs(0, -1, 0.0f, dy);
        break;
    }
    case LayoutMode::Fitted:
    {
        const int maxLines = GetFittedMaxLines();
        const float squeeze = GetFittedMaxAmount();
        const auto countLines = [&glyphs]
        {
            std::set<long> tops;
            for (const auto& glyph : glyphs)
                tops.insert(static_cast<long>(glyph.getTop()));
            return static_cast<int>(tops.size());
        };
        glyphs.addFittedText(font, shown, x, y, w, h, justification, maxLines, squeeze);
        int lines = countLines();
        while (lines > maxLines && font.getHeight() > 8.0f)
        {
            glyphs.clear();
            font.setHeight(font.getHeight() - 0.1f);
            glyphs.addFittedText(font, shown, x, y, w, h, justification, maxLines, squeeze);
            lines = countLines();
        }
        break;
    }
    }
}

juce::Rectangle<float> TextDrawable::MeasureText(const std::string& text, bool allowEllipsis) const
{
    if (text.empty())
        return {};
    juce::GlyphArrangement glyphs;
    LayoutText(glyphs, text, allowEllipsis);
    return glyphs.getBoundingBox(0, -1, true);
}

bool TextDrawable::IsInvisible() const
{
    return GetText().empty() || GetScaledFontSize() <= 0.0f || !HasTextColour() ||
           GetTextColour().getAlpha() == 0;
}

void TextDrawable::Draw(juce::Graphics& g) const
{
    if (IsInvisible())
        return;
    const juce::Graphics::ScopedSaveState saved(g);
    const std::string& text = GetText();
    const juce::Colour colour = GetTextColour();
    const juce::Rectangle<float> area = GetArea();

    if (const float angle = GetRotation(); angle != 0.0f)
    {
        const juce::Point<float> pivot =
            GetRotationStyle() == Rotation::Left ? area.getPosition() : area.getCentre();
        g.addTransform(juce::AffineTransform::rotation(angle, pivot.x, pivot.y));
    }
    if (GetFlipHorizontally())
        g.addTransform(juce::AffineTransform(-1.0f, 0.0f, area.getWidth(), 0.0f, 1.0f, 0.0f));

    juce::GlyphArrangement glyphs;
    LayoutText(glyphs, text, true);

    if (GetGradientEnabled())
        GetGradient().SetFill(g, area, colour, glyphs.getBoundingBox(0, -1, true));
    else
    {
        if (GetGlow())
        {
            juce::Path outline;
            for (const auto& glyph : glyphs)
                glyph.createPath(outline);
            const juce::DropShadow glow(colour.withMultipliedAlpha(0.1f),
                                        static_cast<int>(area.getHeight()) / 2, {0, 0});
            ShadowRenderer::DrawForPath(glow, g, outline, false);
        }
        g.setColour(colour);
    }
    glyphs.draw(g, juce::AffineTransform());
}

} // namespace Corvane::JuceCorvaneLib
