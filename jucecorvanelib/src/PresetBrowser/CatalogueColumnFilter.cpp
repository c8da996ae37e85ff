#include "jucecorvanelib/src/PresetBrowser/CatalogueColumnFilter.h"

#include <utility>

namespace Corvane::JuceCorvaneLib
{

CatalogueColumnFilter::CatalogueColumnFilter(std::string column, std::string join, bool oneRowPerName)
    : mColumn(std::move(column)), mJoin(std::move(join)), mOneRowPerName(oneRowPerName)
{
}

void CatalogueColumnFilter::AppendSelectionCondition(const std::string& joiner, BoundText& condition,
                                                     std::string& joins)
{
    condition = BoundText();
    if (mSelected.empty())
        return;
    if (mJoin.size() != 0 && joins.find(mJoin) == std::string::npos)
        joins += mJoin;
    condition.text = "(";
    if (mOneRowPerName)
    {
        condition.text += mColumn + " IN (";
        for (const auto& name : mSelected)
        {
            condition.text += condition.values.empty() ? "?" : ", ?";
            condition.values.emplace_back(name);
        }
        condition.text += ")";
    }
    else
    {
        for (const auto& name : mSelected)
        {
            if (!condition.values.empty())
                condition.text += joiner;
            condition.text += mColumn + " = ?";
            condition.values.emplace_back(name);
        }
    }
    condition.text += ") ";
}

} // namespace Corvane::JuceCorvaneLib
