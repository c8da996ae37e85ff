#include "basictools/CException.h"

#include <gtest/gtest.h>

using Corvane::CException;

TEST(CException, ComposesMessageLocationAndLine)
{
    struct Case
    {
        std::string message;
        const char* location;
        int line;
        const char* expected;
    };
    const Case cases[] = {
        {"abc", "main", 12, "abc(main:12)"},
        {"abc", "f", -1, "abc(f:-1)"},
        {"", "x.cpp", 3, "(x.cpp:3)"},
        {"m", "", 7, "m(:7)"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(CException(c.message, c.location, c.line).what(), c.expected);
}

TEST(CException, CopiesAndCatchesAsStdException)
{
    try
    {
        CException original("Node (x) required not defined ", "XmlTools.cpp", 40);
        CException copy = original;
        EXPECT_STREQ(copy.what(), original.what());
        throw copy;
    }
    catch (const std::exception& caught)
    {
        EXPECT_STREQ(caught.what(), "Node (x) required not defined (XmlTools.cpp:40)");
    }
}
