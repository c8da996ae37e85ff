// The UI builder on small layouts: file failures and their messages, the component walk (tags,
// titles, registration, position constants), the timing report and the record of used tags.

#include "jucecorvanelib/src/DeclarativeUI/SmartComponentOver.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"
#include "jucecorvanelib/tests/LayoutBuildSupport.h"
#include "testsupport/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

using Testing::BuildLayout;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using Testing::LayoutFiles;
using ::testing::StartsWith;
using Testing::WithoutLocation;

std::string Layout(const std::string& components, const std::string& head = {}, int version = 2)
{
    return "<gui syntax_version=\"" + std::to_string(version) + "\">" + head +
           "<components x=\"0\" y=\"0\" w=\"PW\" h=\"PH\">" + components + "</components></gui>";
}

TEST(UIBuilderFiles, FailuresNameTheFileAndTheCause)
{
    {
        SmartComponent root("root");
        Testing::TestUIBuilder builder(&root);
        EXPECT_FALSE(builder.BuildUI("/nonexistent/layout.xml"));
        EXPECT_EQ(builder.GetLastError(), "[XML] File not existing /nonexistent/layout.xml");
    }
    struct Case
    {
        const char* what;
        std::string layout;
        LayoutFiles files;
        std::string start;
        std::string end;
    };
    const Case cases[] = {
        {"empty file", "", {}, "[XML] Error on parse file ", " : Node (rootnode) required not defined "},
        {"no components",
         "<gui syntax_version=\"2\"/>",
         {},
         "[XML] Error on parse file ",
         "Node (components) required not defined "},
        {"style file of another version",
         Layout("", "<predefined-styles><predef-xml-file filename=\"styles.xml\"/></predefined-styles>"),
         {{"styles.xml", "<styles><predefined-style name=\"s\" x=\"1\"/></styles>"}},
         "[XML] Error on parse file ",
         "The file has an incompatible syntax version.\n  layout.xml uses version 2.\n  styles.xml uses "
         "version 1.\n"},
        {"layout including itself",
         Layout("<xmlfile_component title=\"Again\" filename=\"layout.xml\"/>"),
         {},
         "[XML] Error on parse file ",
         "is already being read"},
    };
    for (const Case& entry : cases)
    {
        Testing::BuiltLayout built = Testing::PrepareLayout(entry.layout, entry.files);
        // Paths in the messages are relative to the resources folder: the layout's own.
        EXPECT_FALSE(Testing::Run(built)) << entry.what;
        const std::string error = WithoutLocation(built.builder->GetLastError());
        EXPECT_THAT(error, StartsWith(entry.start)) << entry.what;
        EXPECT_THAT(error, HasSubstr(entry.end)) << entry.what;
        if (std::string(entry.what) != "layout including itself")
        {
            EXPECT_THAT(error, EndsWith(entry.end)) << entry.what;
        }
    }
}

TEST(UIBuilderComponents, WalkErrorsNameTheNodeAndItsPlace)
{
    const std::map<std::string, std::string> cases = {
        {Layout("<label x=\"0\" y=\"0\" w=\"10\" h=\"10\" title=\"Volume\"/><smartcomponent x=\"0\" y=\"0\" "
                "w=\"10\" h=\"10\" title=\"Box\"><label x=\"0\" y=\"0\" w=\"10\" h=\"10\" "
                "title=\"Volume\"/></smartcomponent>"),
         "Component Volume already found."},
        {Layout("<smartcomponent x=\"0\" y=\"0\" w=\"10\" h=\"10\" title=\"A\"><smartcomponent x=\"0\" "
                "y=\"0\" w=\"10\" h=\"10\" title=\"B\"><foo title=\"Bar\"/></smartcomponent>"
                "</smartcomponent>"),
         "[XML]         (2) Failed to create component using an unknown xml node named 'foo' with title = "
         "'Bar'"},
        {Layout("<smartcomponent x=\"0\" y=\"0\" w=\"10\" h=\"10\" title=\"Panel\"><label "
                "x=\"1\"/></smartcomponent>"),
         "label: Attribute (title) required not defined. Parent: Panel"},
        {Layout("<component x=\"0\" y=\"0\" w=\"10\" h=\"10\" title=\"G\" component=\"\"/>"),
         "Use of generic component tag <component/> but \" component\" attribute is left empty."},
        {Layout("<xmlfile_component title=\"X\" filename=\"other.xml\"><label x=\"0\" y=\"0\" w=\"10\" "
                "h=\"10\" title=\"L\"/></xmlfile_component>"),
         "XML File component X Should not have children"},
    };
    for (const auto& [layout, message] : cases)
    {
        const Testing::BuiltLayout built = BuildLayout(layout);
        EXPECT_FALSE(built.ok);
        EXPECT_THAT(WithoutLocation(built.builder->GetLastError()), EndsWith(" : " + message));
    }
}

TEST(UIBuilderComponents, TreeTagsAndNestedGroups)
{
    const Testing::BuiltLayout built = BuildLayout(Layout(R"(
        <component title="Plain" x="5" y="6" w="50" h="40">
          <params/>
          <graphics/>
          <components><label title="Inner" x="1" y="2" w="10" h="10"/></components>
        </component>
        <component title="Over" component="smartcomponentover" x="0" y="0" w="5" h="5"/>
        <for src="i" from="1" to="3"><label title="Item${i}" x="${i}*10" y="100" w="8" h="8"/></for>)"));
    ASSERT_TRUE(built.ok) << built.builder->GetLastError();

    SmartComponent& plain = built.Get("Plain");
    EXPECT_EQ(typeid(plain), typeid(SmartComponent));
    EXPECT_EQ(plain.getBounds(), juce::Rectangle<int>(5, 6, 50, 40));
    EXPECT_EQ(built.Get("Inner").getParentComponent(), &plain);
    EXPECT_NE(dynamic_cast<SmartComponentOver*>(&built.Get("Over")), nullptr);
    EXPECT_EQ(built.Get("Item3").getX(), 30);
    EXPECT_EQ(built.Get("Item1").getParentComponent(), built.root.get());
    // The root under its own name, and everything built once.
    EXPECT_EQ(&built.Get("View Component"), built.root.get());
    EXPECT_EQ(built.builder->GetBuiltWidgets().size(), 7u);
    EXPECT_EQ(built.root->getNumChildComponents(), 5);
    EXPECT_TRUE(built.Get("Inner").isVisible());
}

TEST(UIBuilderComponents, PositionConstantsFollowThePreviousSiblingAndTheParent)
{
    Testing::BuiltLayout built = Testing::PrepareLayout(Layout(R"(
        <smartcomponent title="Parent" x="0" y="0" w="300" h="200">
          <probe x="0" y="0" w="10" h="10" title="First"/>
          <label title="Sibling" x="10" y="20" w="31" h="41"/>
          <probe x="0" y="0" w="10" h="10" title="Next"/>
        </smartcomponent>)"));
    std::map<std::string, std::map<std::string, double>> seen;
    built.builder->customComponents =
        [&](const xml_tools::Node&, const std::string& tag, const std::string& name)
    {
        EXPECT_EQ(tag, "probe");
        auto& numbers = built.builder->GetSharedState().numericConstants;
        for (const char* keyword : {"PW", "PH", "PXB", "PXE", "PXC", "PYB", "PYE", "PYC"})
            seen[name][keyword] = numbers[keyword];
        return std::make_unique<SmartComponent>(name);
    };
    ASSERT_TRUE(Testing::Run(built)) << built.builder->GetLastError();

    const std::map<std::string, double> next = {{"PW", 300}, {"PH", 200}, {"PXB", 10}, {"PXE", 41},
                                                {"PXC", 25}, {"PYB", 20}, {"PYE", 61}, {"PYC", 40}};
    EXPECT_EQ(seen["Next"], next);
    // The first child sees its parent's size and edges reset when the parent was registered.
    EXPECT_EQ(seen["First"]["PW"], 300);
    EXPECT_EQ(seen["First"]["PXB"], 0);
    EXPECT_EQ(seen["First"]["PYE"], 0);
}

TEST(UIBuilderReport, TimingCountsTheComponentsAndUsedTagsAreWrittenOnce)
{
    Corvane::Testing::LogCapture log;
    Testing::BuiltLayout built = Testing::PrepareLayout(Layout(
        "<label x=\"0\" y=\"0\" w=\"10\" h=\"10\" title=\"A\"/><smartcomponent x=\"0\" y=\"0\" w=\"10\" "
        "h=\"10\" title=\"B\"><label x=\"0\" y=\"0\" w=\"10\" h=\"10\" title=\"C\"/></smartcomponent>"));
    built.builder->GetSharedState().recordUsedComponents = true;
    ASSERT_TRUE(Testing::Run(built)) << built.builder->GetLastError();

    // The root and the three built components.
    EXPECT_TRUE(log.Contains("[XML] Parse file OK. (4 Components)"));
    EXPECT_TRUE(log.Contains("[COMPONENTS+ACTIONS] BuildUI Loading time : "));
    EXPECT_EQ(built.folder->Read("usedcomponents_Test_gui.csv"), "label,smartcomponent,");
    EXPECT_EQ(built.builder->GetNodeBuildTimes().count("label"), 1u);
}

} // namespace
} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
