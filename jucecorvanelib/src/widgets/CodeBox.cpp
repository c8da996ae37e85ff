#include "jucecorvanelib/src/widgets/CodeBox.h"

#include "jucecorvanelib/src/DeclarativeUI/ComponentFactory.h"

namespace Corvane::JuceCorvaneLib
{

CodeBox::CodeBox(const std::string& name, const STextBoxAttribute& attributes) : TextBox(name, attributes) {}

std::unique_ptr<DeclarativeUI::SmartComponent> CodeBox::Create(const DeclarativeUI::ComponentRequest& request)
{
    return std::make_unique<CodeBox>(request.name, GetTextBoxAttribute(request.node, request.shared));
}

void CodeBox::AppendRun(const std::string& run, juce::uint32 colour)
{
    if (run.empty())
        return;
    juce::TextEditor& editor = GetEditor();
    editor.setColour(juce::TextEditor::textColourId, juce::Colour(colour));
    editor.moveCaretToEnd(false);
    editor.insertTextAtCaret(juce::String::fromUTF8(run.data(), static_cast<int>(run.size())));
}

void CodeBox::SetCode(const std::string& code)
{
    juce::TextEditor& editor = GetEditor();
    editor.clear();
    // Code is shown as it is: the typing filter must not drop any of it.
    editor.setInputFilter(nullptr, false);
    std::size_t pending = 0;
    std::size_t i = 0;
    while (i < code.size())
    {
        const char c = code[i];
        if (c == '"')
        {
            AppendRun(code.substr(pending, i - pending), kPlainColour);
            const std::size_t close = code.find('"', i + 1);
            const std::size_t end = close == std::string::npos ? code.size() : close + 1;
            AppendRun(code.substr(i, end - i), kQuotedColour);
            i = pending = end;
            continue;
        }
        if (markupCharacters.count(c) != 0)
        {
            AppendRun(code.substr(pending, i - pending), kPlainColour);
            AppendRun(std::string(1, c), kMarkupColour);
            pending = i + 1;
        }
        ++i;
    }
    AppendRun(code.substr(pending), kPlainColour);
    InstallInputRule();
    SmartComponent::SetText(code);
    editor.setColour(juce::TextEditor::textColourId, juce::Colour(kPlainColour));
}

} // namespace Corvane::JuceCorvaneLib
