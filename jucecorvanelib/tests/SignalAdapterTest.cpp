// Slot texts with argument lists: what reaches the slot, and every refusal.

#include "jucecorvanelib/src/DeclarativeUI/SignalConnector.h"
#include "jucecorvanelib/tests/TestComponent.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

using Corvane::Testing::LogCapture;
using Testing::TestComponent;

// Emits every signal of the emitter once with fixed arguments.
void EmitAll(TestComponent& emitter)
{
    emitter.clicked();
    emitter.valueChanged(42);
    emitter.intFloat(3, 2.5f);
    emitter.textChanged("hi");
    emitter.textIntInt("t", 1, 2);
    emitter.doubleChanged(1.25);
    emitter.doubleInt(0.5, 9);
}

struct AdapterCase
{
    std::string signal;
    std::string slotText;
    std::string expected; // the slot call, or the message of a refusal
    bool connects = true;
};

void PrintTo(const AdapterCase& c, std::ostream* os)
{
    *os << c.signal << " -> " << c.slotText;
}

class SignalAdapter : public testing::TestWithParam<AdapterCase>
{
};

TEST_P(SignalAdapter, CallsTheSlotWithTheWrittenArguments)
{
    const AdapterCase& c = GetParam();
    LogCapture log;
    TestComponent emitter, receiver;
    SignalConnector connector(emitter, receiver);
    const bool connected = connector.CheckConnection(c.signal, c.slotText);
    EmitAll(emitter);
    if (c.connects)
    {
        EXPECT_TRUE(connected) << testing::PrintToString(log.Lines());
        EXPECT_EQ(receiver.calls, std::vector<std::string>{c.expected});
        EXPECT_TRUE(connector.IsConnected(c.signal, c.slotText));
    }
    else
    {
        EXPECT_FALSE(connected);
        EXPECT_TRUE(receiver.calls.empty());
        EXPECT_EQ(log.Count(c.expected), 1) << testing::PrintToString(log.Lines());
        EXPECT_FALSE(connector.IsConnected(c.signal, c.slotText));
    }
}

const char* const quotesNeeded = ": Strings need to be between single quotes ' or back quotes `.";

INSTANTIATE_TEST_SUITE_P(
    ArgumentLists, SignalAdapter,
    testing::Values(
        // References and constants.
        AdapterCase{"ValueChanged", "Reset()", "Reset()"}, AdapterCase{"IntFloat", "Reset(   )", "Reset()"},
        AdapterCase{"Clicked", "SetInt(5)", "SetInt(5)"},
        AdapterCase{"ValueChanged", "SetInt($1)", "SetInt(42)"},
        AdapterCase{"ValueChanged", "SetValue($1, $1)", "SetValue(42,42)"},
        AdapterCase{"ValueChanged", "SetValue( $1 , 7 )", "SetValue(42,7)"},
        AdapterCase{"IntFloat", "SetIntFloat($1,$2)", "SetIntFloat(3,2.5)"},
        AdapterCase{"TextIntInt", "SetTextInt($1, $3)", "SetTextInt(t,2)"},
        AdapterCase{"DoubleInt", "SetInt($2)", "SetInt(9)"},
        AdapterCase{"DoubleChanged", "SetTextDouble('gain', $1)", "SetTextDouble(gain,1.25)"},
        AdapterCase{"TextChanged", "SetThreeTexts($1, `x`, $1)", "SetThreeTexts(hi,x,hi)"},
        AdapterCase{"Clicked", "SetText('$1')", "SetText($1)"},
        AdapterCase{"Clicked", "SetText('a, b')", "SetText(a, b)"},
        AdapterCase{"Clicked", "SetText('(x)')", "SetText((x))"},
        AdapterCase{"Clicked", "SetText('')", "SetText()"},
        AdapterCase{"Clicked", "SetText(`it's`)", "SetText(it's)"},
        // Numbers as the standard conversions read them.
        AdapterCase{"Clicked", "SetInt(12abc)", "SetInt(12)"},
        AdapterCase{"Clicked", "SetInt(0x10)", "SetInt(0)"},
        AdapterCase{"Clicked", "SetInt(-5)", "SetInt(-5)"},
        AdapterCase{"Clicked", "SetDouble(1e3)", "SetDouble(1000)"},
        AdapterCase{"Clicked", "SetIntFloat(1, 1.5f)", "SetIntFloat(1,1.5)"},
        // Refusals.
        AdapterCase{"Clicked", "SetInt($1)",
                    "Can't connect argument $1 of signal Clicked to argument 1 of slot SetInt: signal has 0 "
                    "arguments.",
                    false},
        AdapterCase{
            "ValueChanged", "SetInt($2)",
            "Can't connect argument $2 of signal ValueChanged to argument 1 of slot SetInt: signal has 1 "
            "arguments.",
            false},
        AdapterCase{
            "IntFloat", "SetDouble($2)",
            "Can't connect argument $2 of signal IntFloat to argument 1 of slot SetDouble: not the same type",
            false},
        AdapterCase{"ValueChanged", "SetText($1)", "of slot SetText: not the same type", false},
        AdapterCase{"Clicked", "SetInt($4)",
                    "Bad value '$4' for argument 1 of slot SetInt. Expected a int.\n(exception: ", false},
        AdapterCase{"Clicked", "SetInt(abc)",
                    "Bad value 'abc' for argument 1 of slot SetInt. Expected a int.", false},
        AdapterCase{"Clicked", "SetInt(3000000000)", "Bad value '3000000000' for argument 1 of slot SetInt.",
                    false},
        AdapterCase{"Clicked", "SetDouble(1e999)",
                    "Bad value '1e999' for argument 1 of slot SetDouble. Expected a double.", false},
        AdapterCase{"Clicked", "SetValue(x, y)", "Bad value 'x' for argument 1 of slot SetValue", false},
        AdapterCase{"Clicked", "SetText(abc)",
                    std::string("Bad value abc for argument 1 of slot SetText") + quotesNeeded, false},
        AdapterCase{"Clicked", "SetText(x)",
                    std::string("Bad value x for argument 1 of slot SetText") + quotesNeeded, false},
        AdapterCase{"Clicked", "SetText('abc)", "Bad argument list: SetText('abc): mismatched ' quote.",
                    false},
        AdapterCase{"Clicked", "SetValue(1,)",
                    "Bad argument list: SetValue(1,): missing argument after last comma", false},
        AdapterCase{"Clicked", "SetValue(1,  )",
                    "Bad argument list: SetValue(1,): missing argument after last comma", false},
        AdapterCase{"Clicked", "SetValue(,1)",
                    "Bad argument list: SetValue(,1): missing argument before comma.", false},
        AdapterCase{"Clicked", "SetValue(1,,2)",
                    "Bad argument list: SetValue(1,,2): missing argument before comma.", false},
        AdapterCase{"Clicked", "SetValue(1 2)", "Bad argument list: SetValue(1 2): missing comma after 1",
                    false},
        AdapterCase{"Clicked", "SetText('a'b)", "Bad argument list: SetText('a'b): missing comma after 'a'",
                    false},
        AdapterCase{"Clicked", "SetInt(1, 2)", "Bad number of arguments for slot SetInt. Expected 1, got 2.",
                    false},
        AdapterCase{"Clicked", "SetInt()", "Bad number of arguments for slot SetInt. Expected 1, got 0.",
                    false}));

TEST(SignalAdapterTokens, LaterTokensAreNotReadAfterABadOne)
{
    LogCapture log;
    TestComponent emitter, receiver;
    EXPECT_FALSE(SignalConnector(emitter, receiver).CheckConnection("Clicked", "SetValue(x, y)"));
    EXPECT_EQ(log.Count("Bad value"), 1);
}

TEST(SignalAdapterTokens, TokensAreViewsOfTheWrittenText)
{
    std::vector<std::string_view> tokens;
    const std::string text = " $1 ,'a b' ,\tx ";
    ASSERT_TRUE(SignalConnector::TokenizeAdapterArgs(text, tokens, "Slot"));
    EXPECT_EQ(tokens, (std::vector<std::string_view>{"$1", "'a b'", "\tx"}));
    tokens.clear();
    EXPECT_TRUE(SignalConnector::TokenizeAdapterArgs("   ", tokens, "Slot"));
    EXPECT_TRUE(tokens.empty());
}

// Builds a locale whose decimal separator is a comma, when the system can.
bool MakeCommaLocale(const std::filesystem::path& folder)
{
    const std::string output = (folder / "de_DE.UTF-8").string();
    std::vector<std::string> args = {"localedef", "-i", "de_DE", "-f", "UTF-8", output};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "localedef", nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return std::filesystem::exists(output);
}

TEST(SignalAdapterLocale, NumbersReadTheSameInACommaLocale)
{
    const auto folder = std::filesystem::temp_directory_path() / ("dui-locale-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const bool made = MakeCommaLocale(folder);
    setenv("LOCPATH", folder.c_str(), 1);
    const bool active = made && std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    unsetenv("LOCPATH");
    if (!active || std::strtod("1.5", nullptr) != 1.0)
    {
        std::setlocale(LC_ALL, "C");
        std::filesystem::remove_all(folder);
        GTEST_SKIP() << "no locale with a decimal comma could be made";
    }

    TestComponent emitter, receiver;
    SignalConnector connector(emitter, receiver);
    const bool doubleConnected = connector.CheckConnection("Clicked", "SetDouble(1.5)");
    const bool floatConnected = connector.CheckConnection("Clicked", "SetIntFloat(2, 0.25)");
    emitter.clicked();
    std::setlocale(LC_ALL, "C");
    std::filesystem::remove_all(folder);

    EXPECT_TRUE(doubleConnected);
    EXPECT_TRUE(floatConnected);
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"SetDouble(1.5)", "SetIntFloat(2,0.25)"}));
}

} // namespace
} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
