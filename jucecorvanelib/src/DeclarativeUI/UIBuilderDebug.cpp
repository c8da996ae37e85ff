// The builder's development aids: the debug tool window and its controller, the component
// editor attached to every named component, and the mode marker files.

#include "basictools/Resources.h"
#include "basictools/StandardFolders.h"
#include "jucecorvanelib/src/DeclarativeUI/IDebugToolWindow.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilder.h"

#include <fstream>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

juce::Component* UIBuilder::GetDebugWindow()
{
    return debugWindow ? &debugWindow->GetWindow() : nullptr;
}

void UIBuilder::OpenDebugWindow(bool flag)
{
    if (debugWindow || !debugWindowFactory)
        return;
    debugWindow = debugWindowFactory(presetManager, flag);
    if (!debugWindow)
        return;
    debugWindow->SetCloseCallback(
        [this]
        {
            // The window goes after the callback has returned, not from inside it.
            juce::MessageManager::callAsync([this] { DestroyDebugWindow(); });
        });
    juce::Component& window = debugWindow->GetWindow();
    window.setBounds(100, 100, 500, 680);
    debugWindow->UseNativeTitleBar();
    window.setVisible(true);
    SetDebugController(debugWindow->GetController());
}

void UIBuilder::DestroyDebugWindow()
{
    SetDebugController(nullptr);
    debugWindow.reset();
}

void UIBuilder::SetDebugController(ISmartComponentListener* controller)
{
    if (controller == debugController)
        return;
    for (const auto& [name, component] : shared.namedComponents)
    {
        if (component == nullptr)
            continue;
        if (debugController != nullptr)
            component->RemoveListener(debugController);
        component->debugHighlight = false;
    }
    debugController = controller;
    if (controller == nullptr)
        return;
    if (debugWindow && debugWindow->GetController() == controller)
        debugWindow->SetOwnerView(ownerView);
    for (const auto& [name, component] : shared.namedComponents)
    {
        if (component == nullptr)
            continue;
        component->AddListener(controller);
        component->debugHighlight = true;
    }
}

void UIBuilder::SetComponentEditor(ISmartComponentListener* editor, std::function<void(SShared&)> initialise)
{
    if (editor == componentEditor)
        return;
    for (const auto& [name, component] : shared.namedComponents)
    {
        if (component != nullptr && componentEditor != nullptr)
            component->RemoveListener(componentEditor);
    }
    componentEditor = editor;
    if (editor == nullptr)
        return;
    for (const auto& [name, component] : shared.namedComponents)
    {
        if (component != nullptr)
            component->AddListener(editor);
    }
    if (initialise)
        initialise(shared);
}

bool UIBuilder::HasModeFile(const std::string& mode)
{
    std::string folder;
    if (!GetStandardFolderPath(StandardFolder::kProgramData, folder))
        return false;
    std::ifstream file(folder + "Corvane/" + mode + "mode.txt");
    return file.good();
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
