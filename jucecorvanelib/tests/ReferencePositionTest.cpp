// Placement next to a reference component: reading the "rf-…" attributes (alignment letters,
// paddings, explicit positions, older names, style fallback) and the aligned, clamped and
// checked position inside the parent.

#include "jucecorvanelib/src/DeclarativeUI/CorvaneContext.h"
#include "jucecorvanelib/src/DeclarativeUI/ReferencePositionHandler.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvanelib/tests/LayoutTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

using Testing::MessageOf;
using Testing::Parse;

// The record read from `<w attributes/>` (with an optional style element), or the error text.
struct Reading
{
    ReferencePosition record;
    std::string error;
};

Reading Read(const std::string& attributes, const std::string& styleAttributes = "")
{
    Testing::TestShared shared;
    shared.numericConstants["gap"] = 3.0;
    shared.SetSyntaxVersion(2);
    shared.stringConstants["below"] = "BO";
    const auto document = Parse("<w " + attributes + "/>");
    const auto styleDocument = Parse("<s " + styleAttributes + "/>");
    Reading reading;
    try
    {
        ReferencePositionHandler::ReadRefPositionAttributes(reading.record, document->root,
                                                            styleDocument->root, "Popup", shared);
    }
    catch (const std::exception& error)
    {
        reading.error = MessageOf(error);
    }
    return reading;
}

TEST(ReferencePosition, AlignmentLettersGiveTheirCodesOrTheSyntaxError)
{
    const std::string bad = "bad alignment syntax for reference position: ";
    const struct
    {
        const char* text;
        int alignment;
        std::string error;
    } cases[] = {
        {"0", 128, ""},
        {"C", 0, ""},
        {"CC", 0, ""},
        {"TO", 1, ""},
        {"TOC", 1, ""},
        {"TB", 2, ""},
        {"BO", 3, ""},
        {"BT", 4, ""},
        {"TOLO", 1 | 8, ""},
        {"BOLX", 3 | 16, ""},
        {"CRX", 24, ""},
        {"RO", 32, ""},
        // Reading stops after two codes; a C after the first code is the second.
        {"TOCLO", 1, ""},
        {"${below}", 3, ""},
        {"", -1, bad + "\"\""},
        {"X", -1, bad + "\"X\""},
        {"B", -1, bad + "\"B\""},
        {"TOL", -1, bad + "\"TOL\""},
        {"XO", -1, bad + "\"XO\""},
        {"TOxO", -1, bad + "\"xO\""},
    };
    for (const auto& c : cases)
    {
        const Reading reading = Read(std::string("rf-alignment=\"") + c.text + "\"");
        EXPECT_EQ(reading.error, c.error) << c.text;
        if (c.error.empty())
        {
            EXPECT_EQ(reading.record.alignment, c.alignment) << c.text;
        }
    }
}

TEST(ReferencePosition, AttributesPaddingsAndExplicitPositions)
{
    const std::string incompatible = "Popup : rf-alignment is not compatible with rf-{x|y}[-rel]";
    const struct
    {
        const char* attributes;
        const char* style;
        int alignment, paddingX, paddingY;
        float x, y;
        bool changeCompPos;
        std::string error;
    } cases[] = {
        {"", "", 128, 0, 0, -1.0f, -1.0f, true, ""},
        {R"(rf-x="gap*2" rf-y="7.5")", "", 128, 0, 0, 6.0f, 7.5f, true, ""},
        {R"(rf-alignment="0" rf-x="5")", "", 128, 0, 0, 5.0f, -1.0f, true, ""},
        {R"(rf-alignment="C" rf-x="5")", "", 0, 0, 0, 5.0f, -1.0f, true, incompatible},
        {R"(rf-alignment="BO" rf-padding-alignment="gap+1")", "", 3, 4, 4, -1.0f, -1.0f, true, ""},
        // Padding is read only together with an alignment attribute.
        {R"(rf-padding-alignment="4")", "", 128, 0, 0, -1.0f, -1.0f, true, ""},
        {R"(rf-alignment="BO")", R"(rf-padding-alignment="2" rf-change-comp-pos="false")", 3, 2, 2, -1.0f,
         -1.0f, false, ""},
        // Older names serve only where the new one is absent from element and style.
        {R"(custom-comp-placement="LO" padding-around-comp="6" change-comp-pos="0")", "", 8, 6, 6, -1.0f,
         -1.0f, false, ""},
        {R"(custom-comp-x="9" rf-x="4")", "", 128, 0, 0, 4.0f, -1.0f, true, ""},
        {R"(custom-comp-x="9")", R"(rf-x="4")", 128, 0, 0, 4.0f, -1.0f, true, ""},
        // The relative forms become paddings of a centred alignment, halves rounded away from zero.
        {R"(custom-comp-x-rel="2.5" custom-comp-y-rel="-1.5")", "", 0, 3, -2, -1.0f, -1.0f, true, ""},
        {R"(rf-x="nothing")", "", 128, 0, 0, -1.0f, -1.0f, true, "nothing"},
    };
    for (const auto& c : cases)
    {
        const Reading reading = Read(c.attributes, c.style);
        if (c.error.empty() || c.error == incompatible)
            EXPECT_EQ(reading.error, c.error) << c.attributes;
        else
            EXPECT_NE(reading.error.find(c.error), std::string::npos)
                << c.attributes << ": " << reading.error;
        if (!c.error.empty())
            continue;
        EXPECT_EQ(reading.record.alignment, c.alignment) << c.attributes;
        EXPECT_EQ(reading.record.paddingX, c.paddingX) << c.attributes;
        EXPECT_EQ(reading.record.paddingY, c.paddingY) << c.attributes;
        EXPECT_FLOAT_EQ(reading.record.x, c.x) << c.attributes;
        EXPECT_FLOAT_EQ(reading.record.y, c.y) << c.attributes;
        EXPECT_EQ(reading.record.changeCompPos, c.changeCompPos) << c.attributes;
    }
}

// A parent 300 × 200 holding a panel at (20, 10) whose child "ref" is the reference, and a
// popup 40 × 30 to place beside it.
class ReferencePlacement : public ::testing::Test
{
protected:
    ReferencePlacement()
    {
        parent.setBounds(0, 0, 300, 200);
        parent.addChildComponent(panel);
        panel.setBounds(20, 10, 280, 190);
        panel.addChildComponent(reference);
        parent.addChildComponent(popup);
        popup.setSize(40, 30);
        popup.SetContext(&context);
    }

    void Reference(int x, int y, int w, int h, int alignment, int padding = 0)
    {
        reference.setBounds(x - 20, y - 10, w, h);
        record.references["ref"] = &reference;
        record.referenceName = "ref";
        record.alignment = alignment;
        record.paddingX = padding;
        record.paddingY = padding;
    }

    CorvaneContext context;
    SmartComponent parent{"parent"};
    SmartComponent panel{"panel"};
    SmartComponent reference{"ref"};
    SmartComponent popup{"popup"};
    ReferencePosition record;
};

TEST_F(ReferencePlacement, AlignedCornersFollowTheCodesScaleAndClamp)
{
    // Reference in parent coordinates at (100, 50), 60 × 20.
    const struct
    {
        int alignment, padding;
        float scale;
        int refX;
        float x, y;
    } cases[] = {
        {3, 0, 1.0f, 100, 110.0f, 70.0f},            // BO: right below, centred
        {3, 4, 2.0f, 100, 110.0f, 62.0f},            // BO, padding 4 at scale 2: 8 pixels higher
        {1, 0, 1.0f, 100, 110.0f, 20.0f},            // TO: right above
        {2, 5, 1.0f, 100, 110.0f, 45.0f},            // T + other: bottoms aligned, then padding
        {4, 0, 1.0f, 100, 110.0f, 50.0f},            // B + other: tops aligned
        {8, 0, 1.0f, 100, 60.0f, 45.0f},             // LO: left of it, centred vertically
        {16, 0, 1.0f, 100, 120.0f, 45.0f},           // L + other: right edges aligned
        {24, 2, 1.0f, 100, 98.0f, 45.0f},            // R + other: left edges aligned, less padding
        {32, 0, 1.0f, 100, 160.0f, 45.0f},           // RO: right of it
        {32, 0, 1.0f, 240, 260.0f, 45.0f},           // RO at the parent's right edge: clamped
        {8, 0, 1.0f, 20, 0.0f, 45.0f},               // LO past the left edge: clamped to 0
        {1 | 8, 0, 1.0f, 100, 60.0f, 20.0f},         // TOLO
        {7 | (7 << 3), 0, 1.0f, 100, 110.0f, 45.0f}, // unknown codes centre
    };
    for (const auto& c : cases)
    {
        context.SetUIScale(c.scale);
        Reference(c.refX, 50, 60, 20, c.alignment, c.padding);
        ReferencePositionHandler::ComputeAlignedPosition(record, popup);
        EXPECT_FLOAT_EQ(record.x, c.x) << "alignment " << c.alignment << " at " << c.refX;
        EXPECT_FLOAT_EQ(record.y, c.y) << "alignment " << c.alignment << " at " << c.refX;
    }
}

TEST_F(ReferencePlacement, PlacingStoresFractionsOrFailsOutsideTheParent)
{
    const struct
    {
        int alignment;
        float x, y;
        int refY;
        float fractionX, fractionY;
        bool explicitPosition;
        std::string error;
    } cases[] = {
        {3, -1.0f, -1.0f, 50, 110.0f / 300.0f, 70.0f / 200.0f, false, ""},
        // No alignment and no position: above the reference, left edges aligned.
        {128, -1.0f, -1.0f, 50, 100.0f / 300.0f, 20.0f / 200.0f, false, ""},
        {128, 10.0f, 20.0f, 50, 10.0f / 300.0f, 20.0f / 200.0f, true, ""},
        {128, 10.0f, -1.0f, 50, 0, 0, true, "Component not well positionned - y:-1.000000"},
        {128, -1.0f, 20.0f, 50, 0, 0, true, "Component not well positionned - x:-1.000000"},
        {128, 280.0f, 20.0f, 50, 0, 0, true,
         "Component too large - x:280.000000 w:40 pw:300 for component ref"},
        {128, 10.0f, 180.5f, 50, 0, 0, true,
         "Component too high - y:180.500000 h:30 ph:200 for component ref"},
        {128, -1.0f, -1.0f, 10, 0, 0, false, "Component not well positionned - y:-20.000000"},
    };
    for (const auto& c : cases)
    {
        record = ReferencePosition{};
        Reference(100, c.refY, 60, 20, c.alignment);
        record.x = c.x;
        record.y = c.y;
        std::string error;
        try
        {
            ReferencePositionHandler::InitRefPosition(record, popup);
        }
        catch (const std::exception& failure)
        {
            error = MessageOf(failure);
        }
        EXPECT_EQ(error, c.error) << c.alignment << " " << c.x << " " << c.y;
        EXPECT_EQ(record.explicitPosition, c.explicitPosition) << c.x << " " << c.y;
        if (!c.error.empty())
            continue;
        EXPECT_FLOAT_EQ(record.x, c.fractionX) << c.alignment << " " << c.x;
        EXPECT_FLOAT_EQ(record.y, c.fractionY) << c.alignment << " " << c.y;
    }
}

TEST_F(ReferencePlacement, AnUnknownReferenceLeavesTheRecordAlone)
{
    Reference(100, 50, 60, 20, 3);
    record.referenceName = "other";
    ReferencePositionHandler::InitRefPosition(record, popup);
    record.references["other"] = nullptr;
    ReferencePositionHandler::InitRefPosition(record, popup);
    EXPECT_EQ(record.x, -1.0f);
    EXPECT_EQ(record.y, -1.0f);
}

} // namespace
} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
