// Control elements of layouts: loops, conditions, with scopes, template uses, arrays.

#include "LayoutTestSupport.h"

#include "jucecorvanelib/src/DeclarativeUI/UIBuilderCore.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "logging/CLog.h"
#include "testsupport/LogCapture.h"

#include <gmock/gmock.h>

using Corvane::Testing::LogCapture;

namespace Corvane::JuceCorvaneLib::DeclarativeUI::Testing
{
namespace
{

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

struct Case
{
    const char* name;
    int syntax;
    const char* body;
    std::vector<std::string> expected;
};

std::vector<std::string> ExpandText(const std::string& body, int syntax = 2, std::uint32_t flags = 0)
{
    TestShared shared;
    shared.SetSyntaxVersion(syntax);
    const auto document = Parse("<root>" + body + "</root>");
    auto seen = Expand(document->root, shared, flags);
    EXPECT_TRUE(shared.stringConstants.empty()) << body; // loop variables and with constants are gone
    return seen;
}

TEST(ForLoops, ValuesOfRangesAndLists)
{
    const Case cases[] = {
        {"numbers", 2, R"(<for src="i" from="1" to="3"><b title="K${i}"/></for>)", {"b=K1", "b=K2", "b=K3"}},
        {"whole-key syntax",
         1,
         R"(<for src="i" from="1" to="3"><b title="Ki"/></for>)",
         {"b=K1", "b=K2", "b=K3"}},
        {"exclusive",
         2,
         R"(<for src="i" from="1" to="3" inclusive="false"><b title="${i}"/></for>)",
         {"b=1", "b=2"}},
        {"descending", 2, R"(<for src="i" from="3" to="1"><b title="${i}"/></for>)", {"b=3", "b=2", "b=1"}},
        {"step", 2, R"(<for src="i" from="0" to="6" inc="3"><b title="${i}"/></for>)", {"b=0", "b=3", "b=6"}},
        {"one value", 2, R"(<for src="i" from="5" to="5"><b title="${i}"/></for>)", {"b=5"}},
        {"one value, exclusive", 2, R"(<for src="i" from="5" to="5" inclusive="false"><b/></for>)", {}},
        {"letters take the first's case",
         2,
         R"(<for src="L" from="A" to="c"><b title="${L}"/></for>)",
         {"b=A", "b=B", "b=C"}},
        {"letters downward",
         2,
         R"(<for src="L" from="c" to="a"><b title="${L}"/></for>)",
         {"b=c", "b=b", "b=a"}},
        {"list and range side by side",
         2,
         R"(<for src="x" in="10,20,30" src2="y" from2="1" to2="3" index="n"><b title="${x}.${y}.${n}"/></for>)",
         {"b=10.1.1", "b=20.2.2", "b=30.3.3"}},
        {"list drops empty items, keeps blanks",
         2,
         R"(<for src="v" in="a,,b, c,"><b title="[${v}]"/></for>)",
         {"b=[a]", "b=[b]", "b=[ c]"}},
        {"empty list", 2, R"(<for src="v" in=","><b/></for>)", {}},
        {"nested",
         2,
         R"(<for src="i" from="1" to="2"><for src="j" from="a" to="b"><b title="${i}${j}"/></for></for>)",
         {"b=1a", "b=1b", "b=2a", "b=2b"}},
    };
    for (const auto& c : cases)
        EXPECT_THAT(ExpandText(c.body, c.syntax), ElementsAreArray(c.expected)) << c.name;
}

TEST(ForLoops, ExclusiveRangeBesideAnIndexLeavesNoVariableBehind)
{
    // The index runs one pass further than the exclusive range; the same loop twice must work.
    const std::string loop =
        R"(<for src="i" from="1" to="3" inclusive="false" index="n"><b title="${i}/${n}"/></for>)";
    EXPECT_THAT(ExpandText(loop + loop), ElementsAre("b=1/1", "b=2/2", "b=1/1", "b=2/2"));
}

TEST(ForLoops, NumericVariablesBecomeDoubleConstantsOnlyWhenAsked)
{
    TestShared shared;
    shared.SetSyntaxVersion(2);
    const auto document =
        Parse(R"(<root><for src="i" in="2.5,4"><w/></for><for src="s" in="x,y"><w/></for></root>)");
    std::vector<std::string> seen;
    ExpandControlNodes(
        document->root, shared, nullptr, 0,
        [&](xml_tools::Node*)
        {
            const auto number = shared.numericConstants.find("i");
            seen.push_back(number == shared.numericConstants.end() ? "-" : std::to_string(number->second));
            EXPECT_EQ(shared.numericConstants.count("s"), 0u);
        },
        RegisterLoopMacros);
    // The first list item keeps its fraction; later ones are read as integers.
    EXPECT_THAT(seen, ElementsAre("2.500000", "4.000000", "-", "-"));
    EXPECT_TRUE(shared.numericConstants.empty());
}

TEST(ForLoops, MalformedLoopsAreRefused)
{
    const struct
    {
        const char* body;
        const char* message;
    } cases[] = {
        {R"(<for src="i" from="0" to="4" inc="0"><b/></for>)", "<for>: src needs a positive 'inc', not 0."},
        {R"(<for src="i" from="0" to="4" inc="-1"><b/></for>)", "<for>: src needs a positive 'inc', not -1."},
        {R"(<for src="i" from="0" to="5" inc="2"><b/></for>)",
         "<for>: src never reaches 5 from 0 in steps of 2."},
        {R"(<for src="L" from="a" to="z" inc="2"><b/></for>)",
         "<for>: src never reaches z from a in steps of 2."},
        {R"(<for src="i" from="1" to="3" in="1,2"><b/></for>)",
         "<for>: src can't have both 'in' and 'from'/'to' for the same src."},
        {R"(<for src="i" from="1"><b/></for>)", "<for>: src needs 'from' and 'to', or 'in'."},
        {R"(<for from="1" to="2"><b/></for>)", "<for>: requires at least one src."},
        {R"(<for src="i" from="1" to="3" src2="j" from2="1" to2="4"><b/></for>)",
         "<for>: All src must have the same number of values (4 values for j conflicts with 3 for previous "
         "srcs."},
        {R"(<for src="i" from="1" to="2"><for src="i" from="1" to="2"><b/></for></for>)",
         "String constant i already exists !"},
        {R"(<for src="i" from="1" to="2" inclusive="yes"><b/></for>)",
         "Invalid argument for attribute inclusive in node inclusive: required one of 0, false, 1, true "
         "instead of : "
         "yes"},
    };
    for (const auto& c : cases)
    {
        TestShared shared;
        shared.SetSyntaxVersion(2);
        const auto document = Parse(std::string("<root>") + c.body + "</root>");
        EXPECT_EQ(ErrorOf([&] { Expand(document->root, shared); }), c.message) << c.body;
    }
}

TEST(Conditions, ChainsTakeOneBranch)
{
    const Case cases[] = {
        {"if holds", 2, R"(<if constant="1"><a/></if><else><b/></else>)", {"a"}},
        {"if fails", 2, R"(<if constant="0"><a/></if><else><b/></else>)", {"b"}},
        {"elseif after a taken branch is not evaluated",
         2,
         R"(<if constant="1"><a/></if><elseif constant="UNKNOWN"><b/></elseif><else><c/></else>)",
         {"a"}},
        {"elseif taken",
         2,
         R"(<if constant="0"><a/></if><elseif constant="ONE"><b/></elseif><else><c/></else>)",
         {"b"}},
        {"attribute children keep the chain",
         2,
         R"(<if constant="0"><a/></if><attribute/><else><b/></else>)",
         {"b"}},
        {"if after if starts a new chain",
         2,
         R"(<if constant="1"><a/></if><if constant="0"><b/></if><else><c/></else>)",
         {"a", "c"}},
        {"2 fails the plain test", 2, R"(<if constant="TWO"><a/></if>)", {}},
        {"2 passes the positive test",
         2,
         R"(<if constant="TWO" positive_or_negative="true"><a/></if>)",
         {"a"}},
        {"-1 fails both",
         2,
         R"(<if constant="-1"><a/></if><if constant="-1" positive_or_negative="1"><b/></if>)",
         {}},
        {"1.5 counts as 1", 2, R"(<if constant="1.5"><a/></if>)", {"a"}},
        {"string constants are substituted first", 2, R"(<if constant="${FLAG}"><a/></if>)", {"a"}},
    };
    for (const auto& c : cases)
    {
        TestShared shared;
        shared.SetSyntaxVersion(c.syntax);
        shared.numericConstants = {{"ONE", 1.0}, {"TWO", 2.0}};
        shared.stringConstants = {{"FLAG", "ONE"}};
        const auto document = Parse(std::string("<root>") + c.body + "</root>");
        EXPECT_THAT(Expand(document->root, shared), ElementsAreArray(c.expected)) << c.name;
    }
}

TEST(Conditions, StrayBranchesAndMissingConditionsAreRefused)
{
    const struct
    {
        const char* body;
        const char* message;
    } cases[] = {
        {"<else><a/></else>", "<else> node is only accepted after a <if> or <elseif>."},
        {"<elseif constant='1'/>", "<elseif> node is only accepted after a <if> or <elseif>."},
        {"<if constant='0'/><x/><else/>", "<else> node is only accepted after a <if> or <elseif>."},
        {"<if constant='1'/><else/><else/>", "<else> node is only accepted after a <if> or <elseif>."},
        {"<if/>", "if: Attribute (constant) required not defined"},
        {"<if constant='1' positive_or_negative='yes'/>",
         "Invalid argument for attribute positive_or_negative in node if: required one of 0, false, 1, true "
         "instead "
         "of : yes"},
    };
    for (const auto& c : cases)
    {
        TestShared shared;
        const auto document = Parse(std::string("<root>") + c.body + "</root>");
        EXPECT_EQ(ErrorOf([&] { Expand(document->root, shared); }), c.message) << c.body;
    }
}

TEST(WithScopes, ConstantsLiveForTheChildrenOnly)
{
    TestShared shared;
    shared.SetSyntaxVersion(2);
    shared.numericConstants = {{"PW", 300.0}};
    const auto document = Parse(R"(<root>
        <with src="name" string="Vol" src2="half" double2="PW/2 + 0.7" src3="accent" color3="#102030" src5="x" string5="skipped">
          <b title="${name}:${half}"/>
        </with><after/></root>)");
    std::vector<std::string> seen;
    ExpandControlNodes(
        document->root, shared, nullptr, 0,
        [&](xml_tools::Node* element)
        {
            if (std::string_view(element->name()) == "b")
            {
                EXPECT_DOUBLE_EQ(shared.numericConstants.at("half"), 150.7);
                EXPECT_EQ(shared.colourConstants.at("accent"), 0xFF102030u);
                EXPECT_EQ(shared.stringConstants.count("x"), 0u); // group 4 is missing: the reading stops
            }
            seen.push_back(
                ResolveConstantsAndTranslate(shared, element->first_attribute("title") != nullptr
                                                         ? element->first_attribute("title")->value()
                                                         : ""));
        },
        0);
    EXPECT_THAT(seen, ElementsAre("Vol:150", ""));
    EXPECT_TRUE(shared.stringConstants.empty());
    EXPECT_TRUE(shared.colourConstants.empty());
    EXPECT_EQ(shared.numericConstants.size(), 1u);
}

TEST(WithScopes, GroupsNeedExactlyOneValue)
{
    const struct
    {
        const char* body;
        const char* message;
    } cases[] = {
        {R"(<with src="a"/>)", "<with>: src needs string or double or color."},
        {R"(<with src="a" string="x" src2="b"/>)", "<with>: src2 needs string2 or double2 or color2."},
        {R"(<with src="a" string="x" double="1"/>)", "<with>: src can't have both string and double."},
        {R"(<with src="a" double="1" color="#000000"/>)", "<with>: src can't have both double and color."},
        {R"(<with src="G" string="again"/>)", "String constant G already exists !"},
    };
    for (const auto& c : cases)
    {
        TestShared shared;
        shared.SetSyntaxVersion(2);
        shared.stringConstants = {{"G", "global"}};
        const auto document = Parse(std::string("<root>") + c.body + "</root>");
        EXPECT_EQ(ErrorOf([&] { Expand(document->root, shared); }), c.message) << c.body;
    }
}

TEST(TagFilters, ControlElementsAreExpandedWhateverTheFilter)
{
    TestShared shared;
    shared.SetSyntaxVersion(2);
    const auto document = Parse(R"(<root><param title="p0"/><other/>
        <for src="i" from="1" to="2"><param title="p${i}"/><other/></for>
        <template:/></root>)");
    EXPECT_THAT(Expand(document->root, shared, 0, "param"), ElementsAre("param=p0", "param=p1", "param=p2"));
    // "template:" alone is an ordinary element.
    EXPECT_THAT(Expand(document->root, shared, 0, "template:"), ElementsAre("template:"));
}

TEST(Consumers, FailuresPassThroughAndLeaveTheScopesConstants)
{
    TestShared shared;
    shared.SetSyntaxVersion(2);
    const auto document = Parse(R"(<root><with src="W" string="x"><bad/></with></root>)");
    EXPECT_EQ(ErrorOf(
                  [&]
                  {
                      ExpandControlNodesWithCallback(
                          document->root, shared,
                          [](xml_tools::Node*) { throw CException("consumer refused", "test", 1); }, 0);
                  }),
              "consumer refused");
    // Nothing is undone on failure: the caller's build is failing anyway.
    EXPECT_EQ(shared.stringConstants.count("W"), 1u);
}

TEST(TagDispatch, TagsAreComparedExactly)
{
    // Neighbours of control tags are ordinary elements.
    EXPECT_THAT(ExpandText("<For/><IF/><fo/><forx/><with_/><ELSE/>"),
                ElementsAre("For", "IF", "fo", "forx", "with_", "ELSE"));
}

TEST(Messages, LoggedWhenGuiNoticesPassElseOrdinary)
{
    LogCapture log;
    TestShared shared;
    shared.SetSyntaxVersion(2);
    shared.stringConstants = {{"N", "4"}};
    const auto document = Parse(R"(<root><message title="t" text="${N}*2+0.5" eval=""/></root>)");
    EXPECT_THAT(Expand(document->root, shared), IsEmpty());
    EXPECT_TRUE(log.Contains("[XML][DEBUG] Message node t: 4*2+0.5. Evaluated to: 8"));

    CSingleton<CLog>::getInstance()->SetCategoryLevel("gui", ELogLevel::Warning);
    EXPECT_THAT(Expand(document->root, shared), ElementsAre("message=t"));
    CSingleton<CLog>::getInstance()->SetCategoryLevel("gui", ELogLevel::Debug);
}

TEST(Messages, TitledLoopsAreTimedWhenAsked)
{
    LogCapture log;
    TestShared shared;
    const auto document = Parse(R"(<root title="Mixer"><for title="Strips" src="i" from="1" to="2"><b/></for>
        <array title="Meters"><replace src="" from="1" to="1"/><m/></array><for src="j" from="1" to="1"/></root>)");
    Expand(document->root, shared, TimeLoops);
    EXPECT_EQ(log.Count("Build Array Strips - parent : Mixer : "), 1);
    EXPECT_EQ(log.Count("Build Array Meters - parent : Mixer : "), 1);
    EXPECT_EQ(log.Count("Build Array "), 2); // untitled loops are not timed
    log.Clear();
    Expand(document->root, shared);
    EXPECT_EQ(log.Count("Build Array "), 0);
}

// ---- arrays -----------------------------------------------------------------------------------

TEST(Arrays, DuplicatesWithAliases)
{
    const Case cases[] = {
        {"replace child",
         2,
         R"(<grid><replace src="IDX" from="1" to="3" src2="L" from2="a"/><b title="${IDX}${L}"/></grid>)",
         {"b=1a", "b=2b", "b=3c"}},
        {"array element",
         2,
         R"(<array><replace src="IDX" from="3" to="1" src2="L" from2="1"/><b title="${IDX}-${L}"/></array>)",
         {"b=3--1", "b=2-0", "b=1-1"}},
        {"no bounds: one duplicate", 2, R"(<array><replace src="IDX"/><b title="${IDX}"/></array>)", {"b=0"}},
        {"letter bounds keep the case of from",
         2,
         R"(<array><replace src="L" from="b" to="D"/><b title="${L}"/></array>)",
         {"b=b", "b=c", "b=d"}},
        {"two replaces follow each other",
         2,
         R"(<array><replace src="IDX" from="1" to="2"/><replace src="IDX" from="7" to="7"/><b title="${IDX}"/></array>)",
         {"b=1", "b=2", "b=7"}},
        {"items",
         2,
         R"(<array><replace src="IDX" from="1" to="2"><item src="L" dest="x${IDX}"/><item src="L" dest="y${L}"/></replace><b title="${L}"/></array>)",
         {"b=x1", "b=yx1", "b=x2", "b=yx2"}},
        {"control elements are not interpreted",
         2,
         R"(<array><replace src="IDX" from="1" to="1"/><if constant="0"/></array>)",
         {"if"}},
        {"groups",
         2,
         R"(<array><a/><group><replace src="IDX" from="1" to="2"/><b title="${IDX}"/></group><group><replace src="L" from="x" to="y"/><c title="${L}"/></group></array>)",
         {"a", "group", "group", "b=1", "b=2", "c=x", "c=y"}},
        {"whole-key items",
         1,
         R"(<array><replace src="IDX" from="1" to="2"><item src="L" dest="vIDX"/></replace><b title="L"/></array>)",
         {"b=v1", "b=v2"}},
    };
    for (const auto& c : cases)
    {
        TestShared shared;
        shared.SetSyntaxVersion(c.syntax);
        shared.stringConstants = {{"IDX", ""}, {"L", ""}};
        const auto document = Parse(std::string("<root>") + c.body + "</root>");
        EXPECT_THAT(Expand(document->root->first_node(), shared), ElementsAreArray(c.expected)) << c.name;
    }
}

TEST(Arrays, RefusedOrMalformed)
{
    const struct
    {
        const char* body;
        std::uint32_t flags;
        const char* message;
    } cases[] = {
        {"<x><array/></x>", ForbidArrays,
         "<array> and <replace> nodes are not supported in this context. Use <for> instead."},
        {"<x><replace/></x>", ForbidArrays,
         "<array> and <replace> nodes are not supported in this context. Use <for> instead."},
        {"<x><replace/><for src='i' from='1' to='1'/></x>", 0,
         "Can't mix <for> and <replace> inside the same node"},
        {"<x><group/><b/></x>", 0,
         "Group failed in x: as soon as there is a group, we cant have different children - move it to a "
         "group "
         "wihtout replace"},
        {"<x><replace src='IDX' from='1' to='4' src2='L' from2='x'/></x>", 0,
         "Can't use letters in array node because it would go after Z."},
        {"<x><replace src='NEW' from='1' to='1'/><b/></x>", 0,
         "Constant NEW has not been defined in string constants"},
        {"<x><replace src='IDX'><item src='L'/></replace></x>", 0, "Attribute (dest) required not defined"},
        {"<x><replace src='IDX'><item src='L' dest='a' src2='IDX'/></replace></x>", 0,
         "Attribute (dest2) required not defined"},
    };
    for (const auto& c : cases)
    {
        TestShared shared;
        shared.SetSyntaxVersion(2);
        shared.stringConstants = {{"IDX", ""}, {"L", ""}};
        const auto document = Parse(std::string("<root>") + c.body + "</root>");
        EXPECT_EQ(ErrorOf([&] { Expand(document->root->first_node(), shared, c.flags); }), c.message)
            << c.body;
    }
}

TEST(Arrays, NumericAliasesBecomeDoubleConstantsUnderTheRegisterFlag)
{
    TestShared shared;
    shared.SetSyntaxVersion(2);
    shared.stringConstants = {{"A", ""}, {"B", ""}, {"C", ""}};
    const auto document = Parse(
        R"(<x><replace src="A" from="12" to="12"><item src="B" dest="12px"/><item src="C" dest="b"/></replace><w/></x>)");
    Expand(document->root, shared, RegisterLoopMacros);
    EXPECT_EQ(shared.numericConstants.size(), 1u);
    EXPECT_DOUBLE_EQ(shared.numericConstants.at("A"), 12.0);
    // Aliases keep the values of the last duplicate.
    EXPECT_EQ(shared.stringConstants.at("B"), "12px");
}

} // namespace
} // namespace Corvane::JuceCorvaneLib::DeclarativeUI::Testing
