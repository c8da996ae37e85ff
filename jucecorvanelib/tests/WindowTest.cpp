// Titled windows: the close button's size and place for a title bar, the title's area, the slot
// that shows or hides the close button, closing by the button, the required title; the window over
// its darkened layout is left in build/<preset>/test-artefacts/lookandfeel as window-darkened.png.

#include "basictools/CException.h"
#include "jucecorvanelib/src/DeclarativeUI/ComponentFactory.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/widgets/CvWindow.h"
#include "jucecorvanelib/src/widgets/buttons/Button.h"
#include "jucecorvanelib/tests/ImageProbes.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"
#include "jucecorvanelib/tests/LayoutTestSupport.h"
#include "jucecorvanelib/tests/SmartComponentTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using DeclarativeUI::SmartComponent;

// A 300 × 200 window made from an element inside a 640 × 400 layout, attached as the builder would.
struct WindowLayout
{
    explicit WindowLayout(const std::string& xml)
    {
        root.setBounds(0, 0, 640, 400);
        root.GetBackground().SetColour(juce::Colour(0xFFD0D8E0u));
        DeclarativeUI::ComponentFactory factory;
        DeclarativeUI::RegisterLibraryComponents(factory);
        const auto document = DeclarativeUI::Testing::Parse(xml);
        const std::string name = "W";
        std::unique_ptr<SmartComponent> made =
            factory.Find("window")->create({*document->root, name, shared});
        window = dynamic_cast<CvWindow*>(made.get());
        root.AddSmartChild(std::move(made));
        root.addChildComponent(*window);
        window->setSize(300, 200);
        window->StoreRelativeBoundsInParent();
        window->UpdateAfterChildrenLoading();
        window->InitAfterAllGUILoaded(shared);
    }

    SmartComponent root{"Root"};
    CvWindow* window = nullptr;
    DeclarativeUI::SShared shared;
};

juce::MouseEvent MouseOn(juce::Component& component)
{
    const juce::Point<float> at(2.0f, 2.0f);
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at, {}, 0.0f, 0.0f, 0.0f, 0.0f,
                            0.0f, &component, &component, juce::Time(), at, juce::Time(), 1, false);
}

TEST(Window, TheCloseButtonSizedAndPlacedByTheTitleBar)
{
    struct Case
    {
        const char* xml;
        juce::Rectangle<int> bounds;
    };
    const Case cases[] = {
        {R"(<window window-title="Settings"/>)", {267, -7, 40, 40}}, // margin −7
        {R"(<window window-title="Settings" title-height="70"/>)", {235, 5, 60, 60}},
        {R"(<window window-title="Settings" close-button-size="20"/>)", {277, 3, 20, 20}},
    };
    for (const Case& c : cases)
    {
        WindowLayout layout(c.xml);
        SmartComponent& button = layout.window->GetCloseButton();
        EXPECT_EQ(button.getBounds(), c.bounds) << c.xml;
        EXPECT_EQ(button.GetText(), "\xEE\xA4\x85");
        EXPECT_TRUE(button.skipAlphaHitTest) << "the whole rectangle takes clicks";
        EXPECT_EQ(button.GetTextLayer().GetFontSize(), 14.0f);
    }
}

TEST(Window, TitleAreaCloseSlotClosingAndTheRequiredTitle)
{
    WindowLayout centred(R"(<window window-title="Settings"/>)");
    EXPECT_EQ(centred.window->GetTitleArea(), juce::Rectangle<int>(0, 0, 300, 26));
    WindowLayout left(R"(<window window-title="Settings" title-text-x="0"/>)");
    EXPECT_EQ(left.window->GetTitleArea(), juce::Rectangle<int>(0, 0, 300, 26)) << "from the left edge";
    WindowLayout inset(R"(<window window-title="Settings" title-text-x="12"/>)");
    EXPECT_EQ(inset.window->GetTitleArea(), juce::Rectangle<int>(12, 0, 288, 26));

    Button& button = centred.window->GetCloseButton();
    for (const auto& [value, visible] : {std::pair{1, false}, std::pair{0, true}, std::pair{-1, false},
                                         std::pair{2, false}, std::pair{0, true}})
    {
        DeclarativeUI::Testing::CallSlot<void(int)>(*centred.window, "CloseOrOpenCloseButton", value);
        EXPECT_EQ(button.isVisible(), visible) << value;
    }
    centred.window->OpenComponent();
    ASSERT_TRUE(centred.window->isVisible());
    button.forcedHover = true; // the pointer rests on the button
    button.mouseDown(MouseOn(button));
    EXPECT_TRUE(centred.window->isVisible()) << "a press alone does not close";
    button.mouseUp(MouseOn(button));
    EXPECT_FALSE(centred.window->isVisible()) << "the close button closes the window";
    EXPECT_FALSE(button.GetToggleState()) << "a push button";

    try
    {
        WindowLayout untitled("<window/>");
        ADD_FAILURE();
    }
    catch (const CException& error)
    {
        EXPECT_EQ(DeclarativeUI::Testing::MessageOf(error),
                  "W: Attribute (window-title) required not defined");
    }
}

TEST(Window, TheCloseGlyphTakesItsHoverColourOnlyUnderAVisibleTitleText)
{
    struct Case
    {
        const char* xml;
        juce::uint32 hover;
    };
    const Case cases[] = {
        {R"(<window window-title="S" title-text-color="#FFFFFF" close-button-hover-color="#FF4040"/>)",
         0xFFFF4040u},
        {R"(<window window-title="S" title-text-color="#00FFFFFF" close-button-hover-color="#FF4040"/>)",
         Button::kUnset},
        {R"(<window window-title="S" title-text-color="#FFFFFF"/>)", Button::kUnset},
    };
    for (const Case& c : cases)
    {
        WindowLayout layout(c.xml);
        Button& button = layout.window->GetCloseButton();
        const auto& attributes = button.GetAttributesMap();
        EXPECT_EQ(attributes.GetAttributeDef("text-color-hover").getter(button).AsColour().getARGB(), c.hover)
            << c.xml;
        EXPECT_EQ(attributes.GetAttributeDef("text-color-active").getter(button).AsColour().getARGB(),
                  button.GetTextLayer().GetTextColour().getARGB())
            << "pressed or not, the glyph keeps the title's colour";
    }
}

TEST(Window, AWindowOverItsDarkenedLayout)
{
    WindowLayout layout(R"(<window window-title="Audio settings" darkening-parent="1" title-height="30"
                                   title-separator-color="#5A5A66"/>)");
    layout.window->GetTextLayer().SetFontSize(15.0f);
    layout.window->OpenComponent();
    const juce::Image picture = layout.root.createComponentSnapshot(layout.root.getLocalBounds(), false);
    Testing::SaveImage(picture, "window-darkened");
    const juce::Colour outside = picture.getPixelAt(10, 10);
    EXPECT_LT(outside.getBrightness(), juce::Colour(0xFFD0D8E0u).getBrightness() * 0.6f) << "darkened";
    EXPECT_EQ(picture.getPixelAt(200, 110).getARGB(), 0xFF111015u) << "the title bar in its named colour";
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
