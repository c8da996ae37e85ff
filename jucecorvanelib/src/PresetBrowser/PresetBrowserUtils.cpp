#include "jucecorvanelib/src/PresetBrowser/PresetBrowserUtils.h"

#include "jucecorvanelib/src/PresetBrowser/Database.h"
#include "jucecorvanelib/src/PresetBrowser/RowReaders.h"

namespace Corvane::JuceCorvaneLib
{
namespace PresetBrowserUtils
{

void GetTypeKey(std::string& key, Database& catalogue, const std::string& typeName)
{
    key.clear();
    if (typeName.empty())
        return;
    RowTarget<std::string> target{&key};
    catalogue.execute("SELECT key_id FROM Types_V2 WHERE name = ?", SqlValues{typeName}, &SingleTextRowReader,
                      &target);
}

void GetSubtypeKey(std::string& key, Database& catalogue, const std::string& subtypeName,
                   const std::string& typeName)
{
    key.clear();
    std::string typeKey;
    GetTypeKey(typeKey, catalogue, typeName);
    if (subtypeName.empty() || typeKey.empty())
        return;
    RowTarget<std::string> target{&key};
    catalogue.execute("SELECT key_id FROM Subtypes_V2 WHERE name = ? AND type_key = " + typeKey,
                      SqlValues{subtypeName}, &SingleTextRowReader, &target);
}

} // namespace PresetBrowserUtils

} // namespace Corvane::JuceCorvaneLib
