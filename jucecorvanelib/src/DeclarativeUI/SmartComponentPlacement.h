#pragma once

#include "basictools/xml/xml_tools.h"

#include <optional>
#include <string>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

class SShared;
class SmartComponent;

// The placement of one smart component from its layout element: the layout constants of its
// parent and previous sibling, its position and size from absolute values, offsets, centres or
// an image's proportions, the checks against the parent, and the areas kept relative to its
// size. The generic attribute reader runs the steps in its own order.
class SmartComponentPlacement
{
public:
    SmartComponentPlacement(SmartComponent& component, SShared& shared, const xml_tools::Node* node,
                            const xml_tools::Node* style);

    // "PW", "PH" and the previous sibling's "PXB" … "PYC".
    void SetParentConstants();
    // The size that an absent "w" or "h" takes: the background image's, else the current size.
    void ReadNaturalSize(const std::optional<std::string>& backgroundImage);
    // Position and size from "offset-x" … "h", centred where asked.
    void ReadPositionAndSize();
    // The bounds checks, then the bounds, "THIS_W" and "THIS_H".
    void CheckAndApply();
    void ReadExcludedRegion();
    void ReadPaintingExtension();

private:
    double Evaluate(const xml_tools::Attribute& attribute) const;
    const xml_tools::Attribute* Find(const char* name) const;
    [[noreturn]] void ThrowRequired(const char* name) const;
    double& Constant(const char* name) const;

    SmartComponent& component;
    SShared& shared;
    const xml_tools::Node* node;
    const xml_tools::Node* style;
    std::string title;
    double naturalWidth = -1.0, naturalHeight = -1.0;
    double x = -1.0, y = -1.0, w = -1.0, h = -1.0;
    bool xCentred = false, yCentred = false, widthFromHeight = false;
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
