// Top-level panels and the about panel: the overlay and its darkening, centring and reference
// positions, Escape and overlay clicks, the focus given back on closing (on a display of their
// own), the about texts; the about panel over its darkened layout is left in
// build/<preset>/test-artefacts/lookandfeel as panel-about.png.

#include "basictools/CException.h"
#include "jucecorvanelib/src/DeclarativeUI/ComponentFactory.h"
#include "jucecorvanelib/src/DeclarativeUI/IAccessibilityLayer.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/widgets/AboutPanel.h"
#include "jucecorvanelib/src/widgets/CvWindow.h"
#include "jucecorvanelib/src/widgets/WebBrowser.h"
#include "jucecorvanelib/src/widgets/buttons/Button.h"
#include "jucecorvanelib/tests/ImageProbes.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"
#include "jucecorvanelib/tests/LayoutBuildSupport.h"
#include "jucecorvanelib/tests/LayoutTestSupport.h"
#include "jucecorvanelib/tests/SmartComponentTestSupport.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using DeclarativeUI::SmartComponent;

bool PumpUntil(const std::function<bool()>& condition)
{
    for (int i = 0; i < 300 && !condition(); ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
    return condition();
}

juce::MouseEvent MouseOn(juce::Component& component)
{
    const juce::Point<float> at(2.0f, 2.0f);
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at, {}, 0.0f, 0.0f, 0.0f, 0.0f,
                            0.0f, &component, &component, juce::Time(), at, juce::Time(), 1, false);
}

// A keyboard focus order whose first component is fixed.
class FirstOnlyFocusOrder : public DeclarativeUI::IAccessibilityLayer
{
public:
    explicit FirstOnlyFocusOrder(SmartComponent* first_) : first(first_) {}
    SmartComponent* FindNextComponent(bool) override { return nullptr; }
    SmartComponent* GetFirstOrLastComponent(bool forward) override { return forward ? first : nullptr; }
    void MakeCurrent(SmartComponent*) override {}
    DeclarativeUI::IAccessibilityLayersManager* GetManager() const override { return nullptr; }

private:
    SmartComponent* first;
};

// A 800 × 600 layout root with a panel of 200 × 100 made from an element, attached as the
// layout builder would.
struct Layout
{
    explicit Layout(const std::string& xml, const std::string& tag = "toplevel")
    {
        root.setBounds(0, 0, 800, 600);
        root.GetBackground().SetColour(juce::Colour(0xFFE0E0E0u));
        auto ownedAnchor = std::make_unique<SmartComponent>("Anchor");
        anchor = ownedAnchor.get();
        root.AddSmartChild(std::move(ownedAnchor));
        root.addAndMakeVisible(*anchor);
        anchor->setBounds(300, 400, 50, 20);
        anchor->StoreRelativeBoundsInParent();
        DeclarativeUI::ComponentFactory factory;
        DeclarativeUI::RegisterLibraryComponents(factory);
        const auto document = DeclarativeUI::Testing::Parse(xml);
        std::unique_ptr<SmartComponent> made = factory.Find(tag)->create({*document->root, name, shared});
        panel = dynamic_cast<CvTopLevelComponent*>(made.get());
        root.AddSmartChild(std::move(made));
        root.addChildComponent(*panel);
        panel->setSize(200, 100);
        panel->StoreRelativeBoundsInParent();
        panel->GetBackground().SetColour(juce::Colour(0xFF2060A0u));
    }
    void Attach()
    {
        panel->UpdateAfterChildrenLoading();
        panel->InitAfterAllGUILoaded(shared);
    }

    const std::string name = "Settings";
    SmartComponent root{"Root"};
    SmartComponent* anchor = nullptr;
    CvTopLevelComponent* panel = nullptr;
    DeclarativeUI::SShared shared;
};

TEST(TopLevelPanel, TheOverlayCoversTheParentDarkenedOrTransparent)
{
    struct Case
    {
        const char* xml;
        juce::uint32 overlay;
    };
    const Case cases[] = {
        {R"(<toplevel darkening-parent="1"/>)", 0x80000000u},
        {R"(<toplevel darkening-parent="1" darkening-color="#102030"/>)", 0xFF102030u},
        {R"(<toplevel darkening-color="#102030"/>)", 0x00FFFFFFu}, // read only under darkening-parent
    };
    for (const Case& c : cases)
    {
        Layout layout(c.xml);
        layout.panel->OpenComponent();
        EXPECT_FALSE(layout.panel->isVisible()) << "no parent smart component known yet: nothing opens";
        layout.Attach();
        layout.panel->OpenComponent();
        SmartComponent& overlay = layout.panel->GetOverlay();
        EXPECT_EQ(overlay.GetTitle(), "Settings_TransparentPanel");
        EXPECT_EQ(overlay.getParentComponent(), &layout.root);
        EXPECT_TRUE(overlay.isVisible());
        EXPECT_EQ(overlay.getBounds(), layout.root.getLocalBounds());
        EXPECT_EQ(overlay.openGLOverlayColour, c.overlay) << c.xml;
        EXPECT_TRUE(layout.panel->isVisible());
        EXPECT_EQ(layout.panel->getPosition(), juce::Point<int>(300, 250)) << "centred";
        EXPECT_TRUE(layout.panel->isAlwaysOnTop());
        layout.panel->CloseComponent();
        EXPECT_FALSE(overlay.isVisible());
        EXPECT_FALSE(layout.panel->isVisible());
    }

    Layout disabled(R"(<toplevel disable-transparent-overlay="1" close-on-click="1"/>)");
    disabled.Attach();
    EXPECT_EQ(disabled.panel->GetOverlay().getParentComponent(), nullptr);

    DeclarativeUI::SShared shared;
    CvTopLevelComponent orphan("Orphan", kCenterOnOpening);
    try
    {
        orphan.UpdateAfterChildrenLoading();
        ADD_FAILURE();
    }
    catch (const CException& error)
    {
        EXPECT_EQ(DeclarativeUI::Testing::MessageOf(error),
                  "The parent component of toplevel Orphan should be a smartcomponent");
    }
}

TEST(TopLevelPanel, EscapeWithoutModifiersAndOverlayClicksClose)
{
    struct Case
    {
        const char* xml;
        juce::KeyPress key;
        bool closes;
        bool handled;
    };
    const juce::KeyPress escape(juce::KeyPress::escapeKey);
    const Case cases[] = {
        {R"(<toplevel close-on-escape="1"/>)", escape, true, true},
        {R"(<toplevel close-on-escape="1"/>)",
         juce::KeyPress(juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0), false, false},
        {R"(<toplevel close-on-escape="1" capture-all-keys="1"/>)",
         juce::KeyPress(juce::KeyPress::escapeKey, juce::ModifierKeys::ctrlModifier, 0), false, true},
        {R"(<toplevel/>)", escape, false, false},
    };
    for (const Case& c : cases)
    {
        Layout layout(c.xml);
        layout.Attach();
        layout.panel->OpenComponent();
        EXPECT_EQ(layout.panel->keyPressed(c.key), c.handled) << c.xml << " " << c.key.getTextDescription();
        EXPECT_EQ(layout.panel->isVisible(), !c.closes) << c.xml << " " << c.key.getTextDescription();
    }

    Corvane::Testing::LogCapture log;
    for (const bool closeOnClick : {true, false})
    {
        Layout layout(closeOnClick ? R"(<toplevel close-on-click="true"/>)" : "<toplevel/>");
        layout.Attach();
        layout.panel->OpenComponent();
        SmartComponent& overlay = layout.panel->GetOverlay();
        overlay.mouseDown(MouseOn(overlay));
        EXPECT_EQ(layout.panel->isVisible(), !closeOnClick) << "closed on mouse-down, before any release";
        EXPECT_TRUE(log.Contains("Click on transparent panel Settings_TransparentPanel"));
    }
}

TEST(TopLevelPanel, AtItsReferencePositionAndMovedThroughTheSlot)
{
    Layout layout(R"(<toplevel rf-container-ref="Anchor"/>)");
    auto other = std::make_unique<SmartComponent>("Corner");
    SmartComponent* corner = other.get();
    layout.root.AddSmartChild(std::move(other));
    layout.root.addAndMakeVisible(*corner);
    corner->setBounds(790, 20, 10, 10);
    layout.Attach();
    layout.panel->OpenComponent();
    EXPECT_EQ(layout.panel->getPosition(), juce::Point<int>(300, 300)) << "above its reference";

    Corvane::Testing::LogCapture log;
    DeclarativeUI::Testing::CallSlot<void(const std::string&)>(*layout.panel, "SetReferencePosition",
                                                               std::string("Corner"));
    EXPECT_TRUE(log.Contains("Can not set the reference position: ")) << log.Text();
    EXPECT_EQ(layout.panel->getPosition(), juce::Point<int>(300, 300)) << "a listed name only";

    layout.anchor->setBounds(100, 150, 50, 20);
    layout.anchor->StoreRelativeBoundsInParent();
    layout.root.setSize(800, 601);
    EXPECT_EQ(layout.panel->getPosition(), juce::Point<int>(100, 50)) << "a resized parent places it again";

    EXPECT_THROW(Layout(R"(<toplevel rf-container-ref="Missing"/>)").Attach(), CException);
}

TEST(TopLevelPanel, PanelsAndAWindowBuiltFromALayout)
{
    DeclarativeUI::Testing::BuiltLayout built = DeclarativeUI::Testing::BuildLayout(
        R"(<gui syntax_version="2"><components x="0" y="0" w="PW" h="PH">
             <smartcomponent title="Anchor" x="300" y="400" w="50" h="20"/>
             <toplevel title="Popup" x="0" y="0" w="200" h="100" rf-container-ref="Anchor" close-on-click="1"/>
             <window title="Settings" x="10" y="10" w="300" h="200" window-title="Audio" darkening-parent="1"
                     close-on-escape="1"/>
           </components></gui>)",
        {}, 800, 600);
    ASSERT_TRUE(built.ok) << built.builder->GetLastError();
    SmartComponent& root = *built.root;

    auto& window = dynamic_cast<CvWindow&>(built.Get("Settings"));
    window.OpenComponent();
    EXPECT_EQ(window.getBounds(), juce::Rectangle<int>(250, 200, 300, 200)) << "centred on the layout";
    SmartComponent& overlay = window.GetOverlay();
    EXPECT_EQ(overlay.GetTitle(), "Settings_TransparentPanel");
    EXPECT_EQ(overlay.getParentComponent(), &root);
    EXPECT_EQ(overlay.getBounds(), root.getLocalBounds());
    EXPECT_EQ(overlay.openGLOverlayColour, 0x80000000u);
    EXPECT_EQ(window.GetCloseButton().getBounds(), juce::Rectangle<int>(267, -7, 40, 40));
    EXPECT_TRUE(window.keyPressed(juce::KeyPress(juce::KeyPress::escapeKey)));
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(overlay.isVisible());

    auto& popup = dynamic_cast<CvTopLevelComponent&>(built.Get("Popup"));
    popup.OpenComponent();
    EXPECT_EQ(popup.getPosition(), juce::Point<int>(300, 300)) << "above its reference";
    popup.GetOverlay().mouseDown(MouseOn(popup.GetOverlay()));
    EXPECT_FALSE(popup.isVisible());
}

TEST(AboutPanel, FillsItsEmptyTextsAndClosesAtAClickOnItsContent)
{
    Layout layout("<aboutpanel/>", "aboutpanel");
    ASSERT_NE(dynamic_cast<AboutPanel*>(layout.panel), nullptr);
    for (const char* suffix : {"_Version", "_Name", "_BuildArch", "_BuildTime", "_Content"})
    {
        auto child = std::make_unique<SmartComponent>(layout.name + suffix);
        SmartComponent* raw = child.get();
        layout.panel->AddSmartChild(std::move(child));
        layout.panel->addAndMakeVisible(*raw);
        raw->GetTextLayer().SetTextColour(juce::Colours::white);
        layout.shared.namedComponents[raw->GetTitle()] = raw;
    }
    layout.panel->setSize(300, 160);
    layout.panel->StoreRelativeBoundsInParent();
    const auto& named = layout.shared.namedComponents;
    named.at("Settings_Version")->SetText("9.9.9.9");
    named.at("Settings_Content")->setBounds(0, 0, 300, 160);
    named.at("Settings_Version")->setBounds(10, 10, 280, 30);
    named.at("Settings_Name")->setBounds(10, 45, 280, 30);
    named.at("Settings_BuildArch")->setBounds(10, 80, 280, 30);
    named.at("Settings_BuildTime")->setBounds(10, 115, 280, 30);
    layout.Attach();

    EXPECT_EQ(named.at("Settings_Version")->GetText(), "9.9.9.9") << "a text given by the layout stays";
    EXPECT_EQ(named.at("Settings_Name")->GetText(), "UNDEFINED");
    EXPECT_EQ(named.at("Settings_BuildArch")->GetText(), "(x64)");
    const std::string build = named.at("Settings_BuildTime")->GetText();
    EXPECT_EQ(build.substr(build.size() - 9), "_DEVBUILD") << build;
    EXPECT_EQ(build.find('-'), 11u) << "month, day and year, then the time";

    layout.panel->OpenComponent();
    EXPECT_EQ(layout.panel->GetOverlay().openGLOverlayColour, 0x80000000u);
    const juce::Image picture = layout.root.createComponentSnapshot(layout.root.getLocalBounds(), false);
    Testing::SaveImage(picture, "panel-about");
    Testing::ExpectPixels(picture, {{5, 5, 0xFF707070u}, {255, 225, 0xFF2060A0u}});
    SmartComponent* content = named.at("Settings_Content");
    content->mouseUp(MouseOn(*content));
    EXPECT_FALSE(layout.panel->isVisible());

    WebBrowser browser("Web", "");
    EXPECT_EQ(browser.GetText(), "Loading...");
    EXPECT_EQ(browser.GetBackground().GetColour().getARGB(), 0xFFFFFFFFu);
}

TEST(TopLevelPanelDesktop, ClosingGivesTheFocusBackWhereItWas)
{
    Layout layout(R"(<toplevel close-on-click="1" darkening-parent="1"/>)");
    layout.anchor->setWantsKeyboardFocus(true);
    layout.root.addToDesktop(0);
    layout.root.setVisible(true);
    ASSERT_TRUE(PumpUntil([&] { return layout.root.isShowing() && layout.root.getPeer() != nullptr; }));
    layout.anchor->grabKeyboardFocus();
    ASSERT_TRUE(PumpUntil([&] { return layout.anchor->hasKeyboardFocus(false); }));
    layout.Attach();

    layout.panel->OpenComponent();
    EXPECT_TRUE(PumpUntil([&] { return layout.panel->hasKeyboardFocus(false); }));
    EXPECT_EQ(layout.panel->GetFocusReturn(), layout.anchor);
    SmartComponent& overlay = layout.panel->GetOverlay();
    overlay.mouseDown(MouseOn(overlay));
    EXPECT_FALSE(layout.panel->isVisible());
    EXPECT_TRUE(PumpUntil([&] { return layout.anchor->hasKeyboardFocus(false); }));
    EXPECT_EQ(layout.panel->GetFocusReturn(), nullptr);

    // The component that had the focus dies while the panel is open: the first component of the
    // panel's own focus order takes it.
    auto ownedFirst = std::make_unique<SmartComponent>("First");
    SmartComponent* first = ownedFirst.get();
    layout.root.AddSmartChild(std::move(ownedFirst));
    layout.root.addAndMakeVisible(*first);
    first->setBounds(10, 10, 40, 20);
    first->setWantsKeyboardFocus(true);
    FirstOnlyFocusOrder order(first);
    layout.panel->accessibilityLayer = &order;
    layout.panel->OpenComponent();
    ASSERT_EQ(layout.panel->GetFocusReturn(), layout.anchor);
    layout.root.DeleteSmartChild(layout.anchor);
    EXPECT_EQ(layout.panel->GetFocusReturn(), nullptr);
    layout.panel->CloseComponent();
    EXPECT_TRUE(PumpUntil([&] { return first->hasKeyboardFocus(false); }));
    layout.panel->accessibilityLayer = nullptr;
    layout.root.removeFromDesktop();
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
