#include "jucecorvanelib/src/PresetBrowser/PresetBrowserController.h"

#include "jucecorvanelib/src/PresetBrowser/SqlTextBuilders.h"

#include <algorithm>

namespace Corvane::JuceCorvaneLib
{

PresetBrowserController::PresetBrowserController() : randomEngine(std::random_device()()) {}

PresetBrowserController::~PresetBrowserController() = default;

void PresetBrowserController::InsertRows(const std::string& head, const std::string& rowPlaceholders,
                                         std::size_t valuesPerRow, const SqlValues& values)
{
    const std::size_t rowCount = values.size() / valuesPerRow;
    const std::size_t rowsPerStatement = std::max<std::size_t>(1, Database::kMaxBoundValues / valuesPerRow);
    for (std::size_t first = 0; first < rowCount; first += rowsPerStatement)
    {
        const std::size_t rows = std::min(rowsPerStatement, rowCount - first);
        const auto begin = values.begin() + static_cast<std::ptrdiff_t>(first * valuesPerRow);
        mDatabase.execute(head + RepeatedTuples(rowPlaceholders, rows),
                          SqlValues(begin, begin + static_cast<std::ptrdiff_t>(rows * valuesPerRow)));
    }
}

std::string PresetBrowserController::LookupText(const std::string& sql, const SqlValues& values)
{
    std::string text;
    RowTarget<std::string> target{&text};
    mDatabase.execute(sql, values, &SingleTextRowReader, &target);
    return text;
}

} // namespace Corvane::JuceCorvaneLib
