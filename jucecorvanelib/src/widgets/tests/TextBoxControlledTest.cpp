// The parameter-bound text box: discrete steps shown with their offset and written back (clamped
// ones notified so the box shows the step again), data parameters stored as bytes of their size,
// the change gesture, the refresh signal and the construction errors.

#include "jucecorvanelib/src/widgets/TextBoxControlled.h"
#include "jucecorvanelib/src/widgets/tests/TextAndListTestSupport.h"
#include "jucecorvanelib/src/widgets/tests/WidgetParameters.h"
#include "jucecorvanelib/tests/SmartComponentTestSupport.h"

#include <gtest/gtest.h>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using DeclarativeUI::SShared;
using DeclarativeUI::Testing::ErrorOf;
using DeclarativeUI::Testing::Make;
using DeclarativeUI::Testing::NotifyingGenerator;
using DeclarativeUI::Testing::SignalLog;

class TextBoxControlledTest : public ::testing::Test
{
protected:
    TextBoxControlledTest()
    {
        shared.SetSyntaxVersion(2);
        shared.generator = &generator;
        shared.findParameterId = [](const std::string& name) -> std::optional<std::uint32_t>
        { return static_cast<std::uint32_t>(std::stoul(name)); };
    }

    std::unique_ptr<TextBoxControlled> MakeBound(const std::string& element)
    {
        return Make<TextBoxControlled>(&TextBox::Create, element, shared);
    }

    // What the user commits with Return.
    static void Type(TextBox& box, const std::string& text)
    {
        box.GetEditor().setText(text, false);
        box.textEditorReturnKeyPressed(box.GetEditor());
    }

    NotifyingGenerator generator;
    SShared shared;
};

TEST_F(TextBoxControlledTest, DiscreteStepsWithAnOffset)
{
    generator.Discrete(7, {"a", "b", "c", "d", "e", "f", "g", "h"});
    const auto box = MakeBound(R"(<textbox param="7" data-type="dec" editable="1" discrete-offset="1"/>)");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetText(), "1");

    const struct
    {
        const char* typed;
        const char* written;
        const char* shown;
    } cases[] = {
        {"8", "set 7 1", "8"},
        {"9", "set 7 1 notify", "8"},
        {"0", "set 7 0 notify", "1"},
        {"4", "set 7 0.428571", "4"},
    };
    for (const auto& c : cases)
    {
        generator.writes.clear();
        Type(*box, c.typed);
        EXPECT_EQ(generator.writes, (std::vector<std::string>{"begin 7", c.written, "end 7"})) << c.typed;
        EXPECT_EQ(box->GetText(), c.shown) << c.typed;
    }

    // A text that is no step number (set around the pipeline) is not sent.
    generator.writes.clear();
    box->SetText("abc");
    box->NotifyTextChanged();
    EXPECT_EQ(box->GetText(), "4");
    EXPECT_EQ(generator.writes, (std::vector<std::string>{"begin 7"}));

    generator.Discrete(8, {"only"}, 0.0f);
    const auto single = MakeBound(R"(<textbox param="8" data-type="hex" editable="1"/>)");
    EXPECT_EQ(single->GetText(), "0x0");
    generator.writes.clear();
    Type(*single, "5");
    EXPECT_EQ(generator.writes, (std::vector<std::string>{"begin 8", "set 8 0 notify", "end 8"}));
}

TEST_F(TextBoxControlledTest, DataParametersAreStoredAtTheirSize)
{
    generator.Data(1, 2);
    const auto hex = MakeBound(R"(<textbox param="1" data-type="hex" editable="1"/>)");
    Type(*hex, "0x1234");
    EXPECT_EQ(generator.Parameter(1).raw, std::string("\x34\x12", 2));
    Type(*hex, "0x123456");
    EXPECT_EQ(generator.Parameter(1).raw, std::string("\x56\x34", 2));
    EXPECT_EQ(hex->GetText(), "0x3456");

    generator.Data(2, 8);
    const auto name = MakeBound(R"(<textbox param="2" editable="1"/>)");
    Type(*name, "abc");
    EXPECT_EQ(generator.Parameter(2).raw, std::string("abc\0\0\0\0\0", 8));
    Type(*name, "abcdefghij");
    EXPECT_EQ(generator.Parameter(2).raw, "abcdefgh");
    EXPECT_EQ(name->GetText(), "abcdefgh");

    // A number whose bytes hold zeros reads back whole.
    generator.Data(3, 4).raw = std::string("\x00\x01\x00\x00", 4);
    const auto dec = MakeBound(R"(<textbox param="3" data-type="dec"/>)");
    EXPECT_EQ(dec->GetText(), "256");
}

TEST_F(TextBoxControlledTest, GestureRefreshSignalAndEscape)
{
    generator.Data(4, 4);
    const auto box =
        MakeBound(R"(<textbox param="4" data-type="dec" editable="1" immediate-text-update="1"/>)");
    SignalLog signals;
    signals.Watch(*box, "TextUpdated");
    generator.writes.clear();

    // Every change while editing goes out inside one gesture, which the validation closes.
    box->GetEditor().setText("1", false);
    box->ApplyEditorText();
    box->GetEditor().setText("12", false);
    box->ApplyEditorText();
    EXPECT_TRUE(box->IsChangeGestureOpen());
    box->textEditorEscapeKeyPressed(box->GetEditor());
    EXPECT_FALSE(box->IsChangeGestureOpen());
    EXPECT_EQ(generator.writes, (std::vector<std::string>{"begin 4", "bytes 4 4 notify", "bytes 4 4 notify",
                                                          "bytes 4 4 notify", "end 4"}));
    EXPECT_EQ(box->GetText(), "12");

    signals.lines.clear();
    box->UpdateViewFromModel(4);
    box->UpdateViewFromModel(4);
    EXPECT_EQ(signals.lines, (std::vector<std::string>{"TextUpdated(12)", "TextUpdated(12)"}));
}

TEST_F(TextBoxControlledTest, ConstructionErrors)
{
    generator.Parameter(5);
    EXPECT_EQ(ErrorOf([&] { MakeBound(R"(<textbox param="5" data-type="dec"/>)"); }),
              "box: TextBox parameter must be data or discrete.");
    generator.Discrete(6, {"a", "b"});
    EXPECT_EQ(ErrorOf([&] { MakeBound(R"(<textbox param="6" data-type="filename"/>)"); }),
              "box: TextBox with discrete param must have data-type=\"dec\" or data-type=\"hex\".");
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
