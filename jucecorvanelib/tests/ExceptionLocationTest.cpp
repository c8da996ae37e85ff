// Exception texts end with where they were thrown, "(File.cpp:line)": the file's name alone,
// never the folders of the build that compiled it, whichever library throws.

#include "basictools/stlutils/ConstantExpansion.h"
#include "jucecorvanelib/src/CvColour.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "jucecorvanelib/tests/LayoutTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>

namespace Corvane::JuceCorvaneLib
{
namespace
{

std::string TextOf(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
    return "no error";
}

TEST(ExceptionTexts, NameTheFileThatThrewWithoutItsFolders)
{
    DeclarativeUI::BasicShared shared;
    auto document = DeclarativeUI::Testing::Parse(R"(<n/>)");
    const struct
    {
        const char* library;
        std::function<void()> call;
        const char* file;
    } cases[] = {
        {"basictools", [] { stlutils::expand_variables("${missing}", stlutils::ConstantTable{}); },
         "ConstantExpansion.cpp"},
        {"declarative core",
         [&]
         {
             XMLUtils::AddColourConstant(shared, "twice", 0xFF000000u, false);
             XMLUtils::AddColourConstant(shared, "twice", 0xFF000000u, false);
         },
         "XMLUtils.cpp"},
        {"UI library", [&] { CvColour::GetColourAttribute("fill", document->root, nullptr, shared, "n"); },
         "CvColour.cpp"},
    };
    const std::regex location(R"(\(([^()]*):[0-9]+\)$)");
    for (const auto& c : cases)
    {
        const std::string text = TextOf(c.call);
        std::smatch match;
        ASSERT_TRUE(std::regex_search(text, match, location)) << c.library << ": " << text;
        EXPECT_EQ(match[1].str(), c.file) << c.library << ": " << text;
    }
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
