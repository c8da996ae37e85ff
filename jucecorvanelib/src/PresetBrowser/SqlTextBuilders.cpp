#include "jucecorvanelib/src/PresetBrowser/SqlTextBuilders.h"

#include "jucecorvanelib/src/PresetBrowser/Database.h"

namespace Corvane::JuceCorvaneLib
{

std::string PackTupleText(const std::string& name, bool factory)
{
    return "'" + Database::EscapeQuotes(name.data(), name.size()) + "'," + (factory ? "1" : "0");
}

std::string KeyPairTupleText(const std::string& leading, int key)
{
    return leading + "," + std::to_string(key);
}

std::string MetadataTupleText(const std::string& leading, const std::string& name, const std::string& value)
{
    return leading + ",'" + Database::EscapeQuotes(name.data(), name.size()) + "','" +
           Database::EscapeQuotes(value.data(), value.size()) + "'";
}

std::string RepeatedTuples(const std::string& group, std::size_t count)
{
    std::string rows;
    rows.reserve(count * (group.size() + 4));
    for (std::size_t i = 0; i < count; ++i)
    {
        if (i != 0)
            rows += ", ";
        rows += "(" + group + ")";
    }
    return rows;
}

} // namespace Corvane::JuceCorvaneLib
