// Attribute maps: definitions, reading and writing by name, sub-maps, copying.

#include "jucecorvanelib/src/DeclarativeUI/AttributesMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

// A colour class of the GUI's shape: built from ARGB, read back with getARGB().
struct Colour
{
    Colour(std::uint32_t argb = 0) : argb(argb) {}
    std::uint32_t getARGB() const { return argb; }
    bool operator==(const Colour& other) const { return argb == other.argb; }
    std::uint32_t argb;
};

// A drawable-like holder that a widget carries as a member.
struct Skin : AttributesHolder
{
    int alpha = 255;
    std::string fill = "red";
    const AttributesMap& GetAttributesMap() const override { return Map(); }
    static const AttributesMap& Map()
    {
        static const AttributesMap map = []
        {
            AttributesMap m("skin");
            m.DefReadWrite<Skin, int, int>("alpha", &Skin::alpha, 255)
                .DefReadWrite<Skin, std::string, const char*>("fill", &Skin::fill, "red");
            return m;
        }();
        return map;
    }
};

// A derived skin that answers with its own map, in which "alpha" reads doubled.
struct GlowSkin : Skin
{
    const AttributesMap& GetAttributesMap() const override
    {
        static const AttributesMap map = []
        {
            AttributesMap m("glow-skin", Skin::Map());
            m.DefWrapped<GlowSkin, int>(
                "alpha", [](const GlowSkin& s) { return s.alpha * 2; },
                [](GlowSkin& s, int v) { s.alpha = v / 2; }, 510);
            return m;
        }();
        return map;
    }
};

// A base that is no attribute holder, as the GUI's component class is not.
struct ComponentBase
{
    virtual ~ComponentBase() = default;
    int GetX() const { return x; }
    int x = 11;
};

struct Widget : AttributesHolder, ComponentBase
{
    enum class Align
    {
        Start,
        Centre,
        End
    };

    float margin = 0.0f;
    bool corners = false;
    int delay = 500;
    std::string tooltip;
    Colour colour{0xFF000000u};
    GlowSkin hover;
    int width = 0;
    Align align = Align::Start;
    int repaints = 0;
    int widthSets = 0;

    int GetWidth() const { return width; }
    void SetWidth(int w)
    {
        ++widthSets;
        width = w;
    }
    Align GetAlign() const { return align; }
    void SetAlign(Align a) { align = a; }
    void RepaintAfterAttributeChange() { ++repaints; }

    const AttributesMap& GetAttributesMap() const override { return Map(); }
    static const AttributesMap& Map()
    {
        static const AttributesMap map = []
        {
            AttributesMap m("widget");
            m.DefReadWrite<Widget, float, float>("bg-image-margin-x", &Widget::margin, 0.0f)
                .DefReadWrite<Widget, bool, bool>("bg-image-corners", &Widget::corners, false)
                .DefReadWrite<Widget, int, int>("tooltip-delay-ms", &Widget::delay, 500)
                .DefReadWrite<Widget, std::string, const char*>("tooltip", &Widget::tooltip, "")
                .DefReadWrite<Widget, Colour, Colour>("colour", &Widget::colour, Colour(0xFF000000u))
                .DefWrapped<Widget, int>("w", &Widget::GetWidth, &Widget::SetWidth, 0)
                .DefWrapped<Widget, Align>("align-self", &Widget::GetAlign, &Widget::SetAlign, Align::Start)
                .DefSubMap<Widget, GlowSkin>("hover-", &Widget::hover, Skin::Map())
                .DefConstant("type", AttributeValue("plain"));
            m.DefineOrGet("x").getter =
                AttributesMap::WrapGetter(&ComponentBase::GetX, AttributesMap::member_function_pointer_tag{});
            return m;
        }();
        return map;
    }
};

AttributeValue Get(const AttributesHolder& holder, std::string_view name)
{
    return holder.GetAttributesMap().GetAttributeDef(name).getter(holder);
}

void Set(AttributesHolder& holder, std::string_view name, const AttributeValue& value)
{
    holder.GetAttributesMap().GetAttributeDef(name).setter(holder, value);
}

TEST(AttributesMap, ReadsAndWritesByName)
{
    Widget widget;
    const auto& map = Widget::Map();
    EXPECT_EQ(map.GetAttributeDef("bg-image-margin-x").kind, AttributeKind::Float);
    EXPECT_EQ(map.GetAttributeDef("colour").kind, AttributeKind::Colour);
    EXPECT_EQ(map.GetAttributeDef("align-self").kind, AttributeKind::Int);
    EXPECT_EQ(map.GetAttributeDef("tooltip").defaultValue, AttributeValue(""));

    Set(widget, "bg-image-margin-x", 2.5f);
    Set(widget, "bg-image-corners", true);
    Set(widget, "tooltip", "hello");
    Set(widget, "colour", Colour(0x80112233u));
    Set(widget, "w", 40);
    Set(widget, "align-self", 2);
    EXPECT_EQ(widget.margin, 2.5f);
    EXPECT_TRUE(widget.corners);
    EXPECT_EQ(widget.tooltip, "hello");
    EXPECT_EQ(widget.colour.argb, 0x80112233u);
    EXPECT_EQ(widget.width, 40);
    EXPECT_EQ(widget.align, Widget::Align::End);
    EXPECT_EQ(widget.repaints, 4); // data members repaint, wrapped setters decide themselves

    EXPECT_EQ(Get(widget, "bg-image-margin-x").Index(), 3u);
    EXPECT_EQ(&Get(widget, "tooltip").AsString(), &widget.tooltip); // no copy of the text
    EXPECT_EQ(Get(widget, "colour").AsColour().argb, 0x80112233u);
    EXPECT_EQ(Get(widget, "align-self").AsInt64(), 2);
    EXPECT_EQ(Get(widget, "x").AsInt(), 11);
}

TEST(AttributesMap, UnchangedValuesDoNotRepaint)
{
    Widget widget;
    Set(widget, "tooltip-delay-ms", 500);
    Set(widget, "bg-image-margin-x", 0.0);
    EXPECT_EQ(widget.repaints, 0);
    Set(widget, "tooltip-delay-ms", 501);
    EXPECT_EQ(widget.repaints, 1);
}

TEST(AttributesMap, FailedConversionLeavesTheObjectUnchanged)
{
    Widget widget;
    EXPECT_THROW(Set(widget, "tooltip-delay-ms", std::int64_t(3000000000)), std::out_of_range);
    EXPECT_THROW(Set(widget, "bg-image-margin-x", "wide"), std::invalid_argument);
    EXPECT_THROW(Set(widget, "tooltip", 3), std::invalid_argument);
    EXPECT_THROW(Set(widget, "w", 1e300), std::out_of_range);
    EXPECT_THROW(Set(widget, "bg-image-margin-x", std::nan("")), std::out_of_range);
    EXPECT_EQ(widget.delay, 500);
    EXPECT_EQ(widget.margin, 0.0f);
    EXPECT_EQ(widget.widthSets, 0);
    EXPECT_EQ(widget.repaints, 0);
}

TEST(AttributesMap, UnknownNamesAndWrongHolders)
{
    try
    {
        Widget::Map().GetAttributeDef("nope");
        FAIL() << "no exception";
    }
    catch (const std::out_of_range& e)
    {
        EXPECT_STREQ(e.what(), "attribute nope not found.");
    }
    EXPECT_EQ(Widget::Map().FindAttributeDef("nope"), nullptr);
    Skin notAComponent;
    EXPECT_THROW(Widget::Map().GetAttributeDef("x").getter(notAComponent), std::bad_cast);
}

TEST(AttributesMap, SubMapReachesTheMembersOwnMap)
{
    Widget widget;
    const auto& definition = Widget::Map().GetAttributeDef("hover-fill");
    EXPECT_EQ(definition.kind, AttributeKind::String);
    Set(widget, "hover-fill", "blue");
    EXPECT_EQ(widget.hover.fill, "blue");
    // The member is a glowing skin, whose own map redefines "alpha".
    EXPECT_EQ(Get(widget, "hover-alpha").AsInt(), 510);
    Set(widget, "hover-alpha", 100);
    EXPECT_EQ(widget.hover.alpha, 50);
    EXPECT_EQ(Widget::Map().FindAttributeDef("hover-glow"), nullptr);
}

TEST(AttributesMap, DerivedMapsCopyTheirBase)
{
    AttributesMap base("base");
    base.DefConstant("a", 1);
    AttributesMap derived("derived", base);
    derived.DefConstant("a", 2).DefConstant("b", 3);
    Widget holder;
    EXPECT_EQ(base.GetAttributeDef("a").getter(holder).AsInt(), 1);
    EXPECT_EQ(base.FindAttributeDef("b"), nullptr);
    EXPECT_EQ(derived.GetAttributeDef("a").getter(holder).AsInt(), 2);
    EXPECT_EQ(derived.size(), 2u);
    EXPECT_EQ(derived.GetClassKey(), "derived");
}

TEST(AttributesMap, ConstantsAreReadOnlyAndNeverCopied)
{
    const auto& constant = Widget::Map().GetAttributeDef("type");
    EXPECT_EQ(constant.kind, AttributeKind::String);
    EXPECT_TRUE(HasFlag(constant.flags, AttributeFlags::ReadOnly));
    EXPECT_TRUE(HasFlag(constant.flags, AttributeFlags::NotCopied));
    Widget widget;
    constant.setter(widget, "other");
    EXPECT_EQ(Get(widget, "type").AsString(), "plain");
}

TEST(AttributesMap, ParsersTakeOneOrTwoTexts)
{
    const auto one =
        AttributesMap::WrapParser([](const std::string& a) { return static_cast<int>(a.size()); });
    const auto two =
        AttributesMap::WrapParser([](const std::string& a, const std::string& b) { return a + "/" + b; });
    EXPECT_EQ(one("abc", "ignored").AsInt(), 3);
    EXPECT_EQ(two("a", "b").AsString(), "a/b");
}

// A holder with image attributes, resolving names the way a widget does: only "known.png"
// exists, "NO_IMAGE" is kept as it is, an empty name changes nothing.
struct ImageWidget : AttributesHolder
{
    std::map<std::string, std::string, std::less<>> paths;
    std::vector<bool> reportFlags;

    std::string GetImagePath(std::string_view name) const
    {
        const auto it = paths.find(name);
        return it == paths.end() ? std::string() : it->second;
    }
    bool SetImagePath(std::string_view name, const std::string& image, bool report)
    {
        reportFlags.push_back(report);
        if (image.empty() || (image != "NO_IMAGE" && image != "known.png"))
            return false;
        paths[std::string(name)] = image == "NO_IMAGE" ? image : "/skin/" + image;
        return true;
    }
    const AttributesMap& GetAttributesMap() const override
    {
        static const AttributesMap map = []
        {
            AttributesMap m("image-widget");
            m.DefImage<ImageWidget>("bg-image").DefImage<ImageWidget>("bg-image-hover");
            return m;
        }();
        return map;
    }
};

TEST(AttributesMap, ImageAttributesGoThroughTheImageResolution)
{
    ImageWidget widget;
    const auto& definition = widget.GetAttributesMap().GetAttributeDef("bg-image");
    EXPECT_EQ(definition.kind, AttributeKind::String);
    EXPECT_EQ(definition.flags, AttributeFlags::Image);
    EXPECT_EQ(definition.defaultValue, AttributeValue(""));

    const struct
    {
        const char* set;
        const char* read;
    } steps[] = {
        {"", ""},                           // nothing stored yet
        {"known.png", "/skin/known.png"},   // resolved
        {"missing.png", "/skin/known.png"}, // not found: unchanged
        {"", "/skin/known.png"},            // empty: ignored
        {"NO_IMAGE", "NO_IMAGE"},
    };
    for (const auto& step : steps)
    {
        Set(widget, "bg-image", step.set);
        EXPECT_EQ(Get(widget, "bg-image").AsString(), step.read) << step.set;
        EXPECT_EQ(Get(widget, "bg-image").Index(), 4u); // an owned copy of the path
    }
    EXPECT_EQ(Get(widget, "bg-image-hover").AsString(), "");
    EXPECT_EQ(widget.reportFlags, std::vector<bool>(5, true));
    EXPECT_THROW(Set(widget, "bg-image", 3), std::invalid_argument);

    Widget notAnImageHolder;
    EXPECT_THROW(definition.getter(notAnImageHolder), std::bad_cast);

    // Copying between two such widgets takes the stored paths.
    ImageWidget copy;
    widget.paths["bg-image"] = "known.png";
    copy.CopyAttributesFrom(widget);
    EXPECT_EQ(copy.GetImagePath("bg-image"), "/skin/known.png");
}

TEST(AttributesHolder, CopySetsOnlyWhatDiffers)
{
    Widget source, target;
    EXPECT_NO_THROW(target.CopyAttributesFrom(source));
    EXPECT_EQ(target.repaints, 0);
    EXPECT_EQ(target.widthSets, 0);

    source.tooltip = "tip";
    source.margin = 3.0f;
    source.hover.fill = "green";
    target.CopyAttributesFrom(source);
    EXPECT_EQ(target.tooltip, "tip");
    EXPECT_EQ(target.margin, 3.0f);
    EXPECT_EQ(target.hover.fill, "green");
    EXPECT_EQ(target.repaints, 2);
    EXPECT_EQ(target.widthSets, 0);
}

TEST(AttributesHolder, CopyBetweenMapsTakesMatchingNamesAndKinds)
{
    // Another class with "tooltip" (same kind) and "w" (another kind).
    struct Other : AttributesHolder
    {
        std::string tooltip = "other";
        std::string w = "wide";
        const AttributesMap& GetAttributesMap() const override
        {
            static const AttributesMap map = []
            {
                AttributesMap m("other");
                m.DefReadWrite<Other, std::string, const char*>("tooltip", &Other::tooltip, "")
                    .DefReadWrite<Other, std::string, const char*>("w", &Other::w, "");
                return m;
            }();
            return map;
        }
    };
    Other source;
    Widget target;
    target.CopyAttributesFrom(source);
    EXPECT_EQ(target.tooltip, "other");
    EXPECT_EQ(target.widthSets, 0);
}

} // namespace
} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
