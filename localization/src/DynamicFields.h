#pragma once

#include <string>
#include <string_view>
#include <vector>

// The parts of a translation key that change at run time, written in braces ("Set {Gain} to
// {-3 dB}"). Extract turns them into numbered placeholders ("Set {1} to {2}") so that one
// dictionary entry serves every value, and Replace puts the values back into the translation.
namespace Corvane::DynamicFields
{

// Appends the fields (views into `text`) and returns the text with numbered placeholders; a
// malformed text is logged and returned unchanged.
std::string Extract(std::string_view text, std::vector<std::string_view>& fields);

// Puts field N in place of each "{N}"; a missing field keeps its placeholder and is logged.
std::string Replace(std::string_view text, const std::vector<std::string_view>& fields);

} // namespace Corvane::DynamicFields
