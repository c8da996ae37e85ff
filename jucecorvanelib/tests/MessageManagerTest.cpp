// The message manager and its description line, the tooltip popup's geometry and placement, the
// tooltip managers, the speech bubble's hide timing and the auto-scrolling label (no display
// needed; the description line with its popup is left in build/<preset>/test-artefacts/lookandfeel
// as messagemanager-description-popup.png).

#include "jucecorvanelib/src/DeclarativeUI/ComponentFactory.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/Midi/AutoScrollLabel.h"
#include "jucecorvanelib/src/widgets/Combobox.h"
#include "jucecorvanelib/src/widgets/MessageManagerControlled.h"
#include "jucecorvanelib/src/widgets/ParamTextDisplay.h"
#include "jucecorvanelib/src/widgets/ParamTooltipManager.h"
#include "jucecorvanelib/src/widgets/TextTooltipManager.h"
#include "jucecorvanelib/src/widgets/Tooltip.h"
#include "jucecorvanelib/tests/FakeParameterControllers.h"
#include "jucecorvanelib/tests/ImageProbes.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"
#include "jucecorvanelib/tests/LayoutTestSupport.h"
#include "jucecorvanelib/tests/SmartComponentTestSupport.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using DeclarativeUI::IViewControlled;
using DeclarativeUI::SmartComponent;
using DeclarativeUI::Testing::CallSlot;
using DeclarativeUI::Testing::FakeGenerator;
using DeclarativeUI::Testing::SignalLog;

TooltipRecord Record(const std::string& name, const std::string& text)
{
    TooltipRecord record;
    record.name = name;
    record.text = text;
    return record;
}

juce::MouseEvent MouseOn(juce::Component& component)
{
    const juce::Point<float> at(1.0f, 1.0f);
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at, {}, 0.0f, 0.0f, 0.0f, 0.0f,
                            0.0f, &component, &component, juce::Time(), at, juce::Time(), 1, false);
}

// A bound widget whose tooltip fillers give fixed records.
class RecordsWidget : public SmartComponent, public IViewControlled
{
public:
    explicit RecordsWidget(const std::string& name) : SmartComponent(name), IViewControlled(nullptr, {}, this)
    {
    }
    void UpdateViewFromModel(std::uint32_t) override {}
    void FillTooltipInfo(std::vector<TooltipRecord>& records) override
    {
        records.clear();
        for (const auto& [name, value] : values)
            records.push_back(Record(name, value));
    }
    void FillTooltipDescriptionInfo(std::vector<TooltipRecord>& records) override
    {
        records.clear();
        for (const auto& [name, description] : descriptions)
            records.push_back(Record(name, description));
    }
    std::vector<std::pair<std::string, std::string>> values{{"Gain", "3 dB"}, {"Pan", "L10"}};
    std::vector<std::pair<std::string, std::string>> descriptions{{"Gain", "level"}, {"Pan", "position"}};
};

// A layout root holding the description label and the message manager, built as the layout
// builder would: children loaded, then the whole layout.
struct Layout
{
    explicit Layout(std::unique_ptr<MessageManager> made = nullptr)
    {
        root.setBounds(0, 0, 800, 200);
        auto ownedLabel = std::make_unique<AutoScrollLabel>(MessageManager::kDescriptionLabelName);
        label = ownedLabel.get();
        root.AddSmartChild(std::move(ownedLabel));
        root.addAndMakeVisible(*label);
        label->setBounds(0, 170, 200, 30);
        label->GetTextLayer().SetTextColour(juce::Colours::white);
        label->GetBackground().SetColour(juce::Colour(0xFF303030u));
        auto ownedManager = made ? std::move(made) : std::make_unique<MessageManager>("Message Manager");
        manager = ownedManager.get();
        root.AddSmartChild(std::move(ownedManager));
        root.addAndMakeVisible(*manager);
        shared.namedComponents[MessageManager::kDescriptionLabelName] = label;
        manager->popupTextColour = 0xFFFFFFFFu;
        manager->GetTextLayer().SetFontSize(15.0f);
        manager->UpdateAfterChildrenLoading();
        manager->InitAfterAllGUILoaded(shared);
    }

    SmartComponent root{"Root"};
    AutoScrollLabel* label = nullptr;
    MessageManager* manager = nullptr;
    DeclarativeUI::SShared shared;
};

TEST(TooltipBubble, SizeArrowRadiusAndTextPosition)
{
    const auto bubble = TooltipComponent::ComputeBubble(100.0f, 20.0f, 1.0f, false);
    EXPECT_EQ(bubble.width, 131.0f);
    EXPECT_EQ(bubble.height, 30.0f);
    EXPECT_EQ(bubble.arrow, 10.0f);
    EXPECT_FLOAT_EQ(bubble.radius, 4.5f);
    EXPECT_EQ(bubble.text, juce::Point<float>(20.5f, 5.0f));
    EXPECT_EQ(TooltipComponent::ComputeBubble(10.0f, 20.0f, 1.0f, false).width, 70.0f);
    EXPECT_EQ(TooltipComponent::ComputeBubble(100.0f, 20.0f, 2.0f, true).height, 40.0f);
}

TEST(TooltipBubble, PlacedBesideItsReferenceOrOnItsLeft)
{
    struct Case
    {
        int parentWidth;
        bool referenceAsksLeft;
        bool startOnLeft;
        int x;
        bool onLeft;
    };
    const Case cases[] = {
        {800, false, false, 146, false}, // right: 100 + 40 + 5 + 1
        {250, false, false, -35, true},  // no room: 100 - 5 + 1 - 131
        {800, true, false, -35, true},   // the reference asks for the left
        {800, false, true, 146, false},  // on the left without room there: back to the right
    };
    for (const Case& c : cases)
    {
        SmartComponent parent("Parent");
        parent.setBounds(0, 0, c.parentWidth, 300);
        SmartComponent reference("Reference");
        reference.tooltipOnLeft = c.referenceAsksLeft;
        parent.addAndMakeVisible(reference);
        reference.setBounds(100, 50, 40, 20);
        TooltipComponent tooltip("Tip");
        parent.addChildComponent(tooltip);
        tooltip.setSize(131, 30);
        tooltip.SetReference(&reference);
        tooltip.leftOffset = tooltip.rightOffset = tooltip.verticalOffset = 1.0f;
        tooltip.onLeft = c.startOnLeft;
        tooltip.Place();
        EXPECT_EQ(tooltip.getPosition(), juce::Point<int>(c.x, 46))
            << c.parentWidth << " " << c.referenceAsksLeft;
        EXPECT_EQ(tooltip.onLeft, c.onLeft);
    }
}

TEST(TooltipBubble, ContentTextTooltipModeAndTemplates)
{
    const auto root =
        std::filesystem::temp_directory_path() / ("sl-tooltipmode-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "system" / "Corvane");
    const char* previous = std::getenv("SONICLOOM_ROOT");
    const std::string saved = previous != nullptr ? previous : "";
    ::setenv("SONICLOOM_ROOT", root.c_str(), 1);
    TooltipRecord record = Record("Gain", "3 dB");
    record.valueString = "0.500000";
    record.paramName = "gain_id";
    {
        TooltipComponent plain("Plain");
        EXPECT_FALSE(plain.IsTooltipMode());
        plain.SetContent({record});
        EXPECT_EQ(plain.GetText(), "3 dB");
        const juce::Rectangle<int> before = plain.getBounds();
        plain.SetContent({Record("Gain", "")});
        EXPECT_EQ(plain.GetText(), "3 dB") << "an empty value text changes nothing";
        EXPECT_EQ(plain.getBounds(), before);
    }
    std::ofstream(root / "system" / "Corvane" / "tooltipmode.txt") << "on";
    {
        TooltipComponent marked("Marked");
        EXPECT_TRUE(marked.IsTooltipMode());
        marked.SetContent({record});
        EXPECT_EQ(marked.GetText(), "3 dB [gain_id:0.500000]");
    }
    if (previous != nullptr)
        ::setenv("SONICLOOM_ROOT", saved.c_str(), 1);
    else
        ::unsetenv("SONICLOOM_ROOT");
    std::filesystem::remove_all(root);

    TooltipComponent tooltip("Tip");
    SmartComponent templateComponent("T");
    templateComponent.setSize(90, 40);
    auto value = std::make_unique<SmartComponent>("T_param_value");
    SmartComponent* valueLabel = value.get();
    templateComponent.AddSmartChild(std::move(value));
    tooltip.SetTemplate(&templateComponent);
    tooltip.SetTemplate(&templateComponent);
    EXPECT_EQ(tooltip.GetTemplateCount(), 1u);
    ASSERT_NE(tooltip.GetCurrentTemplate(), nullptr);
    EXPECT_EQ(tooltip.GetCurrentTemplate()->nameLabel, nullptr);
    tooltip.SetContent({record});
    EXPECT_EQ(valueLabel->GetText(), "3 dB");
    EXPECT_EQ(tooltip.getWidth(), 90);
    EXPECT_EQ(tooltip.GetText(), "") << "a template paints no bubble text";
    tooltip.SetTemplate(nullptr);
    EXPECT_FALSE(templateComponent.isVisible());
    tooltip.removeChildComponent(&templateComponent);
}

TEST(MessageManager, DescriptionLineNotificationsAndTheHoldTimer)
{
    Layout layout;
    MessageManager& manager = *layout.manager;
    SignalLog signals;
    signals.Watch(manager, "is-showing-tooltip");
    EXPECT_EQ(manager.GetPopupHost(), &layout.root);
    ASSERT_EQ(manager.GetDescriptionLabel(), layout.label);

    const std::string longText =
        "A description far longer than the two hundred pixels of the description line";
    CallSlot<void(const std::string&)>(manager, "show-msg-notif", longText);
    EXPECT_EQ(layout.label->GetText(), longText);
    ASSERT_TRUE(layout.label->isTimerRunning()) << "an overflowing text scrolls";
    for (int i = 0; i < 3; ++i)
        layout.label->timerCallback();
    const float elapsed = layout.label->GetElapsed();
    EXPECT_GT(elapsed, 0.0f);
    manager.ShowNotification(longText);
    EXPECT_EQ(layout.label->GetElapsed(), elapsed) << "the same text leaves the label untouched";
    manager.ShowNotification(longText + " and more");
    EXPECT_EQ(layout.label->GetElapsed(), 0.0f) << "a new overflowing text restarts the scroll";

    CallSlot<void(const std::string&)>(manager, "show-msg-window", std::string("ignored"));
    CallSlot<void(int)>(manager, "ShowDescription", -5);
    EXPECT_EQ(manager.showDescription, -5);

    manager.HideTooltip();
    EXPECT_EQ(layout.label->GetText(), "");
    EXPECT_FALSE(layout.label->isTimerRunning());
    EXPECT_EQ(layout.label->GetOffset(), 0.0f);

    manager.startTimer(MessageManager::kHoldTimer, 10000);
    manager.ShowNotification("dropped");
    manager.HideTooltip();
    EXPECT_EQ(layout.label->GetText(), "");
    manager.ShowOnDescriptionLabel("held");
    EXPECT_EQ(layout.label->GetText(), "held") << "the tooltip path ignores the hold";
    manager.timerCallback(MessageManager::kHoldTimer);
    EXPECT_EQ(layout.label->GetText(), "");
    EXPECT_FALSE(manager.isTimerRunning(MessageManager::kHoldTimer));
    EXPECT_EQ(signals.lines, (std::vector<std::string>{"is-showing-tooltip(1)", "is-showing-tooltip(1)",
                                                       "is-showing-tooltip(1)", "is-showing-tooltip(0)",
                                                       "is-showing-tooltip(1)", "is-showing-tooltip(0)"}));

    MessageManager orphan("Orphan");
    EXPECT_THROW(orphan.UpdateAfterChildrenLoading(), CException);
}

TEST(MessageManager, DescriptionModesOfParameterRecords)
{
    Layout layout;
    ParamTooltipManager manager(layout.manager);
    auto owned = std::make_unique<RecordsWidget>("Knob");
    RecordsWidget& widget = *owned;
    layout.root.AddSmartChild(std::move(owned));
    manager.Track(&widget, &widget);
    struct Case
    {
        int mode;
        bool namesOnly;
        std::string text;
    };
    const Case cases[] = {
        {0, false, "Gain, Pan"},
        {1, false, "Gain: level, Pan: position"},
        {2, false, "Gain: 3 dB, Pan: L10 [level, position]"},
        {2, true, "Gain, Pan [level, position]"},
        {0, true, "Gain, Pan"},
    };
    for (const Case& c : cases)
    {
        layout.manager->showDescription = c.mode;
        widget.tooltipDisplayOnlyParamName = c.namesOnly;
        manager.ShowFor(&widget, &widget);
        EXPECT_EQ(layout.label->GetText(), c.text) << c.mode << " " << c.namesOnly;
    }

    widget.descriptions = {{"Gain", ""}, {"Pan", ""}};
    layout.manager->showDescription = 2;
    widget.tooltipDisplayOnlyParamName = false;
    manager.ShowFor(&widget, &widget);
    EXPECT_EQ(layout.label->GetText(), "Gain: 3 dB, Pan: L10 [, ]")
        << "empty descriptions keep their separator";

    layout.manager->HideTooltip();
    layout.manager->popupActive = false;
    manager.ShowFor(&widget, &widget);
    EXPECT_EQ(layout.label->GetText(), "") << "popup-active off shows nothing for parameters";
}

TEST(MessageManager, ThePopupOpensInItsHostAfterItsDelay)
{
    Layout layout;
    MessageManager& manager = *layout.manager;
    auto owned = std::make_unique<RecordsWidget>("Knob");
    RecordsWidget& widget = *owned;
    layout.root.AddSmartChild(std::move(owned));
    layout.root.addAndMakeVisible(widget);
    widget.setBounds(100, 50, 40, 20);
    widget.tooltipPopup = true;
    ParamTooltipManager params(&manager);
    params.Track(&widget, &widget);

    params.onSmartComponentMouseEnter(&widget, MouseOn(widget));
    TooltipComponent& popup = manager.GetPopup();
    EXPECT_TRUE(manager.popupForCurrent);
    EXPECT_TRUE(popup.isTimerRunning()) << "the delay runs";
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(params.GetCurrent(), &widget);
    EXPECT_TRUE(params.isTimerRunning());
    EXPECT_EQ(layout.label->GetText(), "Gain, Pan");

    popup.timerCallback();
    params.timerCallback();
    ASSERT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.getParentComponent(), &layout.root);
    EXPECT_EQ(popup.GetText(), "3 dB");
    EXPECT_EQ(popup.getX(), 145) << "beside the widget";

    juce::Image picture = layout.root.createComponentSnapshot(layout.root.getLocalBounds(), false);
    Testing::SaveImage(picture, "messagemanager-description-popup");
    const int cx = popup.getX() + popup.getWidth() / 2;
    const int cy = popup.getY() + popup.getHeight() / 2;
    EXPECT_EQ(picture.getPixelAt(cx, cy - popup.getHeight() / 2 + 2).getARGB(), 0xFF000000u) << "the bubble";

    params.onSmartComponentMouseExit(&widget, MouseOn(widget));
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(layout.label->GetText(), "");
    EXPECT_EQ(params.GetCurrent(), nullptr);

    params.onSmartComponentMouseEnter(&widget, MouseOn(widget));
    layout.root.DeleteSmartChild(&widget);
    EXPECT_EQ(params.GetCurrent(), nullptr) << "a deleted widget is forgotten";
    EXPECT_TRUE(params.GetComponents().empty());
}

TEST(TooltipManagers, TextTooltipsOnTheDescriptionLine)
{
    Layout layout;
    TextTooltipManager texts(layout.manager);
    auto owned = std::make_unique<SmartComponent>("Button");
    SmartComponent& button = *owned;
    layout.root.AddSmartChild(std::move(owned));
    button.tooltip = "Opens the settings";
    texts.Track(&button, &button);
    texts.Track(&button, nullptr);
    EXPECT_EQ(texts.GetComponents().at(&button), &button) << "the first item stays";

    texts.onSmartComponentMouseEnter(&button, MouseOn(button));
    EXPECT_EQ(layout.label->GetText(), "Opens the settings");
    EXPECT_EQ(texts.getTimerInterval(), TextTooltipManager::kRefreshMs);
    layout.manager->popupActive = false;
    texts.timerCallback();
    EXPECT_EQ(layout.label->GetText(), "Opens the settings") << "popup-active concerns parameters only";
    texts.onSmartComponentMouseExit(&button, MouseOn(button));
    EXPECT_EQ(layout.label->GetText(), "");
    EXPECT_FALSE(texts.isTimerRunning());
}

TEST(TooltipManagers, AClickOnAComboBoxTakesTheTooltipDownWhereOtherClicksRefreshIt)
{
    Layout layout;
    TextTooltipManager texts(layout.manager);
    FakeGenerator generator;
    generator.Parameter(1).items = {"Off", "On"};
    auto ownedBox = std::make_unique<Combobox>("Mode", &generator, std::vector<std::uint32_t>{1});
    auto ownedButton = std::make_unique<SmartComponent>("Button");
    Combobox& box = *ownedBox;
    SmartComponent& button = *ownedButton;
    layout.root.AddSmartChild(std::move(ownedBox));
    layout.root.AddSmartChild(std::move(ownedButton));
    box.tooltip = "Picks the mode";
    button.tooltip = "Opens the settings";
    texts.Track(&box, &box);
    texts.Track(&button, &button);

    texts.onSmartComponentClicked(&button, MouseOn(button));
    EXPECT_EQ(layout.label->GetText(), "Opens the settings");
    EXPECT_EQ(texts.GetCurrent(), &button);

    texts.onSmartComponentMouseEnter(&box, MouseOn(box));
    EXPECT_EQ(layout.label->GetText(), "Picks the mode");
    texts.onSmartComponentClicked(&box, MouseOn(box));
    EXPECT_EQ(layout.label->GetText(), "");
    EXPECT_EQ(texts.GetCurrent(), nullptr);
    EXPECT_FALSE(texts.isTimerRunning());
    EXPECT_FALSE(layout.manager->isVisible()) << "the display is hidden with it";
}

TEST(TooltipManagers, TheSpeechBubbleComesDownAtTheFirstTickAfterItsDeadline)
{
    Tooltip bubble;
    juce::uint32 clock = 1000;
    bubble.now = [&clock] { return clock; };
    bubble.setVisible(true);
    bubble.RequestHide();
    EXPECT_EQ(bubble.GetHideDeadline(), 1050u);
    ASSERT_TRUE(bubble.isTimerRunning());
    EXPECT_EQ(bubble.getTimerInterval(), Tooltip::kTickMs);
    clock += 40;
    bubble.timerCallback();
    EXPECT_TRUE(bubble.isVisible());
    bubble.mouseDown(MouseOn(bubble));
    clock += 77;
    bubble.timerCallback();
    EXPECT_TRUE(bubble.isVisible()) << "a press on the bubble cancelled the hide";
    bubble.RequestHide();
    clock += 77;
    bubble.timerCallback();
    EXPECT_FALSE(bubble.isVisible());
    EXPECT_FALSE(bubble.isTimerRunning());
}

TEST(MessageManagerControlled, HoveredParameterRequestsAndReplies)
{
    FakeGenerator generator;
    Layout layout(std::make_unique<MessageManagerControlled>("Message Manager", &generator,
                                                             std::vector<std::uint32_t>{1, 2}));
    auto& manager = dynamic_cast<MessageManagerControlled&>(*layout.manager);
    manager.showDescription = 2;

    // A hovered view whose parameter has engine id 7.
    class EngineView : public SmartComponent, public IViewControlled
    {
    public:
        explicit EngineView(FakeGenerator& generator)
            : SmartComponent("Knob"), IViewControlled(&generator, {5}, this)
        {
        }
        void UpdateViewFromModel(std::uint32_t) override {}
        int GetParamAuxId(std::uint32_t) override { return 7; }
    } view(generator);
    generator.Parameter(5).name = "Cutoff";

    manager.SetHoveredParameter(&view);
    EXPECT_EQ(manager.GetValueText(), "waitingforengine");
    ASSERT_TRUE(manager.isTimerRunning(MessageManager::kRequestTimer));
    EXPECT_EQ(manager.getTimerInterval(MessageManager::kRequestTimer), 20);
    manager.timerCallback(MessageManager::kRequestTimer);
    EXPECT_EQ(generator.Parameter(1).value, 7.0f) << "the engine is told which parameter is hovered";

    manager.ShowNotification("X");
    EXPECT_EQ(layout.label->GetText(), "") << "dropped while the description is awaited";
    generator.Parameter(2).value = 0.42f;
    manager.UpdateViewFromModel(2);
    EXPECT_EQ(manager.GetValueText(), "42 %");
    manager.ShowNotification("X");
    EXPECT_EQ(layout.label->GetText(), "Cutoff: 42 % [X]");
    manager.UpdateViewFromModel(1);
    EXPECT_EQ(manager.GetValueText(), "42 %") << "replies for other parameters are ignored";

    manager.SetHoveredParameter(nullptr);
    EXPECT_EQ(manager.GetHoveredParamId(), -1);
    EXPECT_FALSE(manager.isTimerRunning(MessageManager::kRequestTimer));
}

TEST(AutoScrollLabel, ScrollAttributesOutsideTheirRangesAreLoggedAndRefused)
{
    Corvane::Testing::LogCapture log;
    struct Case
    {
        const char* xml;
        float period, delay;
        bool reverse;
        const char* warning;
    };
    const Case cases[] = {
        {R"(<autoscroll-label scroll-period="5"/>)", 60, 500, true,
         "Scroll Period for component : L is out of range. Using default value of 60"},
        {R"(<autoscroll-label scroll-period="1001"/>)", 60, 500, true, "Scroll Period"},
        {R"(<autoscroll-label scroll-period="10" scroll-delay="0"/>)", 10, 0, true, nullptr},
        {R"(<autoscroll-label scroll-period="1000" scroll-delay="2001" reverse-scroll="0"/>)", 1000, 500,
         false, "Scroll Delay for component : L is out of range. Using default value of 500"},
    };
    DeclarativeUI::ComponentFactory factory;
    DeclarativeUI::RegisterLibraryComponents(factory);
    for (const Case& c : cases)
    {
        log.Clear();
        DeclarativeUI::SShared shared;
        const auto document = DeclarativeUI::Testing::Parse(c.xml);
        const std::string name = "L";
        const auto made = factory.Find("autoscroll-label")->create({*document->root, name, shared});
        const auto* label = dynamic_cast<AutoScrollLabel*>(made.get());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetScrollPeriod(), c.period) << c.xml;
        EXPECT_EQ(label->GetScrollDelay(), c.delay) << c.xml;
        EXPECT_EQ(label->GetReverseScroll(), c.reverse) << c.xml;
        if (c.warning != nullptr)
            EXPECT_TRUE(log.Contains(c.warning)) << log.Text();
        else
            EXPECT_FALSE(log.Contains("out of range")) << log.Text();
    }
}

TEST(AutoScrollLabel, AnOverflowingTextScrollsThereAndBackWhileHovered)
{
    AutoScrollLabel label("L");
    label.SetText("A text that will not fit into the label");
    label.setSize(20, 20);
    label.UpdateTextWidth();
    const float overflow = label.GetTextWidthWithBlanks() - 20.0f;
    ASSERT_TRUE(label.NeedsScroll());
    label.setSize(static_cast<int>(label.GetTextWidthWithBlanks()) - 30, 20);
    label.ApplyChildLayout();
    const float distance = static_cast<float>(label.getWidth()) - label.GetTextWidthWithBlanks();
    ASSERT_LT(distance, -29.0f);
    (void)overflow;

    label.mouseEnter(MouseOn(label));
    ASSERT_TRUE(label.isTimerRunning());
    EXPECT_EQ(label.getTimerInterval(), 60);
    // 500 ms of rest: nine ticks at the start.
    for (int i = 0; i < 9; ++i)
        label.timerCallback();
    EXPECT_EQ(label.GetOffset(), 0.0f);
    label.timerCallback();
    EXPECT_LT(label.GetOffset(), 0.0f);
    int ticks = 0;
    while (label.GetOffset() > distance && ticks++ < 100)
        label.timerCallback();
    EXPECT_FLOAT_EQ(label.GetOffset(), distance) << "the hidden end comes into view";
    EXPECT_FLOAT_EQ(label.GetTextX(), distance);
    EXPECT_FLOAT_EQ(label.GetTextWidth(), static_cast<float>(label.getWidth()) - distance);
    while (label.GetDirection() > 0.0f && ticks++ < 200)
        label.timerCallback();
    while (label.GetOffset() < 0.0f && ticks++ < 300)
        label.timerCallback();
    EXPECT_EQ(label.GetOffset(), 0.0f) << "and scrolls back";

    label.mouseExit(MouseOn(label));
    EXPECT_FALSE(label.isTimerRunning());
    EXPECT_EQ(label.GetTextX(), 0.0f);
    EXPECT_EQ(label.GetTextWidth(), static_cast<float>(label.getWidth()));

    AutoScrollLabel fits("F");
    fits.SetText("ok");
    fits.setSize(300, 20);
    fits.ApplyChildLayout();
    fits.mouseEnter(MouseOn(fits));
    EXPECT_FALSE(fits.isTimerRunning()) << "a text that fits never scrolls";
}

TEST(ParamText, ShowsTheValueTextOrTheDataText)
{
    FakeGenerator generator;
    generator.Parameter(3).value = 0.25f;
    ParamTextDisplay value("V", &generator, 3);
    value.UpdateViewFromModel(3);
    EXPECT_EQ(value.GetText(), "25 %");
    auto& data = generator.Parameter(4);
    data.raw = std::string("Preset A\0\0\0", 11);
    data.rawSize = 11;
    ParamTextDisplay text("T", &generator, 4);
    text.UpdateViewFromModel(4);
    EXPECT_EQ(text.GetText(), "Preset A");
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
