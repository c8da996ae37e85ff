#pragma once

// Base of the widgets placed relative to a reference component (popups, panels, combo lists):
// reads the "rf-…" placement attributes into its record and turns the reference's bounds into
// the widget's position inside its parent.

#include "basictools/xml/xml_tools.h"
#include "jucecorvanelib/src/DeclarativeUI/ReferencePosition.h"

#include <cstdint>
#include <string_view>

namespace juce
{
class Component;
}

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

class BasicShared;

class ReferencePositionHandler
{
public:
    virtual ~ReferencePositionHandler() = default;

    // Throws CException on a bad alignment text, an alignment given with an explicit position,
    // or a value that does not evaluate.
    static void ReadRefPositionAttributes(ReferencePosition& record, const xml_tools::Node* node,
                                          const xml_tools::Node* style, std::string_view widgetName,
                                          BasicShared& shared);
    // The code of one letter pair ("BO", "TL", …); throws for a first letter other than T, B, L, R.
    static std::int32_t ParseAlignmentPair(char letter, char next);
    // The aligned top-left corner, clamped into the parent, in the parent's pixels.
    static void ComputeAlignedPosition(ReferencePosition& record, const juce::Component& component);
    // The checked position, stored as fractions of the parent's size; throws when it leaves the
    // parent.
    static void InitRefPosition(ReferencePosition& record, const juce::Component& component);

    ReferencePosition position;
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
