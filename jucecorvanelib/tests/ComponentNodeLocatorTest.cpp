// Finding the layout element behind a title for the debug tools: in the section, in a loop's
// passes, in included files and their includes, and the subtree searches it rests on.

#include "jucecorvanelib/src/DeclarativeUI/ComponentNodeLocator.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "jucecorvanelib/tests/LayoutTestSupport.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

std::string Title(const xml_tools::Node* node)
{
    const auto* title = node == nullptr ? nullptr : node->first_attribute("title");
    return title == nullptr ? "<none>" : std::string(title->value(), title->value_size());
}

TEST(ComponentNodeLocator, SubtreeSearchesArePreOrderAndTitlesStopAtTheColon)
{
    Testing::TestShared shared;
    shared.SetSyntaxVersion(2);
    shared.stringConstants["n"] = "2";
    const auto document = Testing::Parse(R"(<a title="Top"><b title="K${n}:left"><c/><b title="Deep"/></b>)"
                                         R"(<c title="K2"/><b/></a>)");
    xml_tools::Node* root = document->root;
    EXPECT_EQ(Title(XMLUtils::FindNodeByTitle(root, "K2", shared)), "K${n}:left");
    EXPECT_EQ(Title(XMLUtils::FindNodeByTitle(root, "Top", shared)), "Top");
    EXPECT_EQ(XMLUtils::FindNodeByTitle(root, "K", shared), nullptr);
    EXPECT_EQ(XMLUtils::FindNodeByTitle(nullptr, "Top", shared), nullptr);

    std::string order;
    for (const xml_tools::Node* b : XMLUtils::CollectNodesByName(root, "b"))
        order += Title(b) + ";";
    EXPECT_EQ(order, "K${n}:left;Deep;<none>;");
    EXPECT_EQ(XMLUtils::CollectNodesByName(root, "a").size(), 1u);
    EXPECT_TRUE(XMLUtils::CollectNodesByName(nullptr, "a").empty());
}

// main.xml includes a.xml and b.xml; b.xml includes nested.xml, which includes b.xml back.
class ComponentNodeLocatorFiles : public ::testing::Test
{
protected:
    ComponentNodeLocatorFiles()
    {
        shared.SetSyntaxVersion(2);
        folder.Write("main.xml", R"(<rootnode>
  <predefined-styles><style title="Blue"/></predefined-styles>
  <components>
    <component title="Direct"/>
    <for src="i" from="1" to="4"><component title="Knob${i}"/></for>
    <xmlfile_component filename="a.xml"/>
    <xmlfile_component filename="b.xml"/>
  </components>
</rootnode>)");
        folder.Write("a.xml", R"(<rootnode><components><component title="InA"/></components></rootnode>)");
        folder.Write("b.xml", R"(<rootnode><components><component title="InB"/>
  <xmlfile_component filename="nested.xml"/></components></rootnode>)");
        folder.Write("nested.xml",
                     R"(<rootnode><predefined-styles><style title="NestedStyle"/></predefined-styles>
  <components><component title="Nested"/><xmlfile_component filename="b.xml"/></components></rootnode>)");
        folder.Write("stylesonly.xml",
                     R"(<rootnode><predefined-styles><style title="Red"/></predefined-styles>
  <templates/><xmlfile_component filename="a.xml"/></rootnode>)");
    }

    SComponentLocation Locate(const std::string& file, const std::string& title, const std::string& section)
    {
        return LocateComponentNode(folder.Root().string() + "/", file, title, section, document, shared,
                                   false, true);
    }

    Corvane::Testing::TempFolder folder{"sl-locator"};
    Testing::TestShared shared;
    std::unique_ptr<XmlDocument> document;
};

TEST_F(ComponentNodeLocatorFiles, FindsTitlesInSectionsLoopsAndIncludes)
{
    using Values = std::map<std::string, std::string>;
    const struct
    {
        const char *file, *title, *section, *foundFile;
        // The "title" attribute as written in the element found.
        const char* written;
        Values loopValues;
    } cases[] = {
        {"main.xml", "Direct", "components", "main.xml", "Direct", {}},
        {"main.xml", "Knob3", "components", "main.xml", "Knob${i}", {{"i", "3"}}},
        {"main.xml", "InA", "components", "a.xml", "InA", {}},
        // Only reachable through an included file's own include.
        {"main.xml", "Nested", "components", "nested.xml", "Nested", {}},
        {"main.xml", "Blue", "predefined-styles", "main.xml", "Blue", {}},
        // Styles of included files are found through the "components" includes.
        {"main.xml", "NestedStyle", "predefined-styles", "nested.xml", "NestedStyle", {}},
        // An empty section searches the first one.
        {"main.xml", "Blue", "", "main.xml", "Blue", {}},
        {"stylesonly.xml", "Red", "", "stylesonly.xml", "Red", {}},
        // Without a "components" element no include is followed.
        {"stylesonly.xml", "InA", "predefined-styles", "", "<none>", {}},
        // Searched through b.xml and nested.xml, which include each other: the search ends.
        {"main.xml", "Nowhere", "components", "", "<none>", {}},
        {"missing.xml", "Direct", "components", "", "<none>", {}},
    };
    for (const auto& c : cases)
    {
        const SComponentLocation found = Locate(c.file, c.title, c.section);
        EXPECT_EQ(found.file, c.foundFile) << c.title;
        EXPECT_EQ(found.loopValues, c.loopValues) << c.title;
        EXPECT_EQ(Title(found.node), c.written) << c.title;
        EXPECT_EQ(shared.stringConstants.count("i"), 0u) << c.title;
        EXPECT_EQ(shared.numericConstants.count("i"), 0u) << c.title;
    }
}

TEST_F(ComponentNodeLocatorFiles, ATitleInTheSectionWinsOverALoopThatMakesItToo)
{
    folder.Write("both.xml", R"(<rootnode><components>
  <for src="i" from="1" to="2"><component title="Dup${i}" kind="loop"/></for>
  <component title="Dup2" kind="plain"/></components></rootnode>)");
    const SComponentLocation found = Locate("both.xml", "Dup2", "components");
    ASSERT_NE(found.node, nullptr);
    EXPECT_EQ(std::string(found.node->first_attribute("kind")->value()), "plain");
    EXPECT_TRUE(found.loopValues.empty());
}

TEST_F(ComponentNodeLocatorFiles, ABrokenFileIsAnError)
{
    folder.Write("broken.xml", "<rootnode><components>");
    EXPECT_THROW(Locate("broken.xml", "X", "components"), CException);
}

} // namespace
} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
