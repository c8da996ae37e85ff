#include "jucecorvanelib/src/widgets/IStackableCableIO.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace Corvane::JuceCorvaneLib
{

juce::uint32 IStackableCableIO::ParseHighlightColour(const std::string& text)
{
    std::string_view digits(text);
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
        digits.remove_prefix(2);
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        return 0x00FFFFFFu;
    return static_cast<juce::uint32>(value & 0xFFFFFFFFu);
}

void IStackableCableIO::PaintHighlight(juce::Graphics& g, int width, int height, juce::Colour colour,
                                       bool emphasised)
{
    const float m = static_cast<float>(std::min(width, height));
    const float cx = static_cast<float>(width / 2);
    const float cy = static_cast<float>(height / 2);
    const juce::Rectangle<float> ring(cx - m / 3.0f, cy - m / 3.0f, 2.0f * m / 3.0f, 2.0f * m / 3.0f);
    g.setColour(emphasised ? colour.interpolatedWith(juce::Colours::white, 0.4f) : colour);
    g.drawEllipse(ring, emphasised ? 0.12f * m : 0.08f * m);
}

} // namespace Corvane::JuceCorvaneLib
