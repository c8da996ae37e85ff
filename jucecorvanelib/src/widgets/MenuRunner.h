#pragma once

// Shows the library's JUCE popup menus synchronously (modal loop), so that a test can take the
// user's place: a script installed by the test is called while the menu is open on screen and
// its answer becomes the menu's result. Combo boxes, cable menus, the highlight menu and the
// toolbars show their menus through it.

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace Corvane::JuceCorvaneLib
{

class MenuRunner
{
public:
    // Sees the open menu and the options it was shown with; answers the chosen item id (0: dismissed).
    using Script = std::function<int(const juce::PopupMenu& menu, const juce::PopupMenu::Options& options)>;

    // The chosen item id, 0 when the menu was dismissed. Objects the caller touches afterwards
    // may have been deleted by events handled inside the menu's loop: re-check them.
    static int Show(juce::PopupMenu& menu, const juce::PopupMenu::Options& options);

    // Installs a script for the lifetime of this object; the innermost one answers.
    class ScopedScript
    {
    public:
        explicit ScopedScript(Script script);
        ~ScopedScript();
        ScopedScript(const ScopedScript&) = delete;
        ScopedScript& operator=(const ScopedScript&) = delete;

        // Menus shown while this script was installed.
        int MenusShown() const { return shown; }

    private:
        friend class MenuRunner;
        Script script;
        ScopedScript* previous = nullptr;
        int shown = 0;
    };
};

} // namespace Corvane::JuceCorvaneLib
