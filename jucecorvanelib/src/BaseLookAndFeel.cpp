#include "jucecorvanelib/src/BaseLookAndFeel.h"

#include "basictools/CException.h"
#include "basictools/Resources.h"
#include "basictools/SourceFile.h"
#include "basictools/xml/xml_tools.h"
#include "jucecorvanelib/src/CvColour.h"
#include "jucecorvanelib/src/CvFont.h"
#include "jucecorvanelib/src/DeclarativeUI/BasicShared.h"
#include "jucecorvanelib/src/DeclarativeUI/ConstantResolution.h"
#include "jucecorvanelib/src/DeclarativeUI/LogLocation.h"
#include "jucecorvanelib/src/LookAndFeelColourTable.h"
#include "logging/Log.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace Corvane::JuceCorvaneLib
{

namespace
{

juce::String FromUtf8(const std::string& text)
{
    return juce::String::fromUTF8(text.c_str());
}

std::string TextOf(const xml_tools::Attribute* attribute)
{
    return std::string(attribute->value(), attribute->value_size());
}

constexpr int kCopiedColourIds[] = {0x1000700, 0x1000601, 0x1000600, 0x1000900, 0x1000800, 0x1000300,
                                    0x1000400, 0x1000100, 0x1000102, 0x1000103, 0x1000C00, 0x1000B00,
                                    0x1000A00, 0x1000D00, 0x1000E00, 0x1000281, 0x1000200, 0x1000205,
                                    0x1000206, 0x1000207, 0x1000202, 0x1000203, 0x1000201, 0x1000204,
                                    0x1001B00, 0x1001C00, 0x1001C10, 0x1001700};

} // namespace

BaseLookAndFeel::BaseLookAndFeel(const std::string& lookAndFeelName) : name(lookAndFeelName)
{
    setUsingNativeAlertWindows(true);
    InitDefaultColours();

    numericSettings.emplace("combo-roundedcorner", 5.0f);
    numericSettings.emplace("combo-two-triangles", 0.0f);
    numericSettings.emplace("combo-txt-padding", 2.0f);
    numericSettings.emplace("scrollbar-roundedcorner", 0.0f);
    numericSettings.emplace("scrollbar-thumbindent", 2.0f);
    numericSettings.emplace("popupmenu-item-height", 32.0f);
    numericSettings.emplace("popupmenu-rounded-corner-size", 0.0f);
    textSettings.emplace("popupmenu-submenu-icon", std::string());
    textSettings.emplace("popupmenu-tick-icon", std::string());
    textSettings.emplace("popupmenu-font", std::string("Inter-Regular.ttf"));

    const juce::Font font = GetDefaultFont();
    for (auto& image : closeButtonImages)
    {
        image.setFont(font, true);
        image.setBoundingBox(juce::Parallelogram<float>({0.0f, 0.0f}, {60.0f, 0.0f}, {0.0f, 60.0f}));
        image.setFontHeight(60.0f);
        image.setText(juce::String::charToString(static_cast<juce::juce_wchar>(0xE905)));
        image.setColour(juce::Colours::white);
    }
    closeButtonImages[1].setColour(closeButtonImages[0].getColour().darker(0.3f));
    closeButtonImages[2].setColour(closeButtonImages[0].getColour().darker(0.6f));
}

BaseLookAndFeel::BaseLookAndFeel(const std::string& lookAndFeelName, juce::LookAndFeel& source)
    : BaseLookAndFeel(lookAndFeelName)
{
    for (const int id : kCopiedColourIds)
        setColour(id, source.findColour(id));
    if (auto* base = dynamic_cast<BaseLookAndFeel*>(&source))
    {
        useStandardToggleButtons = base->useStandardToggleButtons;
        if (base != this)
        {
            numericSettings = base->numericSettings;
            textSettings = base->textSettings;
        }
        popupMenuFont = base->popupMenuFont;
    }
}

BaseLookAndFeel::~BaseLookAndFeel() = default;

void BaseLookAndFeel::InitDefaultColours()
{
    CvColour* colours = CSingleton<CvColour>::getInstance();
    setColour(juce::PopupMenu::backgroundColourId, colours->GetColour("popupmenu-bg"));
    setColour(juce::PopupMenu::headerTextColourId, colours->GetColour("popupmenu-header-color"));
    setColour(juce::PopupMenu::textColourId, colours->GetColour("popupmenu-text"));
    setColour(juce::PopupMenu::highlightedBackgroundColourId, colours->GetColour("popupmenu-active-bg"));
    setColour(juce::PopupMenu::highlightedTextColourId, colours->GetColour("popupmenu-active-text"));
    setColour(popupMenuSeparatorColourId, colours->GetColour("popupmenu-separator-color"));
    setColour(juce::ScrollBar::backgroundColourId, colours->GetColour("scrollbar-bg"));
    setColour(juce::ScrollBar::thumbColourId, colours->GetColour("scrollbar-thumb"));

    setColour(juce::TextButton::buttonColourId, juce::Colour(0xFF111111u));
    setColour(juce::TextButton::textColourOffId, juce::Colour(0xFFFFFFFFu));
    setColour(juce::TextButton::textColourOnId, juce::Colour(0xFF99B9E7u));
    setColour(juce::ComboBox::outlineColourId, juce::Colour(0x00000000u));
    setColour(juce::Label::textColourId, juce::Colour(0xFFD3D3D3u));
    setColour(juce::TextEditor::backgroundColourId, juce::Colour(0xFF000000u));
    setColour(juce::TextEditor::outlineColourId, juce::Colour(0xFF808080u));
    setColour(juce::TextEditor::focusedOutlineColourId, juce::Colour(0xFFD3D3D3u));
    setColour(juce::TextEditor::shadowColourId, juce::Colour(0xFF555555u));
    setColour(juce::TextEditor::highlightColourId, juce::Colour(0xFFFFFFFFu));
    setColour(juce::TextEditor::highlightedTextColourId, juce::Colour(0xFF000000u));
    setColour(juce::TextEditor::textColourId, juce::Colour(0xFFFFFFFFu));
    setColour(juce::CaretComponent::caretColourId, juce::Colour(0xFFFFFFFFu));
    setColour(juce::TooltipWindow::backgroundColourId, juce::Colour(0xFF103D6Au));
    setColour(juce::TooltipWindow::textColourId, juce::Colour(0xFFD3D3D3u));
    setColour(juce::TooltipWindow::outlineColourId, juce::Colour(0xFF9AE6FFu));
    setColour(juce::Slider::textBoxOutlineColourId, juce::Colour(0x00000000u));
}

float BaseLookAndFeel::GetNumericSetting(const std::string& settingName) const
{
    const auto found = numericSettings.find(settingName);
    return found == numericSettings.end() ? 0.0f : found->second;
}

std::string BaseLookAndFeel::GetTextSetting(const std::string& settingName) const
{
    const auto found = textSettings.find(settingName);
    return found == textSettings.end() ? std::string() : found->second;
}

// ---- Fonts ----

juce::Font BaseLookAndFeel::GetIconFont()
{
    try
    {
        return CSingleton<CvFont>::getInstance()->GetFont("fontawesome-webfont.ttf");
    }
    catch (const CException& error)
    {
        WriteLog("description", ELogLevel::Error, error.what());
        return juce::Font(15.0f);
    }
}

juce::Font BaseLookAndFeel::GetSettingsPopupMenuFont()
{
    const float height = GetNumericSetting("popupmenu-item-height");
    try
    {
        return CSingleton<CvFont>::getInstance()
            ->GetFont(GetTextSetting("popupmenu-font"))
            .withHeight(height);
    }
    catch (const CException& error)
    {
        WriteLog("description", ELogLevel::Error, error.what());
        return juce::Font().withHeight(height);
    }
}

juce::Font BaseLookAndFeel::GetDefaultFont()
{
    try
    {
        return CSingleton<CvFont>::getInstance()->GetFont("Corvane.ttf");
    }
    catch (const CException& error)
    {
        WriteLog("description", ELogLevel::Error, error.what());
        return juce::Font(15.0f);
    }
}

void BaseLookAndFeel::SetPopupMenuFont(const juce::Font& font)
{
    popupMenuFont = font;
}

juce::Font BaseLookAndFeel::getPopupMenuFont()
{
    return popupMenuFont;
}

void BaseLookAndFeel::ScalePopupMenuFont(float scale)
{
    juce::Font font = GetSettingsPopupMenuFont();
    font.setHeight(font.getHeight() * scale);
    SetPopupMenuFont(font);
}

// ---- XML configuration ----

void BaseLookAndFeel::SetColourFromTable(const std::string& colourName, const juce::Colour& colour)
{
    const LookAndFeelColourRow* row = LookAndFeelColourTable::Find(colourName);
    if (row == nullptr)
        throw CException("Colour " + colourName +
                             " is not a part of the colors available for look'n'feel customization.",
                         "operator()", __LINE__);
    for (const int id : row->ids)
        if (id != 0)
            setColour(id, colour);
}

bool BaseLookAndFeel::InitFromXML(const void* node, const DeclarativeUI::BasicShared& shared)
{
    return InitFromXML(node, shared,
                       [this](const std::string& colourName, const juce::Colour& colour)
                       { SetColourFromTable(colourName, colour); });
}

bool BaseLookAndFeel::InitFromXML(const void* node, const DeclarativeUI::BasicShared& shared,
                                  const ColourSetter& colourSetter)
{
    const auto* configuration = static_cast<const xml_tools::Node*>(node);
    if (configuration == nullptr)
        return true;
    for (const xml_tools::Node* child = configuration->first_node(); child != nullptr;
         child = child->next_sibling())
    {
        if (child->type() != rapidxml::node_element)
            continue;
        const std::string element(child->name(), child->name_size());
        const xml_tools::Attribute* nameAttribute = child->first_attribute("name");
        const xml_tools::Attribute* valueAttribute = child->first_attribute("value");
        if (element == "xmlfile")
        {
            const xml_tools::Attribute* fileAttribute = child->first_attribute("filename");
            xml_tools::require_attribute(fileAttribute, SL_SOURCE_FILE, __LINE__, "filename", element);
            const std::string fileName =
                DeclarativeUI::ResolveConstantsAndTranslate(shared, TextOf(fileAttribute));
            std::string fullPath;
            const bool found = CSingleton<Resources>::getInstance()->GetFilePath(fileName, fullPath);
            WriteLog("gui", ELogLevel::Info, DUI_LOG_LOCATION("InitFromXML"), "Read xmlfilecomponent ",
                     found ? fullPath : std::string());
            if (!found)
                continue;
            // A file that includes itself, directly or through others, would recurse without end.
            if (std::find(m_includeStack.begin(), m_includeStack.end(), fullPath) != m_includeStack.end())
                throw CException("[XML] Include cycle in LookAndFeel: " + fullPath, SL_SOURCE_FILE, __LINE__);
            auto document = std::make_unique<xml_tools::Document>();
            std::string buffer;
            const xml_tools::Node* root = nullptr;
            if (xml_tools::load_xml_file(fullPath, document, buffer, false))
                root = document->first_node("rootnode");
            xml_tools::require_node(root, SL_SOURCE_FILE, __LINE__, "rootnode in file " + fullPath);
            if (const xml_tools::Node* included = root->first_node("lookandfeel"))
            {
                m_includeStack.push_back(fullPath);
                try
                {
                    InitFromXML(included, shared, colourSetter);
                }
                catch (...)
                {
                    m_includeStack.pop_back();
                    throw;
                }
                m_includeStack.pop_back();
            }
        }
        else if (element == "user_togglebutton")
        {
            useStandardToggleButtons = false;
        }
        else if (element == "constants")
        {
            xml_tools::require_attribute(nameAttribute, SL_SOURCE_FILE, __LINE__, "name", element);
            xml_tools::require_attribute(valueAttribute, SL_SOURCE_FILE, __LINE__, "value", element);
            const std::string settingName = TextOf(nameAttribute);
            const auto setting = numericSettings.find(settingName);
            if (setting == numericSettings.end())
                throw CException("Attribute " + settingName + " not initialized on lookandfeel CTOR",
                                 "InitFromXML", __LINE__);
            setting->second = static_cast<float>(std::atof(TextOf(valueAttribute).c_str()));
        }
        else if (element == "colour")
        {
            xml_tools::require_attribute(nameAttribute, SL_SOURCE_FILE, __LINE__, "name", element);
            xml_tools::require_attribute(valueAttribute, SL_SOURCE_FILE, __LINE__, "value", element);
            const juce::Colour colour = CvColour::GetColourFromAttribute(valueAttribute, shared);
            colourSetter(TextOf(nameAttribute), colour);
        }
        else if (element == "string")
        {
            xml_tools::require_attribute(nameAttribute, SL_SOURCE_FILE, __LINE__, "name", element);
            xml_tools::require_attribute(valueAttribute, SL_SOURCE_FILE, __LINE__, "value", element);
            const std::string settingName = TextOf(nameAttribute);
            const auto setting = textSettings.find(settingName);
            if (setting == textSettings.end())
                throw CException("Attribute " + settingName + " not initialized on lookandfeel <string>",
                                 "InitFromXML", __LINE__);
            setting->second = DeclarativeUI::ResolveConstantsAndTranslate(shared, TextOf(valueAttribute));
        }
        else
        {
            throw CException("[XML] Invalid Node in LookAndFeel: " + element, SL_SOURCE_FILE, __LINE__);
        }
    }
    return true;
}

// ---- Popup menus ----

void BaseLookAndFeel::drawPopupMenuBackground(juce::Graphics& g, int width, int height)
{
    g.setColour(findColour(juce::PopupMenu::backgroundColourId));
    g.fillRect(0, 0, width, height);
}

void BaseLookAndFeel::drawMenuBarBackground(juce::Graphics& g, int width, int height, bool,
                                            juce::MenuBarComponent&)
{
    g.setColour(juce::Colour(0xFF1C1C1Cu));
    g.fillRect(0, 0, width, height);
}

void BaseLookAndFeel::drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                        bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                        const juce::String& text, const juce::String& shortcutKeyText,
                                        const juce::Drawable* icon, const juce::Colour* textColourToUse)
{
    const int W = area.getWidth();
    const int H = area.getHeight();
    if (isSeparator)
    {
        g.setColour(findColour(popupMenuSeparatorColourId));
        const int d = static_cast<int>(W * 0.1);
        g.fillRect(area.getX() + d, area.getY() + H / 2, std::max(0, W - 2 * d),
                   std::max(1, static_cast<int>(H * 0.1)));
        return;
    }

    const juce::Colour textColour =
        textColourToUse != nullptr ? *textColourToUse : findColour(juce::PopupMenu::textColourId);
    const juce::Colour highlightedText = findColour(juce::PopupMenu::highlightedTextColourId);
    const juce::Rectangle<int> r = area.reduced(1);

    if (isHighlighted)
    {
        g.setColour(findColour(juce::PopupMenu::highlightedBackgroundColourId));
        const int inset = static_cast<int>(W * 0.015);
        const juce::Rectangle<int> highlight(r.getX() + inset, r.getY(),
                                             std::max(0, r.getWidth() - 2 * inset), r.getHeight());
        const float corner = GetNumericSetting("popupmenu-rounded-corner-size");
        if (corner > 0.0f)
            g.fillRoundedRectangle(highlight.toFloat(), corner * static_cast<float>(r.getHeight()));
        else
            g.fillRect(highlight);
        g.setColour(highlightedText);
    }
    else
    {
        g.setColour(textColour);
    }
    if (!isActive)
        g.setOpacity(0.3f);

    juce::Font itemFont = getPopupMenuFont();
    itemFont.setHeight(static_cast<float>(H) * 0.71428573f);
    g.setFont(itemFont);

    const int q = r.getHeight() / 4;
    const int c = std::min(r.getWidth(), (r.getHeight() * 5) / 4);
    const juce::Rectangle<float> iconArea(static_cast<float>(r.getX() + q), static_cast<float>(r.getY() + q),
                                          static_cast<float>(std::max(0, c - 2 * q)),
                                          static_cast<float>(std::max(0, r.getHeight() - 2 * q)));
    const juce::Colour iconColour = isHighlighted ? highlightedText : textColour;

    if (icon != nullptr)
    {
        std::unique_ptr<juce::Drawable> copy = icon->createCopy();
        if (auto* glyph = dynamic_cast<juce::DrawableText*>(copy.get()))
        {
            glyph->setColour(iconColour);
            const float s = iconArea.getWidth();
            const juce::Rectangle<float> square(iconArea.getX(), iconArea.getCentreY() - s / 2.0f, s, s);
            glyph->setBoundingBox(juce::Parallelogram<float>(square));
            glyph->setFontHeight(s);
            glyph->drawWithin(g, square, juce::RectanglePlacement::centred, 1.0f);
        }
        else
        {
            copy->replaceColour(juce::Colours::black, iconColour);
            copy->drawWithin(g, iconArea,
                             juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize,
                             1.0f);
        }
    }
    else if (isTicked)
    {
        const std::string tickIcon = GetTextSetting("popupmenu-tick-icon");
        if (!tickIcon.empty())
        {
            g.setFont(GetDefaultFont().withHeight(itemFont.getHeight()));
            g.drawFittedText(FromUtf8(tickIcon), iconArea.toNearestInt(), juce::Justification::centredLeft,
                             1);
            g.setFont(itemFont);
        }
        else
        {
            const juce::Path tick = getTickShape(1.0f);
            g.fillPath(tick, tick.getTransformToScaleToFit(iconArea, true));
        }
    }

    juce::Rectangle<int> textArea = r.withTrimmedLeft(c);
    if (hasSubMenu)
    {
        const std::string arrowIcon = GetTextSetting("popupmenu-submenu-icon");
        if (!arrowIcon.empty())
        {
            g.setFont(GetDefaultFont().withHeight(itemFont.getHeight()));
            const juce::Rectangle<int> glyphArea(
                textArea.getX(), textArea.getY(),
                std::max(0, juce::roundToInt(static_cast<float>(textArea.getWidth()) * 0.97f)),
                textArea.getHeight());
            g.drawFittedText(FromUtf8(arrowIcon), glyphArea, juce::Justification::centredRight, 1);
            g.setFont(itemFont);
        }
        else
        {
            const float a = getPopupMenuFont().getAscent();
            const int w = std::min(textArea.getWidth(), static_cast<int>(0.6f * a));
            const auto strip = textArea.removeFromRight(w);
            const float x = static_cast<float>(strip.getX());
            const float m = static_cast<float>(r.getY() + r.getHeight() / 2);
            juce::Path arrow;
            arrow.addTriangle(x, m - 0.3f * a, x, m + 0.3f * a, x + 0.36f * a, m);
            g.fillPath(arrow);
        }
    }
    textArea.removeFromRight(std::min(3, textArea.getWidth()));
    g.drawFittedText(text, textArea, juce::Justification::centredLeft, 1);

    if (shortcutKeyText.isNotEmpty())
    {
        juce::Font shortcutFont = itemFont;
        shortcutFont.setHeight(itemFont.getHeight() * 0.75f);
        shortcutFont.setHorizontalScale(0.95f);
        g.setFont(shortcutFont);
        g.drawText(shortcutKeyText, textArea, juce::Justification::centredRight, true);
    }
}

// ---- Buttons ----

void BaseLookAndFeel::drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                           bool isHighlighted, bool)
{
    const float w = static_cast<float>(button.getWidth());
    const float h = static_cast<float>(button.getHeight());
    if (isHighlighted)
    {
        g.setColour(juce::Colour(0xFF111116u));
        g.fillRoundedRectangle(1.0f, 1.0f, w - 2.0f, h - 2.0f, 2.0f);
        g.setColour(juce::Colour(0xFF00BCFAu));
        g.drawRoundedRectangle(0.0f, 0.0f, w, h, 1.0f, 1.0f);
    }
    else
    {
        g.setColour(juce::Colour(0xFF1B1B20u));
        g.fillRoundedRectangle(1.0f, 1.0f, w - 2.0f, h - 2.0f, 2.0f);
    }
    g.setColour(juce::Colours::black);
}

void BaseLookAndFeel::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool, bool isDown)
{
    if (!button.isEnabled())
        g.setColour(juce::Colour(0xFF808080u));
    else
        g.setColour(
            button.findColour(isDown ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId));
    g.setFont(getTextButtonFont(button, button.getHeight()));
    g.drawFittedText(button.getButtonText(), 4, 4, button.getWidth() - 8, button.getHeight() - 8,
                     juce::Justification::centred, 1);
}

void BaseLookAndFeel::drawTickBox(juce::Graphics& g, juce::Component& component, float x, float y, float w,
                                  float h, bool ticked, bool isEnabled, bool isHighlighted, bool isDown)
{
    if (useStandardToggleButtons)
    {
        juce::LookAndFeel_V2::drawTickBox(g, component, x, y, w, h, ticked, isEnabled, isHighlighted, isDown);
        return;
    }
    g.setColour(juce::Colour(0xFF2A2A2Au));
    g.fillRoundedRectangle(x, y, w, h, 5.0f);
    if (!ticked)
        return;
    juce::Path tick = getTickShape(1.0f);
    g.setColour(CSingleton<CvColour>::getInstance()->GetColour("spark-blue"));
    const auto bounds = tick.getBounds();
    if (bounds.getWidth() > 0.0f && bounds.getHeight() > 0.0f)
    {
        const float k = std::min(13.0f / bounds.getWidth(), 11.0f / bounds.getHeight());
        const auto centre = bounds.getCentre() * k;
        tick.applyTransform(juce::AffineTransform::scale(k).translated(x + w / 2.0f - 0.5f - centre.x,
                                                                       y + h / 2.0f + 0.5f - centre.y));
    }
    g.fillPath(tick);
}

void BaseLookAndFeel::drawToggleButton(juce::Graphics& g, juce::ToggleButton& button, bool isHighlighted,
                                       bool isDown)
{
    if (useStandardToggleButtons)
    {
        juce::LookAndFeel_V2::drawToggleButton(g, button, isHighlighted, isDown);
        return;
    }
    const float s = std::min(static_cast<float>(button.getHeight()), 20.0f);
    drawTickBox(g, button, 0.0f, 0.0f, s, s, button.getToggleState(), button.isEnabled(), isHighlighted,
                isDown);
    g.setColour(juce::Colours::white);
    if (!button.isEnabled())
        g.setOpacity(0.5f);
    const int sideInt = static_cast<int>(s);
    g.drawFittedText(button.getButtonText(), sideInt + 8, 0, button.getWidth() - sideInt - 10,
                     button.getHeight(), juce::Justification::centredLeft, 1);
}

// ---- Combo boxes, scroll bars, sliders ----

void BaseLookAndFeel::drawComboBox(juce::Graphics& g, int width, int height, bool, int, int buttonY, int,
                                   int buttonH, juce::ComboBox& box)
{
    g.setColour(box.findColour(juce::ComboBox::backgroundColourId));
    const float p = GetNumericSetting("combo-txt-padding");
    g.fillRoundedRectangle(p, p, static_cast<float>(width) - 2.0f * p, static_cast<float>(height) - 2.0f * p,
                           GetNumericSetting("combo-roundedcorner"));
    if (!box.isEnabled())
        return;
    const float h = static_cast<float>(buttonH);
    const float t = static_cast<float>(buttonY);
    juce::Path arrows;
    if (GetNumericSetting("combo-two-triangles") != 0.0f)
        arrows.addTriangle(0.5f * h, t + 0.25f * h, 0.7f * h, t + 0.45f * h, 0.3f * h, t + 0.45f * h);
    arrows.addTriangle(0.5f * h, t + 0.75f * h, 0.7f * h, t + 0.55f * h, 0.3f * h, t + 0.55f * h);
    g.setColour(box.findColour(juce::ComboBox::arrowColourId));
    g.fillPath(arrows);
}

juce::Font BaseLookAndFeel::getComboBoxFont(juce::ComboBox& box)
{
    return juce::Font(std::min(17.0f, static_cast<float>(box.getHeight()) * 0.85f));
}

void BaseLookAndFeel::positionComboBoxText(juce::ComboBox& box, juce::Label& label)
{
    label.setBounds(15, 1, box.getWidth() - 15, box.getHeight() - 2);
    label.setFont(getComboBoxFont(box));
}

void BaseLookAndFeel::drawScrollbarButton(juce::Graphics& g, juce::ScrollBar& scrollbar, int width,
                                          int height, int buttonDirection, bool, bool, bool isButtonDown)
{
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    juce::Path triangle;
    switch (buttonDirection)
    {
    case 0:
        triangle.addTriangle(0.5f * w, 0.2f * h, 0.1f * w, 0.7f * h, 0.9f * w, 0.7f * h);
        break;
    case 1:
        triangle.addTriangle(0.8f * w, 0.5f * h, 0.3f * w, 0.1f * h, 0.3f * w, 0.9f * h);
        break;
    case 2:
        triangle.addTriangle(0.5f * w, 0.8f * h, 0.1f * w, 0.3f * h, 0.9f * w, 0.3f * h);
        break;
    case 3:
        triangle.addTriangle(0.2f * w, 0.5f * h, 0.7f * w, 0.1f * h, 0.7f * w, 0.9f * h);
        break;
    default:
        break;
    }
    juce::Colour colour = scrollbar.findColour(juce::ScrollBar::thumbColourId);
    if (isButtonDown)
        colour = colour.contrasting(0.2f);
    g.setColour(colour);
    g.fillPath(triangle);
    g.setColour(juce::Colour(0x80000000u));
    g.strokePath(triangle, juce::PathStrokeType(0.5f));
}

void BaseLookAndFeel::drawScrollbar(juce::Graphics& g, juce::ScrollBar& scrollbar, int x, int y, int width,
                                    int height, bool isScrollbarVertical, int thumbStartPosition,
                                    int thumbSize, bool, bool)
{
    const float thickness = static_cast<float>(isScrollbarVertical ? width : height);
    const float indent = GetNumericSetting("scrollbar-thumbindent") * thickness;
    const float roundness = GetNumericSetting("scrollbar-roundedcorner");
    const float trackCorner = 0.1f * thickness * roundness;
    const float thumbCorner = 0.1f * (thickness - 0.2f * indent) * roundness;
    if (thumbSize <= 0)
        return;
    const juce::Rectangle<float> track(static_cast<float>(x), static_cast<float>(y),
                                       static_cast<float>(width), static_cast<float>(height));
    const float start = static_cast<float>(thumbStartPosition);
    const float size = static_cast<float>(thumbSize);
    const juce::Rectangle<float> thumb =
        isScrollbarVertical
            ? juce::Rectangle<float>(static_cast<float>(x) + 0.1f * indent, start + 0.1f * indent,
                                     static_cast<float>(width) - 0.2f * indent, size - 0.2f * indent)
            : juce::Rectangle<float>(start + 0.1f * indent, static_cast<float>(y) + 0.1f * indent,
                                     size - 0.2f * indent, static_cast<float>(height) - 0.2f * indent);
    const juce::Colour background = scrollbar.findColour(juce::ScrollBar::backgroundColourId);
    if (!background.isTransparent())
    {
        g.setColour(background);
        g.fillRoundedRectangle(track, trackCorner);
    }
    g.setColour(scrollbar.findColour(juce::ScrollBar::thumbColourId));
    g.fillRoundedRectangle(thumb, thumbCorner);
}

int BaseLookAndFeel::getMinimumScrollbarThumbSize(juce::ScrollBar& scrollbar)
{
    return std::min(scrollbar.getHeight(), scrollbar.getWidth() * 2);
}

int BaseLookAndFeel::getDefaultScrollbarWidth()
{
    return 5;
}

int BaseLookAndFeel::getScrollbarButtonSize(juce::ScrollBar& scrollbar)
{
    return (scrollbar.isVertical() ? scrollbar.getWidth() : scrollbar.getHeight()) + 2;
}

void BaseLookAndFeel::drawLinearSlider(juce::Graphics& g, int x, int y, int width, int height,
                                       float sliderPos, float minSliderPos, float maxSliderPos,
                                       const juce::Slider::SliderStyle style, juce::Slider& slider)
{
    if (style == juce::Slider::LinearBar)
    {
        g.setColour(slider.findColour(juce::Slider::thumbColourId));
        g.fillRect(x, y, static_cast<int>(sliderPos) - x, height);
        return;
    }
    juce::LookAndFeel_V2::drawLinearSlider(g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos,
                                           style, slider);
}

// ---- Windows, alerts, text editors, small widgets ----

void BaseLookAndFeel::drawDocumentWindowTitleBar(juce::DocumentWindow& window, juce::Graphics& g, int w,
                                                 int h, int titleSpaceX, int titleSpaceW,
                                                 const juce::Image* icon, bool)
{
    g.setColour(juce::Colour(0xFF111015u));
    g.fillRect(0, 0, w, h);
    juce::Font titleFont = getAlertWindowFont();
    titleFont.setHeight(20.0f);
    g.setFont(titleFont);
    const int iconHeight = 20;

    const int closeWidth = window.getCloseButton() != nullptr ? window.getCloseButton()->getWidth() : 0;
    int textX = titleSpaceX + closeWidth;
    int textW = titleSpaceW - closeWidth;
    if (icon != nullptr && icon->getHeight() > 0)
    {
        const int iconWidth = icon->getWidth() * iconHeight / icon->getHeight();
        g.setOpacity(window.isActiveWindow() ? 1.0f : 0.6f);
        g.drawImageWithin(*icon, titleSpaceX, (h - iconHeight) / 2, iconWidth + 4, iconHeight,
                          juce::RectanglePlacement::centred);
        textX += iconWidth + 4 + titleSpaceX;
        textW -= iconWidth + 4 + titleSpaceX;
    }
    juce::Font font = BaseLookAndFeel::GetSettingsPopupMenuFont();
    font.setBold(true);
    font.setHeight(15.0f);
    g.setFont(font);
    g.setColour(juce::Colours::white);
    g.drawText(window.getName(), textX, (h - iconHeight) / 2, textW, iconHeight,
               juce::Justification::centredLeft, true);
}

juce::Button* BaseLookAndFeel::createDocumentWindowButton(int buttonType)
{
    if (buttonType == juce::DocumentWindow::closeButton)
    {
        auto* button = new juce::DrawableButton("Close", juce::DrawableButton::ImageFitted);
        button->setImages(&closeButtonImages[0], &closeButtonImages[1], &closeButtonImages[2]);
        return button;
    }
    return juce::LookAndFeel_V3::createDocumentWindowButton(buttonType);
}

void BaseLookAndFeel::drawCornerResizer(juce::Graphics& g, int w, int h, bool, bool)
{
    static constexpr struct
    {
        int k;
        juce::uint32 argb;
    } lines[] = {{4, 0xFF555555u}, {5, 0xFFD3D3D3u},  {8, 0xFF555555u},
                 {9, 0xFFD3D3D3u}, {12, 0xFF555555u}, {13, 0xFFD3D3D3u}};
    for (const auto& line : lines)
    {
        g.setColour(juce::Colour(line.argb));
        g.drawLine(static_cast<float>(w - line.k), static_cast<float>(h - 2), static_cast<float>(w - 2),
                   static_cast<float>(h - line.k), 1.0f);
    }
}

void BaseLookAndFeel::drawResizableWindowBorder(juce::Graphics&, int, int, const juce::BorderSize<int>&,
                                                juce::ResizableWindow&)
{
}

void BaseLookAndFeel::drawAlertBox(juce::Graphics& g, juce::AlertWindow& window,
                                   const juce::Rectangle<int>& textArea, juce::TextLayout& layout)
{
    juce::LookAndFeel_V2::drawAlertBox(g, window, textArea, layout);
}

int BaseLookAndFeel::getAlertBoxWindowFlags()
{
    return juce::ComponentPeer::windowIsSemiTransparent | juce::ComponentPeer::windowHasDropShadow;
}

int BaseLookAndFeel::getAlertWindowButtonHeight()
{
    return 20;
}

juce::Font BaseLookAndFeel::getAlertWindowFont()
{
    return juce::Font(12.0f);
}

void BaseLookAndFeel::drawTextEditorOutline(juce::Graphics& g, int width, int height,
                                            juce::TextEditor& editor)
{
    if (!editor.isEnabled())
        return;
    const bool focused = editor.hasKeyboardFocus(true) && !editor.isReadOnly();
    g.setColour(editor.findColour(focused ? juce::TextEditor::focusedOutlineColourId
                                          : juce::TextEditor::outlineColourId));
    g.drawRect(0, 0, width, height, 1);
    g.setOpacity(1.0f);
    juce::Colour shadow = editor.findColour(juce::TextEditor::shadowColourId);
    if (focused)
        shadow = shadow.withAlpha(static_cast<juce::uint8>(
            std::min(255, juce::roundToInt(static_cast<float>(shadow.getAlpha()) * 0.75f))));
    juce::LookAndFeel_V2::drawBevel(g, 0, 0, width, height + 2, 3, shadow, shadow, true, true);
}

void BaseLookAndFeel::drawTreeviewPlusMinusBox(juce::Graphics& g, const juce::Rectangle<float>& area,
                                               juce::Colour colour, bool isOpen, bool)
{
    const int X = static_cast<int>(area.getX());
    const int Y = static_cast<int>(area.getY());
    const int Wi = static_cast<int>(area.getWidth());
    const int Hi = static_cast<int>(area.getHeight());
    g.setColour(colour);
    g.drawRoundedRectangle(area.getX(), static_cast<float>(Y + (Hi - Wi) / 2), static_cast<float>(Wi),
                           static_cast<float>(Hi), 5.0f, 1.0f);
    const int cx = X + Wi / 2;
    const int cy = Y + Hi / 2;
    g.fillRect(cx - 4, cy - 1, 8, 2);
    if (!isOpen)
        g.fillRect(cx - 1, cy - 4, 2, 8);
}

void BaseLookAndFeel::drawBubble(juce::Graphics& g, juce::BubbleComponent&, const juce::Point<float>& tip,
                                 const juce::Rectangle<float>& body)
{
    juce::Path bubble;
    const float arrowBase = std::min({15.0f, body.getWidth() * 0.3f, body.getHeight() * 0.3f});
    bubble.addBubble(body.reduced(2.0f), body, tip, 5.0f, arrowBase);
    g.setColour(juce::Colours::white);
    g.fillPath(bubble);
    g.setColour(juce::Colour(0xFF969696u));
    g.strokePath(bubble, juce::PathStrokeType(1.33f));
}

void BaseLookAndFeel::drawTooltip(juce::Graphics&, const juce::String&, int, int)
{
    // The library shows its own tooltips; one line says a JUCE tooltip window was left blank,
    // instead of one per repaint.
    if (m_tooltipReported)
        return;
    m_tooltipReported = true;
    WriteLog("gui", ELogLevel::Error, DUI_LOG_LOCATION("drawTooltip"), "A reactiver si c'est necessaire");
}

// ---- Glow strokes ----

namespace
{

juce::Colour WithScaledAlpha(juce::Colour colour, float factor)
{
    return colour.withAlpha(static_cast<juce::uint8>(
        std::min(255, juce::roundToInt(static_cast<float>(colour.getAlpha()) * factor))));
}

juce::PathStrokeType GlowStroke(float width)
{
    return juce::PathStrokeType(width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
}

} // namespace

void BaseLookAndFeel::StrokePathWithGlow(juce::Graphics& g, const juce::Path& path, juce::Colour colour,
                                         float strokeThickness, float glowThickness)
{
    DrawGlow(g, path, colour, glowThickness);
    g.setColour(colour);
    g.strokePath(path, juce::PathStrokeType(strokeThickness));
}

void BaseLookAndFeel::StrokePathWithGlow(juce::Graphics& g, const juce::Path& path,
                                         const juce::ColourGradient& gradient, float strokeThickness,
                                         float glowThickness)
{
    juce::ColourGradient copy(gradient);
    DrawGlow(g, path, copy, glowThickness);
    g.setGradientFill(gradient);
    g.strokePath(path, juce::PathStrokeType(strokeThickness));
}

void BaseLookAndFeel::StrokePathWithGlow(juce::Graphics& g, const juce::Path& path, juce::Colour colour,
                                         const juce::PathStrokeType& strokeType, float glowThickness)
{
    DrawGlow(g, path, colour, glowThickness);
    g.setColour(colour);
    g.strokePath(path, strokeType);
}

void BaseLookAndFeel::FillPathWithGlow(juce::Graphics& g, const juce::Path& path, juce::Colour colour,
                                       float glowThickness)
{
    DrawGlow(g, path, colour, glowThickness);
    g.setColour(colour);
    g.fillPath(path);
}

void BaseLookAndFeel::DrawGlow(juce::Graphics& g, const juce::Path& path, juce::Colour colour,
                               float glowThickness)
{
    static constexpr float widths[] = {1.0f, 0.8f, 0.65f, 0.4f};
    static constexpr float alphas[] = {0.02f, 0.04f, 0.06f, 0.1f};
    for (int stroke = 0; stroke < 4; ++stroke)
    {
        g.setColour(WithScaledAlpha(colour, alphas[stroke]));
        g.strokePath(path, GlowStroke(widths[stroke] * glowThickness));
    }
}

void BaseLookAndFeel::DrawGlow(juce::Graphics& g, const juce::Path& path, juce::ColourGradient& gradient,
                               float glowThickness)
{
    static constexpr float factors[] = {0.2f, 0.5f, 0.6f, 0.8f};
    static constexpr float widths[] = {0.4f, 0.65f, 0.8f, 1.0f};
    for (int stroke = 0; stroke < 4; ++stroke)
    {
        for (int point = 0; point < gradient.getNumColours(); ++point)
            gradient.setColour(point, WithScaledAlpha(gradient.getColour(point), factors[stroke]));
        g.setGradientFill(gradient);
        g.strokePath(path, GlowStroke(widths[stroke] * glowThickness));
    }
}

} // namespace Corvane::JuceCorvaneLib
