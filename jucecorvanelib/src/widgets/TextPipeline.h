#pragma once

// How a text box turns what was typed into its committed text, and its committed text into the
// bytes of a data parameter and back. No JUCE, so that the parameter path and the fuzz target
// share it with the widget.

#include <optional>
#include <string>
#include <string_view>

namespace Corvane::JuceCorvaneLib
{

class TextInputRule;

// The input types of "data-type", by their stored value.
enum class TextDataType : int
{
    String = 0,
    Filename = 1,
    LimitedString = 2,
    Dec = 3,
    Hex = 4,
};

// The type named by a "data-type" value; none for an unknown name.
std::optional<TextDataType> TextDataTypeFromName(std::string_view name);
bool IsNumberType(TextDataType type);

// The committed form of a text: numbers read and written back for "dec" and "hex" (an unreadable
// one logged and committed as an empty text, a too big one clamped to 4294967295), the input rule
// applied as if the text were typed into an empty editor for the text types (unchanged without a
// rule). "filename" texts also lose control characters and never commit as "." or "..".
std::string FilterInputText(const std::string& text, TextDataType type, const TextInputRule* rule);

// The bytes a data parameter stores for a committed text: a number as four bytes, least significant
// first (none when no number can be read), a text as it is.
std::string EncodeText(const std::string& text, TextDataType type);
// The text of a data parameter's bytes: the first four bytes (missing ones zero) as a number, or
// the bytes up to the first zero byte for the text types.
std::string DecodeText(std::string_view bytes, TextDataType type);

} // namespace Corvane::JuceCorvaneLib
