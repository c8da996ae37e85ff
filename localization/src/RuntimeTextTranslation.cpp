#include "localization/src/RuntimeTextTranslation.h"

#include "localization/src/DynamicFields.h"

#include <vector>

namespace Corvane
{

RuntimeTextTranslation::RuntimeTextTranslation(const std::string& folder) : dictionary("en", folder) {}

RuntimeTextTranslation::~RuntimeTextTranslation() = default;

std::string RuntimeTextTranslation::Translate(std::string_view key)
{
    std::vector<std::string_view> fields;
    const std::string normalized = DynamicFields::Extract(key, fields);
    const auto found = dictionary.words.find(normalized);
    if (found != dictionary.words.end() && !found->second.empty())
    {
        return fields.empty() ? found->second : DynamicFields::Replace(found->second, fields);
    }
    return DynamicFields::Replace(normalized, fields);
}

std::string RuntimeTextTranslation::TranslateIfMarked(std::string_view text)
{
    if (text.size() > 3 && text.substr(0, 3) == "Tr{" && text.back() == '}')
    {
        return Translate(text.substr(3, text.size() - 4));
    }
    return std::string(text);
}

std::string RuntimeTextTranslation::GetTranslation(const char* key, std::size_t length)
{
    // Asked each time rather than kept: the instance may be deleted and made again.
    RuntimeTextTranslation* instance = CSingleton<RuntimeTextTranslation>::getInstance();
    const std::string_view text(key, length);
    return instance != nullptr ? instance->Translate(text) : std::string(text);
}

} // namespace Corvane
