#pragma once

// The layout element "logger_output": a log view, installed at once as the log's output.

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
class ComponentFactory;
void RegisterLogViewComponents(ComponentFactory& factory);
} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
