#include "basictools/xml/xml_tools.h"

#include "basictools/CException.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using Corvane::CException;
namespace xml = Corvane::xml_tools;
namespace fs = std::filesystem;

namespace
{

using Corvane::Testing::TempFolder;

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

template <class F> std::string MessageOf(F&& f)
{
    try
    {
        f();
    }
    catch (const CException& e)
    {
        return e.what();
    }
    return "(no error)";
}

TEST(XmlTools, StringToBoolAcceptsExactlyFourSpellings)
{
    EXPECT_TRUE(xml::string_to_bool("true", "n", "a"));
    EXPECT_TRUE(xml::string_to_bool("1", "n", "a"));
    EXPECT_FALSE(xml::string_to_bool("false", "n", "a"));
    EXPECT_FALSE(xml::string_to_bool("0", "n", "a"));
    for (const char* bad : {"TRUE", "yes", "", " true", "true ", "01"})
    {
        const std::string message = MessageOf([&] { xml::string_to_bool(bad, "button", "visible"); });
        EXPECT_EQ(
            message.rfind(std::string("Invalid argument for attribute visible in node button: required one "
                                      "of 0, false, 1, true instead of : ") +
                              bad + "(xml_tools.cpp:",
                          0),
            0u)
            << message;
    }
}

TEST(XmlTools, RequiredChecksComposeTheirMessages)
{
    EXPECT_EQ(MessageOf([] { xml::require_node(nullptr, "Loader.cpp", 12, "rootnode", ""); }),
              "Node (rootnode) required not defined (Loader.cpp:12)");
    EXPECT_EQ(MessageOf([] { xml::require_node(nullptr, "Loader.cpp", 12, "rootnode", "file a.xml"); }),
              "file a.xml: Node (rootnode) required not defined (Loader.cpp:12)");
    EXPECT_EQ(MessageOf([] { xml::require_attribute(nullptr, "f", 3, "title", ""); }),
              "Attribute (title) required not defined(f:3)");

    auto document = xml::parse_string(R"(<a title="x" on="" yes="1"/>)", false);
    EXPECT_EQ(MessageOf([&] { xml::require_node(document->root, "f", 1, "a"); }), "(no error)");
    EXPECT_EQ(
        MessageOf([&] { xml::get_bool_attribute(nullptr, "a"); }).rfind("Attribute empty for node a(", 0),
        0u);
    EXPECT_TRUE(xml::get_bool_attribute(document->root->first_attribute("yes"), "a"));
    EXPECT_THROW(xml::get_bool_attribute(document->root->first_attribute("on"), "a"), CException);
}

TEST(XmlTools, ParseErrorsNameTheSourceAndShowAShortExcerpt)
{
    const std::string longLine = "<a>" + std::string(300, 'x') + "<b =\"1\"/></a>";
    const std::string message = MessageOf([&] { xml::parse_string(longLine, false); });
    const std::string head = "Failed to parse file: <string>\nwith message: \"";
    ASSERT_EQ(message.rfind(head, 0), 0u) << message;
    const std::size_t at = message.find("\"\nat location: ");
    ASSERT_NE(at, std::string::npos);
    const std::string excerpt = message.substr(at + 15, message.rfind("(xml_tools.cpp:") - at - 15);
    EXPECT_EQ(excerpt, "=\"1\"/>");

    const std::string unclosed = "<a>" + std::string(300, 'y');
    const std::string message2 = MessageOf([&] { xml::parse_string(unclosed, false); });
    const std::size_t at2 = message2.find("at location: ");
    EXPECT_LE(message2.rfind("(xml_tools.cpp:") - at2 - 13, 100u) << message2;

    TempFolder temp;
    const std::string bad = temp.Write("bad.xml", "<rootnode>\n<x a=1/>\n</rootnode>\n");
    auto document = std::make_unique<xml::Document>();
    std::string buffer;
    const std::string fileMessage = MessageOf([&] { xml::load_xml_file(bad, document, buffer, false); });
    EXPECT_EQ(fileMessage.rfind("Failed to parse file: " + bad + "\nwith message: ", 0), 0u) << fileMessage;
    EXPECT_NE(fileMessage.find("at location: 1/>("), std::string::npos) << fileMessage;
}

TEST(XmlTools, LoadTellsNothingToParseFromAParsedFile)
{
    TempFolder temp;
    auto document = std::make_unique<xml::Document>();
    std::string buffer;
    EXPECT_FALSE(xml::load_xml_file(temp.Path("missing.xml"), document, buffer, false));
    EXPECT_FALSE(xml::load_xml_file(temp.Write("empty.xml", ""), document, buffer, false));
    EXPECT_FALSE(xml::load_xml_file(temp.Root().string(), document, buffer, false)); // a folder
    EXPECT_TRUE(xml::read_file_content(temp.Root().string()).empty());

    const std::string good = temp.Write("good.xml", "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- note -->\n"
                                                    "<rootnode><item v=\"a &amp; b\"/></rootnode>\n");
    ASSERT_TRUE(xml::load_xml_file(good, document, buffer, false));
    const xml::Node* root = document->first_node("rootnode");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(document->first_node(), root); // declaration and comment skipped
    EXPECT_STREQ(root->first_node("item")->first_attribute("v")->value(), "a & b");

    ASSERT_TRUE(xml::load_xml_file(good, document, buffer, true));
    EXPECT_EQ(document->first_node()->type(), rapidxml::node_declaration);
    EXPECT_NE(xml::node_to_string(document.get()).find("<!-- note -->"), std::string::npos);
}

TEST(XmlTools, ParsedStringRootSkipsTheDeclaration)
{
    auto kept = xml::parse_string("<?xml version=\"1.0\"?><layout a=\"1\"/>", true);
    ASSERT_NE(kept->root, nullptr);
    EXPECT_STREQ(kept->root->name(), "layout");
    auto plain = xml::parse_string("<layout/>", false);
    EXPECT_STREQ(plain->root->name(), "layout");
    EXPECT_EQ(xml::parse_string("", false)->root, nullptr);
}

TEST(XmlTools, NewDocumentSavesAsDeclarationAndRoot)
{
    TempFolder temp;
    auto document = std::make_unique<xml::Document>();
    xml::Node* root = xml::create_document(document);
    ASSERT_NE(root, nullptr);
    const std::string path = temp.Path("prefs.xml");
    ASSERT_TRUE(xml::save_xml_file(path, document));
    EXPECT_EQ(ReadWholeFile(path), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<rootnode/>\n");

    std::string name = "device";
    std::string value = "a<b";
    xml::Node* child = xml::append_child(*document, name, root);
    xml::append_attribute(*document, child, "serial", value);
    name = "changed";
    value = "changed";
    ASSERT_TRUE(xml::save_xml_file(path, document));
    EXPECT_EQ(ReadWholeFile(path), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<rootnode>\n"
                                   "\t<device serial=\"a&lt;b\"/>\n</rootnode>\n");

    std::unique_ptr<xml::Document> none;
    EXPECT_EQ(xml::create_document(none), nullptr);
    EXPECT_FALSE(xml::save_xml_file(path, none));
    EXPECT_FALSE(xml::save_xml_file((temp.Root() / "no-folder" / "x.xml").string(), document));
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.Root()), fs::directory_iterator()),
              1); // no leftovers
}

TEST(XmlTools, CopyNodeKeepsOrderAndOutlivesTheSource)
{
    xml::Document target;
    xml::Node* parent = xml::append_child(target, "styles", nullptr);
    {
        auto source = xml::parse_string("<s a=\"1\" b=\"2\">text<x k=\"v\"><z/></x><y/></s>", false);
        xml::copy_node(target, "copy", parent, source->root);
    }
    EXPECT_EQ(xml::node_to_string(parent), "<styles>\n\t<copy a=\"1\" b=\"2\">\n\t\t<x k=\"v\">\n\t\t\t<z/>\n"
                                           "\t\t</x>\n\t\t<y/>\n\t</copy>\n</styles>\n");
}

TEST(XmlTools, RawAttributeHelpers)
{
    EXPECT_EQ(xml::extract_attribute_value(R"(<a x = "a:b"/>)", "x", false), "a:b");
    EXPECT_EQ(xml::extract_attribute_value(R"(<a x = "a:b"/>)", "x", true), "a");
    EXPECT_EQ(xml::extract_attribute_value(R"(<a x="open)", "x", false), "open");
    EXPECT_EQ(xml::extract_attribute_value(R"(<a y="1"/>)", "x", false), "");
    // The first spelling found anywhere wins, and the name is not checked to start a word.
    EXPECT_EQ(xml::extract_attribute_value(R"(<a title = "first" subtitle="second"/>)", "title", false),
              "second");

    std::string element = R"(<widget w="10" title="t1"/>)";
    xml::remove_attribute_text(element, "title");
    EXPECT_EQ(element, R"(<widget w="10" />)");
    std::string open = R"(<widget title="unterminated)";
    xml::remove_attribute_text(open, "title");
    EXPECT_EQ(open, "<widget ");
    std::string untouched = R"(<widget w="1"/>)";
    xml::remove_attribute_text(untouched, "title");
    EXPECT_EQ(untouched, R"(<widget w="1"/>)");

    std::string before = "x";
    std::string after = "y";
    xml::split_at_colon("style:big:red", before, after);
    EXPECT_EQ(before, "style");
    EXPECT_EQ(after, "big:red");
    xml::split_at_colon("plain", before, after);
    EXPECT_TRUE(before.empty() && after.empty());

    auto styles = xml::parse_string(
        R"(<r><predefined-style title="big"/><button predefined-style="small"/></r>)", false);
    EXPECT_EQ(xml::get_predefined_style_name(styles->root->first_node("predefined-style")), "big");
    EXPECT_EQ(xml::get_predefined_style_name(styles->root->first_node("button")), "small");
    EXPECT_EQ(xml::get_predefined_style_name(styles->root), "");
    EXPECT_EQ(xml::get_predefined_style_name(nullptr), "");
}

const char* const kLayout = "<rootnode>\n"
                            "  <!-- keep   this -->\n"
                            "  <group title=\"g\" x=\"1\">\n"
                            "      <knob title=\"k1\"  y=\"2\"/>\n"
                            "      <knob title=\"k2\" y=\"3\"/>\n"
                            "  </group>\n"
                            "  <label title=\"l\"   text=\"hi\"/>\n"
                            "</rootnode>\n";

TEST(XmlTools, SaveNodeReplacesOnlyThatElement)
{
    TempFolder temp;
    const std::string path = temp.Write("layout.xml", kLayout);

    auto edited = xml::parse_string(R"(<label title="l" text="bye"/>)", false);
    ASSERT_TRUE(xml::save_node_to_file(path, edited->root));
    std::string expected = kLayout;
    expected.replace(expected.find("<label"), std::string("<label title=\"l\"   text=\"hi\"/>\n").size(),
                     "<label title=\"l\" text=\"bye\"/>\n");
    EXPECT_EQ(ReadWholeFile(path), expected);

    auto group = xml::parse_string(R"(<group title="g" x="5"><knob title="k2" y="9"/></group>)", false);
    ASSERT_TRUE(xml::save_node_to_file(path, group->root));
    const std::string after = ReadWholeFile(path);
    EXPECT_EQ(after.substr(0, after.find("<group")), "<rootnode>\n  <!-- keep   this -->\n  ");
    EXPECT_NE(after.find("<group title=\"g\" x=\"5\">\n\t<knob title=\"k2\" y=\"9\"/>\n</group>\n  <label"),
              std::string::npos)
        << after;
}

TEST(XmlTools, SaveNodeLeavesTheFileAloneWhenTheElementIsNotFound)
{
    TempFolder temp;
    const std::string path = temp.Write("layout.xml", kLayout);
    for (const char* text :
         {R"(<label title="other"/>)", R"(<label text="no title"/>)",
          R"(<group title="g"><knob title="k9"/></group>)", R"(<group title="g">text</group>)"})
    {
        auto node = xml::parse_string(text, false);
        EXPECT_FALSE(xml::save_node_to_file(path, node->root)) << text;
    }
    EXPECT_EQ(ReadWholeFile(path), kLayout);
    auto node = xml::parse_string(R"(<label title="l"/>)", false);
    EXPECT_FALSE(xml::save_node_to_file(temp.Path("missing.xml"), node->root));
    EXPECT_FALSE(xml::save_node_to_file(path, nullptr));
}

} // namespace
