#include "jucecorvanelib/src/widgets/CvWindow.h"

#include "basictools/CException.h"
#include "basictools/SourceFile.h"
#include "jucecorvanelib/src/CvColour.h"
#include "jucecorvanelib/src/CvFont.h"
#include "jucecorvanelib/src/DeclarativeUI/ComponentFactory.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "jucecorvanelib/src/widgets/buttons/Button.h"
#include "logging/CSingleton.h"

#include <algorithm>
#include <climits>

namespace Corvane::JuceCorvaneLib
{

using DeclarativeUI::SmartComponent;

namespace
{
juce::uint32 Named(const char* name)
{
    return CSingleton<CvColour>::getInstance()->GetColour(name).getARGB();
}

bool Visible(juce::uint32 colour)
{
    return (colour >> 24) != 0;
}
} // namespace

CvWindow::CvWindowAttributes::CvWindowAttributes()
    : titleBgColour(Named("window-title-bg")), titleTextColour(Named("window-title-text")),
      titleSeparatorColour(Named("window-title-text-inactive"))
{
}

CvWindow::CvWindow(const std::string& name, const CvWindowAttributes& a)
    : CvTopLevelComponent(name, kCenterOnOpening), title(a.title), titleHeight(a.titleHeight),
      showCloseButton(a.showCloseButton), titleTextX(a.titleTextX), titleBgColour(a.titleBgColour),
      titleTextColour(a.titleTextColour), separatorColour(a.titleSeparatorColour)
{
    auto button = std::make_unique<Button>(name + "_Close", false);
    closeSide = a.closeButtonSize != 0 ? a.closeButtonSize : std::max(titleHeight, 50) - 10;
    button->setSize(closeSide, closeSide);
    Button::ToggleAttributes colours;
    colours.toggleMode = false;
    colours.textColourOn = titleTextColour;
    if (Visible(titleTextColour))
        colours.textColourHover = a.closeButtonHoverColour;
    button->SetToggleAttributes(colours);
    // The colour of the released state is the text layer's, read when the button is attached.
    button->GetTextLayer().SetTextColour(juce::Colour(titleTextColour));
    try
    {
        button->GetTextLayer().SetFontFace(CSingleton<CvFont>::getInstance()->GetFont("Corvane.ttf"));
    }
    catch (const CException&)
    {
        // Without the icon font the glyph shows as a missing character; the button still closes.
    }
    button->SetText(kCloseGlyph);
    button->SetBackgroundColour(juce::Colour(titleBgColour));
    button->setVisible(showCloseButton);
    closeButton = button.get();
    addChildComponent(closeButton, -1);
    closeButton->AddListener(this);
    AddSmartChild(std::move(button));
    SetBackgroundColour(juce::Colour(Named("window-bg")));
    RegisterSlot<void(int)>("CloseOrOpenCloseButton", DeclarativeUI::e_void_int,
                            [this](int value) { closeButton->setVisible(value == 0); });
}

CvWindow::~CvWindow()
{
    closeButton->RemoveListener(this);
}

void CvWindow::ReadTitleBarAttributes(const xml_tools::Node& node, const xml_tools::Node* style,
                                      DeclarativeUI::SShared& shared, const std::string& name,
                                      CvWindowAttributes& a)
{
    const auto& constants = shared.numericConstants;
    xml_tools::require_attribute(XMLUtils::GetAttribute("window-title", &node, style), SL_SOURCE_FILE,
                                 __LINE__, "window-title", name);
    a.title = *XMLUtils::GetResolvedAttribute(shared, "window-title", &node, style);
    a.titleHeight =
        XMLUtils::GetEvaluatedAttribute<int>("title-height", &node, style, a.titleHeight, constants);
    a.showCloseButton =
        XMLUtils::GetBoolAttribute("show-close-button", &node, style, a.showCloseButton, constants);
    const auto colour = [&](const char* attribute, juce::uint32& field)
    {
        if (const auto* found = XMLUtils::GetAttribute(attribute, &node, style))
            field = CvColour::GetColourFromAttribute(found, shared).getARGB();
    };
    colour("title-bg-color", a.titleBgColour);
    colour("title-text-color", a.titleTextColour);
    colour("title-separator-color", a.titleSeparatorColour);
    a.titleTextX = static_cast<float>(XMLUtils::GetDoubleAttribute("title-text-x", &node, style, constants,
                                                                   static_cast<double>(a.titleTextX)));
    colour("close-button-hover-color", a.closeButtonHoverColour);
    a.closeButtonSize =
        XMLUtils::GetEvaluatedAttribute<int>("close-button-size", &node, style, a.closeButtonSize, constants);
}

std::unique_ptr<CvWindow> CvWindow::Create(const DeclarativeUI::ComponentRequest& request)
{
    const xml_tools::Node* style = DeclarativeUI::GetNodePredefinedStyle(request.shared, &request.node);
    CvWindowAttributes attributes;
    ReadTitleBarAttributes(request.node, style, request.shared, request.name, attributes);
    auto window = std::make_unique<CvWindow>(request.name, attributes);
    window->SetAttributes(request.node, request.name, request.shared);
    return window;
}

void CvWindow::UpdateAfterChildrenLoading()
{
    CvTopLevelComponent::UpdateAfterChildrenLoading();
    if (DeclarativeUI::CorvaneContext* context = GetCorvaneContext())
        closeButton->SetContext(context);
    closeButton->setVisible(showCloseButton);
    closeButton->UpdateAfterChildrenLoading();
    const float scale = GetScale();
    const float size = GetFontSize();
    const float glyph = (size > 0.0f ? size : 14.0f) * scale / closeButton->GetScale();
    if (closeButton->GetTextLayer().GetFontSize() != glyph)
        closeButton->GetTextLayer().SetFontSize(glyph);
    closeButton->skipAlphaHitTest = true;
    const int margin = (titleHeight - closeSide) / 2;
    closeButton->setBounds(getWidth() - closeSide - margin, margin, closeSide, closeSide);
    closeButton->StoreRelativeBoundsInParent();
    titleFraction =
        getHeight() > 0 ? static_cast<float>(titleHeight) / static_cast<float>(getHeight()) : 0.0f;
}

juce::Rectangle<int> CvWindow::GetTitleArea() const
{
    const int height = static_cast<int>(static_cast<float>(getHeight()) * titleFraction);
    if (titleTextX < 0.0f)
        return {0, 0, getWidth(), height};
    const int x = static_cast<int>(titleTextX * GetScale());
    return {x, 0, getWidth() - x, height};
}

void CvWindow::PaintContent(juce::Graphics& g)
{
    CvTopLevelComponent::PaintContent(g);
    const float scale = GetScale();
    float b = IsBorderEnabled() ? GetBorder().GetThickness() * scale : 0.0f;
    if (b > 0.0f && b < 0.1f)
        b = 0.1f;
    const float width = static_cast<float>(getWidth());
    const float barBottom = static_cast<float>(getHeight()) * titleFraction;
    g.setColour(juce::Colour(titleBgColour));
    g.fillRoundedRectangle(b, b, width - 2.0f * b, static_cast<float>(static_cast<int>(barBottom - b)),
                           GetRoundedCornersSize());
    if (Visible(separatorColour))
    {
        g.setColour(juce::Colour(separatorColour));
        g.fillRect(16.0f, barBottom, width - 32.0f, 1.0f);
    }
    g.setColour(juce::Colour(titleTextColour));
    g.setFont(GetTextLayer().GetFont());
    const juce::Rectangle<int> area = GetTitleArea();
    g.drawText(juce::String::fromUTF8(title.c_str()), area,
               titleTextX < 0.0f ? juce::Justification::centred : juce::Justification::centredLeft, false);
}

void CvWindow::onSmartComponentClicked(SmartComponent* component, const juce::MouseEvent&)
{
    if (component == closeButton)
    {
        CloseComponent();
        return;
    }
    HandleOverlayClick(component);
}

} // namespace Corvane::JuceCorvaneLib
