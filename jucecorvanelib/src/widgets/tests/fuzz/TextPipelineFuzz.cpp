// Feeds typed or stored text through the text box's pipeline: the first byte picks the input
// type and the room left in the editor, the rest is the text (or the parameter's bytes).

#include "jucecorvanelib/src/widgets/TextInputRule.h"
#include "jucecorvanelib/src/widgets/TextPipeline.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace Corvane::JuceCorvaneLib;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const auto type = static_cast<TextDataType>(data[0] % 5);
    const int maxLength = data[0] / 5 % 8;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    const TextInputRule rules[] = {
        {TextInputRule::Kind::AllowOnly, "", maxLength},
        {TextInputRule::Kind::Remove, "\\/:*?\"<>|", maxLength},
        {TextInputRule::Kind::AllowOnly, "0123456789ABCDEFabcdefx", maxLength},
    };
    for (const TextInputRule& rule : rules)
    {
        rule.Filter(text, maxLength, maxLength / 2);
        FilterInputText(text, type, &rule);
    }
    const std::string committed = FilterInputText(text, type, nullptr);
    const std::string bytes = EncodeText(committed, type);
    const std::string decoded = DecodeText(bytes, type);
    if (IsNumberType(type) && !committed.empty() && decoded != committed)
        __builtin_trap();
    DecodeText(text, type);
    return 0;
}
