#pragma once

// The OpenGL pass of one smart child inside its parent's pass, for containers whose children
// are not all direct JUCE children (a scrolled child inside a viewport).

#include <juce_gui_basics/juce_gui_basics.h>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

class SmartComponent;

// Renders a visible child in its own viewport and scissor, transformed and rotated as it is drawn:
// bounds are the child's area in the parent's coordinates, origin is the parent's place in the
// drawing context (the parent's context is used).
void RenderSmartChildOpenGL(const SmartComponent& parent, SmartComponent& child, juce::Rectangle<int> bounds,
                            juce::Point<int> origin);

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
