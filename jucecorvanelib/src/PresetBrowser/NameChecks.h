#pragma once

// Check of a name the user types for a preset, a bank, a tag or a playlist (names that may also become
// file or folder names), and the sentence that explains a refusal.

#include <string>

namespace Corvane::JuceCorvaneLib
{

// Plain int codes: 0 acceptable, 1 empty, 2 starts or ends with a space, 3 starts or ends with a dot,
// 4 reserved device name, 5 already exists (callers' own lookup); other values: not allowed.
using NameCheckResult = int;

inline constexpr NameCheckResult kNameAcceptable = 0;
inline constexpr NameCheckResult kNameEmpty = 1;
inline constexpr NameCheckResult kNameSpaceAtEnd = 2;
inline constexpr NameCheckResult kNameDotAtEnd = 3;
inline constexpr NameCheckResult kNameReserved = 4;
inline constexpr NameCheckResult kNameExists = 5;

NameCheckResult ValidateFileName(const std::string& name);

// kind is the word for the named thing ("preset", "bank"); code 0 gives an empty text.
std::string GetInvalidNameMessage(const std::string& kind, int code);

} // namespace Corvane::JuceCorvaneLib
