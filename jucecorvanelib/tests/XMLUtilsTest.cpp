// Attribute readers: lookup with the style fallback, numbers, booleans, lists, constants.

#include "LayoutTestSupport.h"

#include "jucecorvanelib/src/Utils/XMLUtils.h"

#include <gmock/gmock.h>

namespace Corvane::JuceCorvaneLib::DeclarativeUI::Testing
{
namespace
{

using namespace Corvane::JuceCorvaneLib::XMLUtils;
using ::testing::ElementsAre;

class Readers : public ::testing::Test
{
protected:
    Readers()
        : document(Parse(R"(<root>
            <knob w="PW/7" neg="-7.9" big="300" half="1.5" both="node" t="${NAME}" s="NAME" b1="1" bt="true"
                  bT="TRUE" by="yes" bf="${FLAG}" bs="${NAME_IS_ONE}" empty="" hover-image="h" list="a,,b,"/>
            <style both="style" only="style-value" hover-="x"/>
            <other xhover-image="1"/></root>)")),
          node(document->root->first_node("knob")), style(document->root->first_node("style"))
    {
        shared.SetSyntaxVersion(2);
        shared.numericConstants = {{"PW", 300.0}, {"FLAG", 1.0}};
        shared.stringConstants = {{"NAME", "Vol"}, {"NAME_IS_ONE", "FLAG"}};
    }

    std::unique_ptr<XmlDocument> document;
    xml_tools::Node* node;
    xml_tools::Node* style;
    TestShared shared;
};

TEST_F(Readers, LookupFallsBackToTheStyleOnly)
{
    EXPECT_EQ(GetStringAttribute("both", node, style, "-"), "node");
    EXPECT_EQ(GetStringAttribute("only", node, style, "-"), "style-value");
    EXPECT_EQ(GetStringAttribute("only", node, nullptr, "-"), "-");
    EXPECT_EQ(GetStringAttribute("t", node, style, "-"), "${NAME}");
    EXPECT_EQ(GetResolvedAttribute(shared, "t", node, style), "Vol");
    EXPECT_EQ(GetResolvedAttribute(shared, "missing", node, style), std::nullopt);
    EXPECT_EQ(GetStringAttribute("empty", node, style, "-"), "");
    EXPECT_EQ(GetPrefixedAttribute("image", "hover-", node, style)->value(), std::string("h"));
    EXPECT_EQ(ErrorOf([] { GetAttribute("w", nullptr, nullptr); }),
              "Node null when accessing to attribute w");
    EXPECT_EQ(ErrorOf([] { GetPrefixedAttribute("image", "hover-", nullptr, nullptr); }),
              "Node null when accessing to attribute hover-image");

    const auto* other = document->root->first_node("other");
    EXPECT_TRUE(HasAttributeWithPrefix("hover-", node, nullptr));
    EXPECT_TRUE(HasAttributeWithPrefix("hover-", other, style)); // "hover-" itself counts
    EXPECT_FALSE(HasAttributeWithPrefix("hover-", other, nullptr));
    EXPECT_FALSE(HasAttributeWithPrefix("hover-", nullptr, nullptr));
}

TEST_F(Readers, NumbersAreEvaluatedConvertedAndChecked)
{
    const auto& c = shared.numericConstants;
    EXPECT_EQ(GetEvaluatedAttribute<int>("w", node, style, 0, c), 42);
    EXPECT_NEAR(GetEvaluatedAttribute<float>("w", node, style, 0.f, c), 42.857f, 1e-3);
    EXPECT_EQ(GetEvaluatedAttribute<int>("neg", node, style, 0, c), -7);
    EXPECT_EQ(GetEvaluatedAttribute<int>("missing", node, style, 5, c), 5);
    EXPECT_EQ(GetEvaluatedAttribute<unsigned char>("w", node, style, 0, c, 255), 42);
    EXPECT_EQ(GetOptionalEvaluatedAttribute<int>("missing", node, style, c), std::nullopt);
    EXPECT_EQ(GetOptionalDoubleAttribute("half", node, style), 1.5);

    const struct
    {
        std::function<void()> read;
        const char* message;
    } errors[] = {
        {[&] { GetEvaluatedAttribute<int>("big", node, style, 0, c, 255); },
         "attribute big too big: 300 (max 255)"},
        {[&] { GetEvaluatedAttribute<float>("half", node, style, 0.f, c, 1.f); },
         "attribute half too big: 1.500000 (max 1.000000)"},
        {[&] { GetEvaluatedAttribute<unsigned char>("big", node, style, 0, c, 200); },
         "attribute big too big: 255 (max 200)"}, // held to the type's range, never wrapped
        {[&] { GetEvaluatedAttribute<float>("image", "hover-", node, style, 0.f, 1.f, c); },
         "Unknown constant: h"},
        {[&] { GetRequiredEvaluatedAttribute<int>("missing", node, style, c, 10, "Knob1"); },
         "Knob1: Attribute (missing) required not defined"},
        {[&] { GetRequiredEvaluatedAttribute<int>("missing", node, style, c); },
         "Attribute (missing) required not defined"},
        {[&] { GetRequiredEvaluatedAttribute<int>("big", node, style, c, 10, ""); },
         ": attribute big too big: 300 (max 10)"},
        {[&] { GetRequiredDoubleAttribute("big", node, style, c, 10, "K"); },
         "K: attribute big too big: 300.000000 (max 10.000000)"},
        {[&] { GetEvaluatedAttributeNoConstants<int>("w", node, style, 0); }, "Unknown constant: PW"},
        {[&] { GetEvaluatedAttribute<int>("s", node, style, 0, c); }, "Unknown constant: NAME"},
    };
    for (const auto& e : errors)
    {
        const std::string message = ErrorOf(e.read);
        EXPECT_EQ(message.substr(0, std::string(e.message).size()), e.message) << message;
    }
}

TEST_F(Readers, BooleansAcceptExactWordsAndMacros)
{
    const auto& c = shared.numericConstants;
    EXPECT_TRUE(GetBoolAttribute("b1", node, style, false, c));
    EXPECT_TRUE(GetBoolAttribute("bt", node, style, false, c));
    EXPECT_TRUE(GetBoolAttribute("bf", node, style, false, c));
    EXPECT_FALSE(GetBoolAttribute("missing", node, style, false, c));
    EXPECT_EQ(ErrorOf([&] { GetBoolAttribute("bT", node, style, false, c); }),
              "Invalid argument for attribute bT in node knob: required one of 0, false, 1, true instead of "
              ": TRUE");
    EXPECT_EQ(
        ErrorOf([&] { GetBoolAttribute("empty", node, style, false, c); }),
        "Invalid argument for attribute empty in node knob: required one of 0, false, 1, true instead of : ");

    const struct
    {
        double flag;
        const char* result;
    } macros[] = {{1.0, "true"},   {0.4, "false"}, {0.5, "true"},
                  {-0.4, "false"}, {2.0, "error"}, {2.6, "error"}};
    for (const auto& m : macros)
    {
        const NumericConstants table{{"FLAG", m.flag}};
        std::string result;
        try
        {
            result = StringToBoolWithMacro("${FLAG}", "n", "a", table) ? "true" : "false";
            EXPECT_EQ(StringToBoolWithMacro("FLAG", "n", "a", table), result == "true");
        }
        catch (const CException&)
        {
            result = "error";
        }
        EXPECT_EQ(result, m.result) << m.flag;
    }

    // String constants are substituted before the macro lookup, only in AttributeToBool.
    EXPECT_TRUE(AttributeToBool(node->first_attribute("bs"), "knob", c, shared.stringConstants, true));
    EXPECT_EQ(ErrorOf([&] { AttributeToBool(nullptr, "knob", c, shared.stringConstants, true); }),
              "Attribute empty for node knob");
}

TEST_F(Readers, ListsSplitAtRunsOfSeparators)
{
    EXPECT_THAT(GetStringListAttribute(shared, "list", node, style, ","), ElementsAre("a", "b"));
    EXPECT_TRUE(GetStringListAttribute(shared, "missing", node, style, ",").empty());
}

TEST(ParameterNames, LookedUpThroughTheBuildsFunction)
{
    TestShared shared;
    shared.findParameterId = [](const std::string& name) -> std::optional<std::uint32_t>
    {
        if (name == "Gain")
            return 12u;
        return std::nullopt;
    };
    EXPECT_EQ(GetParamIdFromName(shared, "Gain", "Knob"), 12u);
    EXPECT_EQ(ErrorOf([&] { GetParamIdFromName(shared, "Pan", "Knob"); }),
              " Parameter name \"Pan\" not found for component Knob");
}

TEST(ConstantTables, InsertionRules)
{
    TestShared shared; // whole-key syntax
    AddStringConstant(shared, "COLOR_BG", "x", false);
    EXPECT_EQ(ErrorOf([&] { AddStringConstant(shared, "COLOR", "y", false); }),
              "Conflict in constant names (one is a substring of the other): COLOR vs COLOR_BG ");
    EXPECT_EQ(ErrorOf([&] { AddStringConstant(shared, "COLOR_BG_DARK", "y", true); }),
              "Conflict in constant names (one is a substring of the other): COLOR_BG_DARK vs COLOR_BG ");
    AddStringConstant(shared, "COLOR_BG", "kept?", true);
    EXPECT_EQ(shared.stringConstants.at("COLOR_BG"), "x");
    EXPECT_EQ(ErrorOf([&] { AddStringConstant(shared, "COLOR_BG", "z", false); }),
              "String constant COLOR_BG already exists !");

    AddDoubleConstant(shared, "D", false, 1.0);
    AddDoubleConstant(shared, "D", true, 2.0);
    EXPECT_EQ(shared.numericConstants.at("D"), 1.0);

    shared.stringConstants = {{"A", "1"}, {"B", "2"}};
    SetStringConstant("B", "xA", shared.stringConstants, false);
    EXPECT_EQ(shared.stringConstants.at("B"), "x1");
    EXPECT_EQ(ErrorOf(
                  [&] {
                      OverrideStringConstants({{"A", "5"}, {"C", "6"}}, shared.stringConstants, true);
                  }),
              "Constant C has not been defined in string constants");
    EXPECT_EQ(shared.stringConstants.at("A"), "5"); // the names before the failure stay changed
}

} // namespace
} // namespace Corvane::JuceCorvaneLib::DeclarativeUI::Testing
