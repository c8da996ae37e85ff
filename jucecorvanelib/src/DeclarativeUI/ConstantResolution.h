#pragma once

// Resolution of an attribute text of the layout and parameter-description files: the build's
// string constants are substituted in the build's syntax, then a whole "Tr{key}" is translated.

#include "basictools/stlutils/ConstantExpansion.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

class BasicShared;

std::string ResolveConstantsAndTranslate(const BasicShared& context, const char* text, std::size_t length,
                                         const stlutils::ConstantTable& constants);
// The same with the context's own string constants.
std::string ResolveConstantsAndTranslate(const BasicShared& context, std::string_view text);
// Substitution alone, in the given syntax, without translation.
std::string SubstituteConstants(std::string_view text, const stlutils::ConstantTable& constants,
                                bool syntaxV2);

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
