#pragma once

#include "jucecorvanelib/src/widgets/TextBox.h"

#include <memory>
#include <set>
#include <string>

namespace Corvane::JuceCorvaneLib
{

// A text box showing a snippet of markup with simple colouring: markup characters, quoted values
// and the rest each in their own colour. The debug tools show a widget's markup in it.
class CodeBox : public TextBox
{
public:
    static constexpr juce::uint32 kPlainColour = 0xffadd8e6u;
    static constexpr juce::uint32 kMarkupColour = 0xff808080u;
    static constexpr juce::uint32 kQuotedColour = 0xffff8c00u;

    CodeBox(const std::string& name, const STextBoxAttribute& attributes);

    // Creator of "codebox"; a "param" is not considered.
    static std::unique_ptr<DeclarativeUI::SmartComponent>
    Create(const DeclarativeUI::ComponentRequest& request);

    // Replaces the content with the coloured code; the model text becomes the code.
    void SetCode(const std::string& code);

private:
    void AppendRun(const std::string& run, juce::uint32 colour);

    std::set<char> markupCharacters{'<', '>', '/', '='};
};

} // namespace Corvane::JuceCorvaneLib
