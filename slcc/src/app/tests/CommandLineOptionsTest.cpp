// The control center's options read from its command-line text.
#include "slcc/src/app/CommandLineOptions.h"

#include <gtest/gtest.h>

#include <string>

using Corvane::SonicLoom::CommandLineOptions;

TEST(CommandLineOptions, EachOptionIsFoundAnywhereInTheText)
{
    struct Case
    {
        std::string text;
        std::string serial;
        bool settings;
        bool disableAutoUpdate;
    };
    const Case cases[] = {
        {"--serial ABC123 --settings", "ABC123", true, false},
        {"", "", false, false},
        {"-psn_0_1 --settingsXY", "", true, false},
        {"--serial ABC123", "ABC123", false, false},
        // At the end, or followed by two blanks: an empty serial.
        {"--settings --serial", "", true, false},
        {"--serial  ABC123", "", false, false},
        // The last of two wins.
        {"--serial ONE --serial TWO", "TWO", false, false},
        {"--disable-auto-update --serial A-1", "A-1", false, true},
        // A line break: no pattern matches the whole text.
        {"--serial ABC\n--settings --disable-auto-update", "", false, false},
    };
    for (const Case& c : cases)
    {
        const CommandLineOptions options = CommandLineOptions::Parse(c.text);
        EXPECT_EQ(options.serial, c.serial) << c.text;
        EXPECT_EQ(options.settings, c.settings) << c.text;
        EXPECT_EQ(options.disableAutoUpdate, c.disableAutoUpdate) << c.text;
    }
}
