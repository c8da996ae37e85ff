#pragma once

// What a text box's editor accepts when text is typed or pasted: only some characters, or all but
// some, and at most a number of characters. Kept apart from JUCE so that committed text can be
// filtered (and fuzzed) the same way without an editor.

#include <string>
#include <string_view>

namespace Corvane::JuceCorvaneLib
{

class TextInputRule
{
public:
    enum class Kind
    {
        AllowOnly, // keep only the listed characters (none listed: keep everything)
        Remove,    // drop the listed characters
    };

    TextInputRule() = default;
    TextInputRule(Kind kind, std::string characters, int maxLength);

    // The part of `input` that may go into an editor holding `currentLength` characters of which
    // `selectedLength` are about to be replaced. Lengths count characters, not bytes; invalid
    // UTF-8 sequences are replaced before counting.
    std::string Filter(std::string_view input, int currentLength, int selectedLength) const;

    Kind GetKind() const { return kind; }
    const std::string& GetCharacters() const { return characters; }
    int GetMaxLength() const { return maxLength; }

private:
    Kind kind = Kind::AllowOnly;
    std::string characters;
    // 0 or less: no limit.
    int maxLength = 0;
};

} // namespace Corvane::JuceCorvaneLib
