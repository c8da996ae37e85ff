// The layout tool prints the built tree, or the last error of a failed build.

#include "testsupport/RunProgram.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

namespace
{

TEST(LayoutTool, PrintsTheTreeOrTheLastError)
{
    Corvane::Testing::TempFolder folder("layouttool");
    const std::string good = folder.Write("good.xml", R"(<gui syntax_version="2">
        <components x="0" y="0" w="PW" h="PH">
          <component title="Panel" x="10" y="20" w="200" h="100">
            <label title="Caption" x="5" y="5" w="PW-10" h="20"/>
          </component>
          <smartcomponentover title="Over" x="0" y="PYE" w="50" h="50"/>
        </components></gui>)");
    const auto run = Corvane::Testing::RunProgram({SL_LAYOUTTOOL, good, "400", "300"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Panel\tsmartcomponent\t10,20,200,100\n"
                       "  Caption\tlabel\t5,5,190,20\n"
                       "Over\tsmartcomponentover\t0,120,50,50\n");

    const std::string bad = folder.Write("bad.xml", R"(<gui><components x="0" y="0" w="PW" h="PH">
        <foo title="Bar"/></components></gui>)");
    const auto failed = Corvane::Testing::RunProgram({SL_LAYOUTTOOL, bad});
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err.find(
                  "Failed to create component using an unknown xml node named 'foo' with title = 'Bar'"),
              std::string::npos)
        << failed.err;
    EXPECT_TRUE(failed.out.empty());
}

} // namespace
