#include "jucecorvanelib/src/widgets/MenuRunner.h"

namespace Corvane::JuceCorvaneLib
{

namespace
{

MenuRunner::ScopedScript* installed = nullptr;

// Waits inside the menu's modal loop until the menu is on screen, then asks the script and
// closes the menu.
class ScriptedAnswer : public juce::Timer
{
public:
    ScriptedAnswer(const MenuRunner::Script& script_, const juce::PopupMenu& menu_,
                   const juce::PopupMenu::Options& options_)
        : script(script_), menu(menu_), options(options_)
    {
        startTimer(5);
    }

    void timerCallback() override
    {
        if (juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0)
            return;
        stopTimer();
        answer = script(menu, options);
        juce::PopupMenu::dismissAllActiveMenus();
    }

    int answer = 0;

private:
    const MenuRunner::Script& script;
    const juce::PopupMenu& menu;
    const juce::PopupMenu::Options& options;
};

} // namespace

MenuRunner::ScopedScript::ScopedScript(Script script_) : script(std::move(script_)), previous(installed)
{
    installed = this;
}

MenuRunner::ScopedScript::~ScopedScript()
{
    installed = previous;
}

int MenuRunner::Show(juce::PopupMenu& menu, const juce::PopupMenu::Options& options)
{
    if (installed == nullptr)
        return menu.showMenu(options);
    ScopedScript& current = *installed;
    ++current.shown;
    // The script may install another one or end the test's scope: keep a copy.
    const Script script = current.script;
    ScriptedAnswer answer(script, menu, options);
    const int shownResult = menu.showMenu(options);
    return answer.answer != 0 ? answer.answer : shownResult;
}

} // namespace Corvane::JuceCorvaneLib
