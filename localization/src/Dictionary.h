#pragma once

#include <string>
#include <unordered_map>

namespace Corvane
{

// The translation table of one language, read from "<language>-generated.xliff" in the
// localization folder of the resources. The UI builder switches languages with SetLanguage;
// a failed switch leaves an empty table, so texts then show their keys.
class Dictionary
{
public:
    // An empty folder is derived from the current resources folder.
    Dictionary(const std::string& language, const std::string& folder);

    // True when the language's file was read; the language code changes only then.
    bool SetLanguage(const std::string& language);

    std::string language;
    std::string folder; // ends with "/" unless empty (no folder found)
    std::unordered_map<std::string, std::string> words;

private:
    bool FillDictionary(const std::string& path);
};

} // namespace Corvane
