#pragma once

// The ten colour names a layout may set on a look and feel, each with the JUCE colour
// identifiers it stands for.

#include <array>
#include <string_view>

namespace Corvane::JuceCorvaneLib
{

struct LookAndFeelColourRow
{
    std::string_view name;
    std::array<int, 3> ids; // 0 where a row has fewer identifiers
};

class LookAndFeelColourTable
{
public:
    static const std::array<LookAndFeelColourRow, 10>& Rows();
    // Null for a name outside the table.
    static const LookAndFeelColourRow* Find(std::string_view name);
};

} // namespace Corvane::JuceCorvaneLib
