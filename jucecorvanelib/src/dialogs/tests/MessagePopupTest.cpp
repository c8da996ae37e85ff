// Message popups built from layouts: kinds, the children found by name and the name's rule, the
// fitting to the message, button and check-box clicks; each kind over its darkened layout is left
// in build/<preset>/test-artefacts/lookandfeel as messagepopup-<kind>.png.

#include "jucecorvanelib/src/dialogs/MessagePopup.h"
#include "jucecorvanelib/src/widgets/buttons/IButton.h"
#include "jucecorvanelib/tests/ImageProbes.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"
#include "jucecorvanelib/tests/LayoutBuildSupport.h"
#include "jucecorvanelib/tests/TestResources.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using DeclarativeUI::Testing::BuildLayout;
using DeclarativeUI::Testing::BuiltLayout;

// A 300 × 150 popup in a 500 × 300 layout: title and icon, separator, message, two buttons near the
// bottom edge, a check box and a details text box. The text of `extra` goes inside the popup.
std::string PopupLayout(const std::string& name = "Preset MessagePopup", const std::string& attributes = "",
                        bool withButton1 = true)
{
    const std::string button1 = withButton1
                                    ? R"(<ibutton title=")" + name +
                                          R"( Buttons 1" x="120" y="118" w="80" h="22" bg-color="#FF4A6FA5"
                                     text-color="#FFFFFFFF" text-fontsize="13"/>)"
                                    : "";
    return R"(<gui syntax_version="2"><components x="0" y="0" w="PW" h="PH">
      <component title="Page" x="0" y="0" w="PW" h="PH" bg-color="#FFD0D8E0" text="Device settings"
                 text-color="#FF203040" text-fontsize="22"/>
      <message-popup title=")" +
           name + R"(" x="100" y="75" w="300" h="150" bg-color="#FF303038" rounded-corners-size="6" )" +
           attributes + R"(>
        <component title=")" +
           name + R"( Title Icon" x="10" y="8" w="22" h="22" text-font="Corvane.ttf" text-fontsize="16"
                   text-color="#FFE0A030"/>
        <component title=")" +
           name +
           R"( Title" x="38" y="8" w="250" h="22" text-color="#FFFFFFFF" text-fontsize="16" text-justify="l"/>
        <component title=")" +
           name + R"( Separator" x="10" y="34" w="280" h="1" bg-color="#FF606070"/>
        <component title=")" +
           name + R"( Message" x="10" y="44" w="280" h="40" text-color="#FFDDDDDD" text-fontsize="14"
                   text-multiline="1"/>
        )" +
           button1 +
           R"(
        <ibutton title=")" +
           name + R"( Buttons 2" x="210" y="118" w="80" h="22" bg-color="#FF505060" text-color="#FFFFFFFF"
                 text-fontsize="13"/>
        <component title=")" +
           name + R"( Checkbox Container" x="10" y="92" w="200" h="18">
          <ibutton title=")" +
           name + R"( Checkbox" x="0" y="2" w="14" h="14" bg-color="#FF808080"/>
          <component title=")" +
           name + R"( Checkbox Text" x="20" y="0" w="180" h="18" text-color="#FFFFFFFF"/>
        </component>
      </message-popup>
    </components></gui>)";
}

struct PopupBuild
{
    explicit PopupBuild(const std::string& layout = PopupLayout())
    {
        Testing::UseTreeResources();
        built = BuildLayout(layout, {}, 500, 300);
        if (built.ok)
            popup = dynamic_cast<MessagePopup*>(&built.Get("Preset MessagePopup"));
    }
    BuiltLayout built;
    MessagePopup* popup = nullptr;
};

juce::MouseEvent MouseOn(juce::Component& component)
{
    const juce::Point<float> at(2.0f, 2.0f);
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at, {}, 0.0f, 0.0f, 0.0f, 0.0f,
                            0.0f, &component, &component, juce::Time(), at, juce::Time(), 1, false);
}

void Click(DeclarativeUI::SmartComponent& component)
{
    component.mouseDown(MouseOn(component));
    component.mouseUp(MouseOn(component));
}

TEST(MessagePopup, EachKindItsTitleIconAndFirstButton)
{
    struct Case
    {
        int kind;
        const char* title;
        const char* glyph;
        const char* picture;
    };
    const Case cases[] = {
        {0, "Save", "\xEE\xA8\x9C", "save"},       {1, "Delete", "\xEE\xA8\x8A", "delete"},
        {3, "Info", "\xEE\xA4\x8E", "info"},       {4, "Error", "\xEE\xA4\x8E", "error"},
        {5, "Warning", "\xEE\xA4\x8E", "warning"}, {6, "Info", "\xEE\xA4\x8E", nullptr},
        {42, "Info", "\xEE\xA4\x8E", nullptr},
    };
    PopupBuild build;
    ASSERT_TRUE(build.built.ok) << build.built.builder->GetLastError();
    MessagePopup& popup = *build.popup;
    for (const Case& c : cases)
    {
        popup.SetButton(
            1, "Other", [] { return true; }, true, true);
        popup.SetMessage("left over");
        popup.ResetContent(c.kind);
        EXPECT_EQ(popup.GetTitleComponent()->GetText(), c.title) << c.kind;
        EXPECT_EQ(popup.GetTitleIconComponent()->GetText(), c.glyph) << c.kind;
        EXPECT_EQ(popup.GetButton(0)->GetText(), "Ok");
        EXPECT_TRUE(popup.GetButton(0)->isVisible());
        EXPECT_FALSE(popup.GetButton(1)->isVisible()) << "only the first button after a reset";
        EXPECT_FALSE(popup.GetMessageComponent()->isVisible());
        EXPECT_EQ(popup.GetMessageComponent()->GetText(), "");
        if (c.picture == nullptr)
            continue;
        popup.SetMessage(
            "The device \"Studio 4x4\" was disconnected while its settings were saved. Connect it "
            "again to go on.");
        popup.GetTopLevelComponent()->OpenComponent();
        const juce::Image picture =
            build.built.root->createComponentSnapshot(build.built.root->getLocalBounds(), false);
        Testing::SaveImage(picture, std::string("messagepopup-") + c.picture);
        EXPECT_LT(picture.getPixelAt(20, 280).getBrightness(),
                  juce::Colour(0xFFD0D8E0u).getBrightness() * 0.6f)
            << "the layout around the popup is darkened";
        popup.CloseComponent();
    }
}

TEST(MessagePopup, ThePopupNameAndItsMandatoryChildren)
{
    struct Case
    {
        std::string layout;
        const char* error;
    };
    std::string noMessage = PopupLayout();
    const std::string message = R"(Preset MessagePopup Message")";
    noMessage.replace(noMessage.find(message), message.size(), R"(Preset MessagePopup Text")");
    const Case cases[] = {
        {PopupLayout("Preset Popup"),
         R"(Popup title must have the format "<some optional string> MessagePopup")"},
        {noMessage, "Missing mandatory component in IMessagePopup"},
    };
    for (const Case& c : cases)
    {
        PopupBuild build(c.layout);
        EXPECT_FALSE(build.built.ok);
        EXPECT_NE(build.built.builder->GetLastError().find(c.error), std::string::npos)
            << build.built.builder->GetLastError();
    }
}

TEST(MessagePopup, ThePopupFitsItsMessage)
{
    PopupBuild build;
    ASSERT_TRUE(build.built.ok) << build.built.builder->GetLastError();
    MessagePopup& popup = *build.popup;
    const int other = 150 - 40;
    EXPECT_EQ(popup.GetOtherHeight(), other);
    EXPECT_EQ(popup.getHeight(), other + static_cast<int>(other * 0.15))
        << "fitted to the empty message at build";

    popup.SetMessage(std::string(400, 'w'));
    const int tall = popup.GetMessageComponent()->getHeight();
    EXPECT_GT(tall, 60) << "several lines";
    EXPECT_EQ(popup.getHeight(), tall + other);
    EXPECT_EQ(popup.getHeight() - popup.GetButton(0)->getY(), 150 - 118) << "buttons keep their distance";
    EXPECT_EQ(popup.GetButton(0)->getX(), 120);
    EXPECT_EQ(popup.GetMessageComponent()->getY(), 44);

    popup.SetMessage("");
    EXPECT_FALSE(popup.GetMessageComponent()->isVisible());
    EXPECT_EQ(popup.getHeight(), other + static_cast<int>(other * 0.15)) << "shrunk again";
    EXPECT_EQ(popup.getHeight() - popup.GetButton(1)->getY(), 150 - 118);

    PopupBuild fixed(PopupLayout("Preset MessagePopup", R"(auto-resize="0")"));
    ASSERT_TRUE(fixed.built.ok) << fixed.built.builder->GetLastError();
    fixed.popup->SetMessage(std::string(400, 'w'));
    EXPECT_EQ(fixed.popup->getHeight(), 150) << "without auto-resize only the text changes";
    EXPECT_EQ(fixed.popup->GetMessageComponent()->GetText(), std::string(400, 'w'));
}

TEST(MessagePopup, ButtonClicksRunTheirCallbacksAndCloseWhenAsked)
{
    struct Case
    {
        bool answer;
        bool closes;
        bool closed;
    };
    for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}})
    {
        PopupBuild build;
        ASSERT_TRUE(build.built.ok) << build.built.builder->GetLastError();
        MessagePopup& popup = *build.popup;
        int calls = 0;
        popup.SetButton(
            1, "Delete", [&] { return ++calls, c.answer; }, true, c.closes);
        popup.OpenComponent();
        Click(*popup.GetButton(1));
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(!popup.isVisible(), c.closed) << c.answer << c.closes;
    }

    PopupBuild build;
    ASSERT_TRUE(build.built.ok) << build.built.builder->GetLastError();
    MessagePopup& popup = *build.popup;
    Corvane::Testing::LogCapture log;
    popup.SetButton(0, "Nothing", {}, true, true);
    popup.SetButton(
        7, "Out of range", [] { return true; }, true, true);
    popup.OpenComponent();
    Click(*popup.GetButton(0));
    EXPECT_TRUE(popup.isVisible()) << "a button without a callback does nothing";
    EXPECT_TRUE(log.Contains("Popup Preset MessagePopup: button 1 without a callback"));
    EXPECT_TRUE(log.Contains("no button index 7"));

    // The check box: its callback runs on the clicks it is triggered by while it is ticked.
    int boxCalls = 0;
    popup.ResetContent(IMessagePopup::kWarning);
    popup.SetButton(
        1, "Continue", [] { return true; }, true, true);
    popup.SetCheckbox(
        "Don't ask again", [&] { return ++boxCalls, true; }, {1, 3}, false);
    EXPECT_TRUE(popup.GetCheckbox().container->isVisible());
    EXPECT_EQ(popup.GetCheckbox().text->GetText(), "Don't ask again");
    popup.OpenComponent();
    Click(*popup.GetButton(1));
    EXPECT_EQ(boxCalls, 0) << "not ticked";
    popup.GetCheckbox().button->SetToggleState(true);
    popup.OpenComponent();
    popup.OnButtonClicked(popup.GetCheckbox().button);
    EXPECT_EQ(boxCalls, 1) << "the box itself counts as index 3";
    EXPECT_TRUE(popup.isVisible()) << "a click on no button never closes";
    popup.OnButtonClicked(popup.GetButton(0));
    EXPECT_EQ(boxCalls, 1) << "button 1 is no trigger";
    popup.OpenComponent();
    Click(*popup.GetButton(1));
    EXPECT_EQ(boxCalls, 2);
    EXPECT_FALSE(popup.isVisible());

    popup.ResetContent(IMessagePopup::kInfo);
    EXPECT_FALSE(popup.GetCheckbox().inUse);
    EXPECT_FALSE(popup.GetCheckbox().container->isVisible());
}

TEST(MessagePopup, APopupWithoutFirstButtonOrCheckBox)
{
    std::string layout = PopupLayout("Preset MessagePopup", "", false);
    const auto box = layout.find("<component title=\"Preset MessagePopup Checkbox Container\"");
    layout.erase(box, layout.find("</component>", box) + 12 - box);
    PopupBuild build(layout);
    ASSERT_TRUE(build.built.ok) << build.built.builder->GetLastError();
    MessagePopup& popup = *build.popup;
    EXPECT_EQ(popup.GetButton(0), nullptr);
    popup.ResetContent(IMessagePopup::kInfo);
    ASSERT_NE(popup.GetButton(1), nullptr);
    EXPECT_TRUE(popup.GetButton(1)->isVisible());
    EXPECT_EQ(popup.GetButton(1)->GetText(), "") << "only button 1 reads Ok";
    Corvane::Testing::LogCapture log;
    popup.SetCheckbox(
        "Remember", [] { return true; }, {0}, true);
    EXPECT_TRUE(log.Contains("Trying to use a checkbox in a popup that does not have it."));
    EXPECT_FALSE(popup.GetCheckbox().inUse);
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
