#pragma once

// The conditions of one query as they are gathered: " WHERE " before the first, " AND " before the
// others, with the bound values kept in the order of their placeholders.

#include "jucecorvanelib/src/PresetBrowser/BoundText.h"

#include <string>

namespace Corvane::JuceCorvaneLib
{

class ConditionStream
{
public:
    // An empty condition is skipped.
    void Append(const BoundText& condition)
    {
        if (condition.empty())
            return;
        mConditions.text += mConditions.text.empty() ? " WHERE " : " AND ";
        mConditions += condition;
    }
    // Text that is no condition (a GROUP BY), written as it is.
    void AppendRaw(const std::string& text) { mConditions.text += text; }

    const BoundText& Get() const { return mConditions; }

private:
    BoundText mConditions;
};

} // namespace Corvane::JuceCorvaneLib
