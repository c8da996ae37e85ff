#pragma once

// The layout elements of the dialogs and popups: "dialog", "okcanceldialog" and "message-popup".

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
class ComponentFactory;
void RegisterDialogComponents(ComponentFactory& factory);
} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
