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
    // Three characters tested in place: a call to compare them costs more, and nearly every text fails.
    if (resolved.size() >= 4 && resolved[0] == 'T' && resolved[1] == 'r' && resolved[2] == '{' &&
        resolved.back() == '}')
        return CSingleton<RuntimeTextTranslation>::getInstance()->TranslateIfMarked(resolved);
    return resolved;
}

std::string ResolveConstantsAndTranslate(const BasicShared& context, std::string_view text)
{
    return ResolveConstantsAndTranslate(context, text.data(), text.size(), context.stringConstants);
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
