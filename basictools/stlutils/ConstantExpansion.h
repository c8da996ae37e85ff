#pragma once

// The two ways a text of the layout and parameter-description files refers to named constants:
// ${name} references (nesting allowed inside a name) and whole-key replacement, where every
// occurrence of a constant's name is replaced without any marker.

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Corvane::stlutils
{

// Name to value, walked in byte order of the names (the order matters to replace_keys).
using ConstantTable = std::map<std::string, std::string, std::less<>>;

// Every ${name} replaced by its value; values inserted are not scanned again. An unknown name
// throws CException "In string \"<text>\", constant not found: <name>"; an unclosed reference
// throws "Brackets mismatch in string: <text>".
std::string expand_variables(const char* text, std::size_t length, const ConstantTable& constants);
std::string expand_variables(std::string_view text, const ConstantTable& constants);

// Resolves the reference whose "{" is at `open` and whose end is at `end` (npos: none) in
// `result`, nested references first; gives the position just behind the inserted value.
std::size_t expand_variable(std::string& result, std::size_t open, std::size_t end, std::string_view input,
                            const ConstantTable& constants);

// The whole text when it is a name gives that value; otherwise every name, in table order, is
// replaced wherever it occurs, and a result that is itself a name gives that name's value.
std::string replace_keys(const char* text, std::size_t length, const ConstantTable& constants);
std::string replace_keys(std::string_view text, const ConstantTable& constants);

} // namespace Corvane::stlutils
