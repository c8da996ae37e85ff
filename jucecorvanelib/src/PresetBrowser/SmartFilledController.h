#pragma once

// The model behind one filter of the preset browser: the names selected in its panels, whether its
// panel is open and, for characteristics, whether a preset must carry every selected name. The browser
// controller asks each of its filter groups for the SQL condition of its selection.

#include "jucecorvanelib/src/PresetBrowser/BoundText.h"

#include <set>
#include <string>

namespace Corvane::JuceCorvaneLib
{

class SmartFilledController
{
public:
    virtual ~SmartFilledController();

    // Writes into condition the test of the selection, its single tests joined by joiner, and appends
    // to joins any JOIN the test needs. An empty selection gives an empty condition.
    virtual void AppendSelectionCondition(const std::string& joiner, BoundText& condition,
                                          std::string& joins);

    std::set<std::string> mSelected;
    bool mPanelVisible = false;
    bool mMatchAll = false;
};

} // namespace Corvane::JuceCorvaneLib
