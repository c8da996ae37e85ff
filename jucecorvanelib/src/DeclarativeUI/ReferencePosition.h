#pragma once

// Where a popup or panel sits next to its reference component: the reference names and
// pointers its owner fills in, the alignment code and paddings read from the layout, and the
// position, first in pixels and after placing as fractions of the parent's size.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace juce
{
class Component;
}

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

class ReferencePosition
{
public:
    // Bits 0-2 the vertical placement, bits 3-5 the horizontal one; this value means none.
    static constexpr std::int32_t NoAlignment = 128;

    virtual ~ReferencePosition() = default;

    bool changeCompPos = true;
    std::unordered_map<std::string, juce::Component*> references;
    std::string referenceName;
    std::int32_t alignment = NoAlignment;
    std::int32_t paddingX = 0;
    std::int32_t paddingY = 0;
    float x = -1.0f;
    float y = -1.0f;
    std::vector<std::string> containerRefs;
    bool explicitPosition = false;
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
