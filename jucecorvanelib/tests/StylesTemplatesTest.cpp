// Styles, templates and constants nodes as the builder reads them from layout, style and
// template files.

#include "LayoutTestSupport.h"

#include "jucecorvanelib/src/DeclarativeUI/UIBuilderCore.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "testsupport/LogCapture.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

using Corvane::Testing::LogCapture;

namespace Corvane::JuceCorvaneLib::DeclarativeUI::Testing
{
namespace
{

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

class TestBuilder : public UIBuilderCore
{
public:
    explicit TestBuilder(BasicShared& shared) : UIBuilderCore(shared) {}

    DiscreteParameter parameter;

protected:
    std::string GetProductName() override { return "Prod"; }
    DiscreteParameter ReadDiscreteParameter(const xml_tools::Node*, const std::string&) override
    {
        return parameter;
    }
};

class LayoutFiles : public ::testing::Test
{
protected:
    LayoutFiles()
        : folder(fs::temp_directory_path() /
                 ("layout-test-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          builder(shared)
    {
        fs::create_directories(folder);
        builder.BeginBuild((folder / "main.xml").string());
    }
    ~LayoutFiles() override { fs::remove_all(folder); }

    std::string Write(const std::string& name, const std::string& text)
    {
        const fs::path path = folder / name;
        std::ofstream(path) << text;
        return path.string();
    }

    // Builds the element of a layout text with one of the builder's node readers.
    template <class Read> std::string Build(const std::string& text, Read read)
    {
        documents.push_back(Parse(text));
        return ErrorOf([&] { read(documents.back()->root); });
    }

    std::string Styles(const std::string& body)
    {
        return Build("<predefined-styles>" + body + "</predefined-styles>",
                     [&](xml_tools::Node* node) { builder.BuildPredefinedStylesNode(node); });
    }
    std::string Templates(const std::string& body)
    {
        return Build("<templates>" + body + "</templates>",
                     [&](xml_tools::Node* node) { builder.BuildTemplatesNode(node); });
    }
    std::string Constants(const std::string& body, bool macros = false)
    {
        return Build("<constants>" + body + "</constants>", [&](xml_tools::Node* node)
                     { result = builder.BuildConstantsAndMacrosNode(node, macros); });
    }
    std::vector<std::string> Use(const std::string& body)
    {
        documents.push_back(Parse("<components>" + body + "</components>"));
        return Expand(documents.back()->root, shared);
    }

    std::string Attributes(const std::string& style)
    {
        std::string text;
        for (const auto* a = shared.predefinedStyles.at(style).node->first_attribute(); a;
             a = a->next_attribute())
            text += std::string(a->name()) + "=" + a->value() + " ";
        return text;
    }

    fs::path folder;
    TestShared shared;
    TestBuilder builder;
    bool result = true;
    std::vector<std::unique_ptr<XmlDocument>> documents;
};

// ---- styles -----------------------------------------------------------------------------------

TEST_F(LayoutFiles, DerivedStylesMergeOverTheirBase)
{
    ASSERT_EQ(Styles(R"(<predefined-style title="A" w="10" h="20"><img/></predefined-style>
                        <predefined-style title="B:A" w="30" font="f"><text/></predefined-style>
                        <predefined-style title="C:B" h="5"/>)"),
              "no error");
    EXPECT_EQ(Attributes("A"), "title=A w=10 h=20 ");
    EXPECT_EQ(Attributes("B"), "h=20 w=30 font=f ");
    EXPECT_EQ(Attributes("C"), "w=30 font=f h=5 ");
    const auto* c = shared.predefinedStyles.at("C").node;
    EXPECT_STREQ(c->first_node()->name(), "img");
    EXPECT_STREQ(c->last_node()->name(), "text");
    // Styles outlive the text that declared them.
    documents.clear();
    EXPECT_EQ(Attributes("C"), "w=30 font=f h=5 ");
}

TEST_F(LayoutFiles, StyleDeclarationsThatAreRefused)
{
    const struct
    {
        const char* body;
        const char* message;
    } cases[] = {
        {R"(<predefined-style title="B"/><predefined-style title="B"/>)",
         "Style B already found in predefined styles"},
        {R"(<predefined-style title="B:Later"/><predefined-style title="Later"/>)",
         "Style Later not found in predefined styles so B can't inherit from it."},
        {R"(<predefined-style title="X:"/>)",
         "Style  not found in predefined styles so X can't inherit from it."},
        {R"(<predefined-style w="1"/>)", "Attribute (title) required not defined"},
        {R"(<style title="B"/>)", "predefined-styles - Node not existing style"},
        {R"(<predef-xml-file/>)", "Attribute (filename) required not defined"},
        {R"(<predef-xml-file filename="/no/such/styles.xml"/>)",
         "template-xml-file: File /no/such/styles.xml not found"},
    };
    for (const auto& c : cases)
    {
        builder.BeginBuild("main.xml");
        EXPECT_EQ(Styles(c.body), c.message) << c.body;
    }
    builder.BeginBuild("main.xml");
    EXPECT_EQ(Styles(R"(<predefined-style title="A"/><predefined-style title=":A" w="1"/>)"), "no error");
    EXPECT_EQ(shared.predefinedStyles.count(""), 1u)
        << "a leading colon makes an empty name that inherits from A";
}

TEST_F(LayoutFiles, StyleLookupsResolveConstantsOrNot)
{
    shared.SetSyntaxVersion(2);
    shared.stringConstants["KIND"] = "Knob";
    ASSERT_EQ(Styles(R"(<predefined-style title="Knob" w="4"/>)"), "no error");
    const auto widget = Parse(R"(<knob predefined-style="${KIND}"/>)");
    const auto* attribute = widget->root->first_attribute("predefined-style");
    EXPECT_EQ(GetNodePredefinedStyle(shared, widget->root), shared.predefinedStyles.at("Knob").node);
    EXPECT_EQ(ErrorOf([&] { FindPredefinedStyle(attribute, shared.predefinedStyles); }),
              "Style ${KIND} not existing");
    EXPECT_EQ(FindPredefinedStyle(nullptr, shared.predefinedStyles), nullptr);
    const auto plain = Parse("<knob/>");
    EXPECT_EQ(GetNodePredefinedStyle(shared, plain->root), nullptr);
}

TEST_F(LayoutFiles, StyleFilesIncludedTwiceRegisterOnceAndCyclesAreRefused)
{
    const std::string styles =
        Write("styles.xml",
              R"(<root><constants><string name="FROM_FILE" value="yes" ignore-if-exists="1"/></constants>
        <predefined-styles><predefined-style title="S" w="1"/></predefined-styles></root>)");
    EXPECT_EQ(
        Styles("<predef-xml-file filename='" + styles + "'/><predef-xml-file filename='" + styles + "'/>"),
        "no error");
    EXPECT_EQ(shared.predefinedStyles.size(), 1u);
    EXPECT_EQ(shared.stringConstants.at("PRODUCT_NAME"), "Prod"); // the file's constants node defines macros
    EXPECT_EQ(builder.currentFile.path, "");

    EXPECT_EQ(Styles(R"(<predefined-style title="S"/>)"), "Style S already found in predefined styles");

    const std::string a = (folder / "a.xml").string();
    const std::string b = (folder / "b.xml").string();
    Write("a.xml",
          "<root><predefined-styles><predef-xml-file filename='" + b + "'/></predefined-styles></root>");
    Write("b.xml",
          "<root><predefined-styles><predef-xml-file filename='" + a + "'/></predefined-styles></root>");
    const std::string error = Styles("<predef-xml-file filename='" + a + "'/>");
    EXPECT_THAT(error, StartsWith("Include cycle: " + a + " is already being read ("));
    EXPECT_THAT(error, HasSubstr("a.xml -> "));
    // The failure names the file that was to be read again.
    EXPECT_EQ(builder.currentFile.path, a);
}

TEST_F(LayoutFiles, IncludedFilesMustShareTheSyntaxVersion)
{
    const std::string path = Write("v2.xml", R"(<root syntax_version="2"><predefined-styles/></root>)");
    builder.BeginBuild("main.xml");
    EXPECT_EQ(Styles("<predef-xml-file filename='" + path + "'/>"),
              "The file has an incompatible syntax version.\n  main.xml uses version 1.\n  " + path +
                  " uses version 2.\n");
    Write("empty.xml", "  <!-- nothing -->  ");
    EXPECT_EQ(ErrorOf([&] { builder.LoadIncludedLayoutFile((folder / "empty.xml").string()); }),
              "File " + (folder / "empty.xml").string() + " has no root node.");
    Write("zero.xml", "");
    EXPECT_EQ(ErrorOf([&] { builder.LoadIncludedLayoutFile((folder / "zero.xml").string()); }),
              "Failed to read file " + (folder / "zero.xml").string());
}

// ---- templates --------------------------------------------------------------------------------

constexpr const char* kKnob = R"(
    <template id="Knob">
      <attribute type="double" name="W"/>
      <attribute type="string" name="T" default="knob"/>
      <attribute type="index" name="N" default="0"/>
      <b title="${T}:${N}" w="W"/>
    </template>)";

TEST_F(LayoutFiles, TemplateUsesBindParametersForTheirContentOnly)
{
    shared.SetSyntaxVersion(2);
    ASSERT_EQ(Templates(kKnob), "no error");
    EXPECT_THAT(
        Use(R"(<template:Knob W="10"/><template:Knob W="2*3" T="x" N="3.9"/><template:Knob W="1" N="-2.5"/>)"),
        ElementsAre("b=knob:0", "b=x:3", "b=knob:-2"));
    EXPECT_TRUE(shared.stringConstants.empty());
    EXPECT_TRUE(shared.numericConstants.empty());

    EXPECT_EQ(ErrorOf([&] { Use("<template:Knob T='x'/>"); }),
              "template:: attribute W must be defined or have a default value");
    EXPECT_EQ(ErrorOf([&] { Use("<template:Knob W='1' id=''/>"); }), "template:: attribute has no value");
    EXPECT_EQ(ErrorOf([&] { Use("<template:Nope/>"); }),
              "template: invalid id: 'Nope' not found in the component template map");
}

TEST_F(LayoutFiles, TemplateValuesComeFromTheStyleThenTheElement)
{
    shared.SetSyntaxVersion(2);
    ASSERT_EQ(Styles(R"(<predefined-style title="Small" W="5" T="styled"/>)"), "no error");
    ASSERT_EQ(Templates(kKnob), "no error");
    EXPECT_THAT(Use(R"(<template:Knob predefined-style="Small" T="own"/>)"), ElementsAre("b=own:0"));
}

TEST_F(LayoutFiles, ParametersShadowConstantsOnlyInsideTemplates)
{
    shared.SetSyntaxVersion(2);
    ASSERT_EQ(Templates(kKnob + std::string(R"(
        <template id="Panel"><attribute type="string" name="T" default="panel"/>
          <p title="${T}"/><template:Knob W="1"/><p title="${T}"/></template>)")),
              "no error");
    EXPECT_THAT(Use("<template:Panel/>"), ElementsAre("p=panel", "b=knob:0", "p=panel"));

    shared.stringConstants["T"] = "global";
    EXPECT_EQ(ErrorOf([&] { Use("<template:Knob W='1'/>"); }),
              "template:: attribute T is already defined in the map, probably declared twice in the "
              "definition node");
}

TEST_F(LayoutFiles, TemplatesThatUseThemselvesAreRefused)
{
    shared.SetSyntaxVersion(2);
    ASSERT_EQ(Templates(R"(<template id="Loop"><a/><template:Loop/></template>
                           <template id="Ping"><template:Pong/></template><template id="Pong"><template:Ping/></template>)"),
              "no error");
    EXPECT_EQ(ErrorOf([&] { Use("<template:Loop/>"); }), "template: 'Loop' uses itself (Loop -> Loop)");
    EXPECT_EQ(ErrorOf([&] { Use("<template:Ping/>"); }),
              "template: 'Ping' uses itself (Ping -> Pong -> Ping)");
    EXPECT_TRUE(shared.templatesInUse.empty());
}

TEST_F(LayoutFiles, InheritedTemplatesOverrideDefaults)
{
    shared.SetSyntaxVersion(2);
    LogCapture log;
    ASSERT_EQ(Styles(R"(<predefined-style title="Wide" W="50" T="styled"/>)"), "no error");
    ASSERT_EQ(Templates(kKnob +
                        std::string(
                            R"(<template id="Big:Knob" predefined-style="Wide" T="big" title="x" Q="1"/>)")),
              "no error");
    EXPECT_THAT(Use("<template:Big/>"), ElementsAre("b=big:0"));
    EXPECT_EQ(
        log.Count(
            "Inherited template defines an attribute \"Q\" but this attribute is not defined in the base "
            "template."),
        1);
    const auto& definitions = shared.templates.at("Big").componentTemplate.definitions;
    EXPECT_EQ(definitions.at(0).defaultValue, "50");
}

TEST_F(LayoutFiles, TemplateDeclarationsThatAreRefused)
{
    const struct
    {
        const char* body;
        const char* message;
    } cases[] = {
        {R"(<template id="T"><attribute type="colour" name="c"/></template>)",
         "<attribute>: type colour is not supported. Supported types: 'double', 'string', 'color'"},
        {R"(<template id="T"><attribute type="Double" name="c"/></template>)",
         "<attribute>: type Double is not supported. Supported types: 'double', 'string', 'color'"},
        {R"(<template id="T"><attribute type="string" name="predefined-style"/></template>)",
         "Template: attribute name 'predefined-style' is not allowed."},
        {R"(<template id="T:"/>)", "template: trying to inherit from undefined template \"\""},
        {R"(<template id="A"/><template id="B:A"><x/></template>)",
         "Template: defining extra XML nodes is not supported when inheriting from a base template."},
        {R"(<template id="A"/><template id="A"/>)", "Template A already found in templates"},
        {R"(<nottemplate/>)", "templates can only have template children"},
        {R"(<template/>)", "Attribute (id) required not defined"},
    };
    for (const auto& c : cases)
    {
        builder.BeginBuild("main.xml");
        EXPECT_EQ(Templates(c.body), c.message) << c.body;
    }
}

TEST_F(LayoutFiles, TemplateFilesIncludedTwiceRegisterOnce)
{
    const std::string file =
        Write("templates.xml", std::string("<root><templates>") + kKnob + "</templates></root>");
    EXPECT_EQ(
        Templates("<template-xml-file filename='" + file + "'/><template-xml-file filename='" + file + "'/>"),
        "no error");
    EXPECT_EQ(shared.templates.size(), 1u);
    const std::string bare = Write("bare.xml", "<root/>");
    EXPECT_EQ(Templates("<template-xml-file filename='" + bare + "'/>"),
              "template-xml-file: No node templates found");
    const std::string self = (folder / "self.xml").string();
    Write("self.xml", "<root><templates><template-xml-file filename='" + self + "'/></templates></root>");
    EXPECT_THAT(Templates("<template-xml-file filename='" + self + "'/>"), StartsWith("Include cycle: "));
}

// ---- constants --------------------------------------------------------------------------------

TEST_F(LayoutFiles, ConstantsOfEachKind)
{
    LogCapture log;
    shared.SetSyntaxVersion(2);
    shared.numericConstants["PW"] = 300.0;
    ASSERT_EQ(Constants(R"(
        <string name="NAME" value="Vol"/>
        <double name="HALF" value="PW/2"/>
        <color name="accent" value="#102030"/>
        <int name="IGNORED" value="1"/>
        <string name="LIST" value="a" delimiter=";"><append value="b"/><for src="i" from="1" to="1"><append value="c${i}"/></for></string>
        <string name="ONCE" value="first" ignore-if-exists="1"/><string name="ONCE" value="second" ignore-if-exists="1"/>
        <string name="_2D" value="ok"/>)",
                        true),
              "no error");
    EXPECT_FALSE(result);
    EXPECT_TRUE(log.Contains("[XML] Constants Node not existing int title = IGNORED"));
    EXPECT_EQ(shared.stringConstants.at("NAME"), "Vol");
    EXPECT_EQ(shared.numericConstants.at("HALF"), 0.0); // the macros reset PW first
    EXPECT_EQ(shared.colourConstants.at("accent"), 0xFF102030u);
    EXPECT_EQ(shared.stringConstants.at("LIST"), "a;b;c1");
    EXPECT_EQ(shared.stringConstants.at("ONCE"), "first");
    EXPECT_EQ(shared.stringConstants.at("PRODUCT_NAME"), "Prod");
    EXPECT_EQ(shared.numericConstants.at("__HOSTED__"), 0.0);
    EXPECT_EQ(shared.numericConstants.count("PXC"), 0u);
    EXPECT_EQ(shared.stringConstants.count("_2D"), 1u);
}

TEST_F(LayoutFiles, ConstantsThatAreRefused)
{
    const struct
    {
        int syntax;
        const char* body;
        const char* message;
    } cases[] = {
        {1, R"(<string name="COLOR_BG" value="x"/><string name="COLOR" value="y"/>)",
         "Conflict in constant names (one is a substring of the other): COLOR vs COLOR_BG "},
        {1, R"(<string name="A" value="x"/><string name="A" value="y" ignore-if-exists="true"/>)",
         "String constant A already exists !"},
        {2, R"(<double name="D" value="1"/><double name="D" value="2"/>)",
         "Double constant D already exists !"},
        {2, R"(<color name="C" value="#000000"/><color name="C" value="#000000"/>)",
         "Color constant C already exists !"},
        {2, R"(<string name="2D" value="x"/>)", "Constants can't begin with a '-' or a number: 2D"},
        {2, R"(<string name="-X" value="x"/>)", "Constants can't begin with a '-' or a number: -X"},
        {2, R"(<string name="" value="x"/>)", "Constants can't begin with a '-' or a number: "},
        {2, R"(<string value="x"/>)", "Attribute (name) required not defined"},
        {2, R"(<double name="D"/>)", "Attribute (value) required not defined"},
        {2, R"(<string name="E"/>)", "Constant E: Attribute value required not defined"},
        {2, R"(<string name="E"><append/></string>)", "value: Attribute (value) required not defined"},
        {2, R"(<string name="E"><array/></string>)",
         "<array> and <replace> nodes are not supported in this context. Use <for> instead."},
        {2, R"(<string name="BLOCK_IDX" value="x"/>)",
         "Constant BLOCK_IDX is reserved by ParamBlockSelector."},
        {1, R"(<string name="IDX" value="x"/>)",
         "Constant IDX conflicts with macro BLOCK_IDX reserved by ParamBlockSelector."},
        {2, R"(<xmlfile/>)", "Attribute (filename) required not defined"},
    };
    for (const auto& c : cases)
    {
        TestShared state;
        state.SetSyntaxVersion(c.syntax);
        TestBuilder reader(state);
        const auto document = Parse(std::string("<constants>") + c.body + "</constants>");
        EXPECT_EQ(ErrorOf([&] { reader.BuildConstantsAndMacrosNode(document->root, false); }), c.message)
            << c.body;
    }
    TestShared v2;
    v2.SetSyntaxVersion(2);
    TestBuilder reader(v2);
    const auto both = Parse(
        R"(<constants><string name="COLOR_BG" value="x"/><string name="COLOR" value="y"/></constants>)");
    EXPECT_TRUE(reader.BuildConstantsAndMacrosNode(both->root, false));
    EXPECT_EQ(v2.stringConstants.size(), 2u);
}

TEST_F(LayoutFiles, ConstantsThatFollowAParameter)
{
    shared.SetSyntaxVersion(2);
    builder.parameter = {"Mode", 3, 2};
    ASSERT_EQ(Constants(R"(<string name="S" param="Mode"><v val="low"/><v val="mid"/><v val="high"/></string>
                           <double name="D" param="Mode"><v val="1"/><v val="2"/><v val="1+2"/></double>)"),
              "no error");
    EXPECT_EQ(shared.stringConstants.at("S"), "high");
    EXPECT_EQ(shared.numericConstants.at("D"), 3.0);
    EXPECT_EQ(Constants(R"(<double name="D2" param="Mode"><v val="1"/><v val="2"/></double>)"),
              "Number of values node of constant D2 doesn't match with nb of discrete values of param Mode : "
              "2 vs 3 ");

    shared.hasParameters = true;
    shared.parameterItems = {"Low", "Mid", "High"};
    ASSERT_EQ(Constants(R"x(<string name="ITEMS" value="item_list(Mode)"/>)x"), "no error");
    EXPECT_EQ(shared.stringConstants.at("ITEMS"), "Low,Mid,High");
    shared.parameterItems.clear();
    EXPECT_EQ(Constants(R"x(<string name="NONE" value="item_list(Gain)"/>)x"),
              "item_list(param) needs a discrete parameter. Gain is not discrete.");
}

TEST_F(LayoutFiles, SkinConstantNeedsKnownSkins)
{
    LogCapture log;
    ASSERT_EQ(Constants(R"(<string name="__SKIN__" value="Dark"/>)"), "no error");
    EXPECT_EQ(shared.stringConstants.count("__SKIN__"), 0u);
    EXPECT_TRUE(log.Contains("[UIBuilder] Found __SKIN__ macro definition but no skins are available."));

    shared.skins = {{"Light", "Light", ""}};
    EXPECT_EQ(Constants(R"(<string name="__SKIN__" value="Dark"/>)"),
              "[UIBuilder] Default value for __SKIN__ macro is not a valid skin (Dark)");
}

TEST_F(LayoutFiles, IncludedConstantFilesAndTheirCycles)
{
    const std::string inner =
        Write("inner.xml", R"(<root><constants><string name="INNER" value="1"/></constants></root>)");
    ASSERT_EQ(Constants("<xmlfile filename='" + inner + "'/>"), "no error");
    EXPECT_EQ(shared.stringConstants.at("INNER"), "1");
    EXPECT_EQ(shared.stringConstants.count("PRODUCT_NAME"), 0u); // included constants define no macros

    const std::string loop = (folder / "loop.xml").string();
    Write("loop.xml", "<root><constants><xmlfile filename='" + loop + "'/></constants></root>");
    EXPECT_THAT(Constants("<xmlfile filename='" + loop + "'/>"), StartsWith("Include cycle: " + loop));
}

} // namespace
} // namespace Corvane::JuceCorvaneLib::DeclarativeUI::Testing
