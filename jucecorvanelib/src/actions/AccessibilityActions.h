#pragma once

// The layout's "accessibilitylayer" element, read by the builder's accessibility layers manager.

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
class ActionFactory;
void RegisterAccessibilityActions(ActionFactory& factory);
} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
