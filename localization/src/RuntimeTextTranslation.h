#pragma once

#include "localization/src/Dictionary.h"
#include "logging/CSingleton.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace Corvane
{

// Translates the texts of the user interface at run time: widgets hand it texts marked
// "Tr{key}", code hands it keys. One process-wide instance, made on first use after the
// application has set its resources folder, holds the dictionary of the current language.
class RuntimeTextTranslation : public CSingleton<RuntimeTextTranslation>
{
public:
    explicit RuntimeTextTranslation(const std::string& folder = std::string());
    ~RuntimeTextTranslation() override;

    // The key's translation with its dynamic fields filled in; the key itself (without the
    // braces around its fields) when the dictionary has no translation.
    std::string Translate(std::string_view key);
    // Translate of the key inside "Tr{...}"; any other text is returned unchanged.
    std::string TranslateIfMarked(std::string_view text);
    // Translate on the process-wide instance.
    static std::string GetTranslation(const char* key, std::size_t length);

    Dictionary dictionary;
};

} // namespace Corvane
