#include "jucecorvanelib/src/LookAndFeelColourTable.h"

#include <algorithm>

namespace Corvane::JuceCorvaneLib
{

const std::array<LookAndFeelColourRow, 10>& LookAndFeelColourTable::Rows()
{
    static const std::array<LookAndFeelColourRow, 10> rows{{
        {"popupmenu-bg", {0x1000700, 0, 0}},
        {"popupmenu-text", {0x1000600, 0, 0}},
        {"popupmenu-active-bg", {0x1000900, 0, 0}},
        {"popupmenu-active-text", {0x1000800, 0, 0}},
        {"popupmenu-header-color", {0x1000601, 0, 0}},
        {"popupmenu-separator-color", {0x2000500, 0, 0}},
        {"scrollbar-bg", {0x1000300, 0, 0}},
        {"scrollbar-thumb", {0x1000400, 0, 0}},
        {"combobox-bg", {0x1000B00, 0, 0}},
        {"combobox-text", {0x1000A00, 0x1000D00, 0x1000E00}},
    }};
    return rows;
}

const LookAndFeelColourRow* LookAndFeelColourTable::Find(std::string_view name)
{
    const auto& rows = Rows();
    const auto found = std::find_if(rows.begin(), rows.end(),
                                    [name](const LookAndFeelColourRow& row) { return row.name == name; });
    return found == rows.end() ? nullptr : &*found;
}

} // namespace Corvane::JuceCorvaneLib
