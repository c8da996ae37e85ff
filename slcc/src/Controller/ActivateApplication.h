#pragma once

namespace Corvane::SonicLoom
{

// Brings the application to the front: its visible top-level windows are restored when minimised
// and raised, the first of them with the keyboard focus. Message thread; nothing without a window.
void ActivateApplication();

} // namespace Corvane::SonicLoom
