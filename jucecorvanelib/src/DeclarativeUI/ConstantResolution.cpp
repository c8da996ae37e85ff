#include "jucecorvanelib/src/DeclarativeUI/ConstantResolution.h"

#include "jucecorvanelib/src/DeclarativeUI/BasicShared.h"
#include "localization/src/RuntimeTextTranslation.h"

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

std::string SubstituteConstants(std::string_view text, const stlutils::ConstantTable& constants,
                                bool syntaxV2)
{
    return syntaxV2 ? stlutils::expand_variables(text, constants) : stlutils::replace_keys(text, constants);
}

std::string ResolveConstantsAndTranslate(const BasicShared& context, const char* text, std::size_t length,
                                         const stlutils::ConstantTable& constants)
{
    std::string resolved = SubstituteConstants(std::string_view(text, length), constants, context.isSyntaxV2);
    if (resolved.size() >= 4 && resolved.compare(0, 3, "Tr{") == 0 && resolved.back() == '}')
        return CSingleton<RuntimeTextTranslation>::getInstance()->TranslateIfMarked(resolved);
    return resolved;
}

std::string ResolveConstantsAndTranslate(const BasicShared& context, std::string_view text)
{
    return ResolveConstantsAndTranslate(context, text.data(), text.size(), context.stringConstants);
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
