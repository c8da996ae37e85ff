#pragma once

// A filter group of the library's own browser controller: compares one catalogue column with the
// selected names, bound, one test per name. A group that needs a join (characteristics) adds it.

#include "jucecorvanelib/src/PresetBrowser/SmartFilledController.h"

#include <string>

namespace Corvane::JuceCorvaneLib
{

class CatalogueColumnFilter : public SmartFilledController
{
public:
    // column: the qualified column ("p.name"); join: appended to the joins once when the selection is
    // not empty. With oneRowPerName the selection becomes a single IN test, so that each preset gets
    // exactly one joined row per selected name it carries (the match-all count relies on it).
    CatalogueColumnFilter(std::string column, std::string join = std::string(), bool oneRowPerName = false);

    void AppendSelectionCondition(const std::string& joiner, BoundText& condition,
                                  std::string& joins) override;

private:
    std::string mColumn;
    std::string mJoin;
    bool mOneRowPerName;
};

} // namespace Corvane::JuceCorvaneLib
