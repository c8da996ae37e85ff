#pragma once

namespace Corvane::JuceCorvaneLib
{

// A widget that can show a highlighted region of its travel: other components ask it for the
// region's parameter, and to create or remove a region. No virtual destructor: implementers are
// base parts of widgets.
class Highlightable
{
public:
    virtual int GetHighlightParamId() = 0;
    // Creates a region around the current value when there is none.
    virtual void Highlight() = 0;
    virtual void RemoveHighlight() = 0;

protected:
    ~Highlightable() = default;
};

} // namespace Corvane::JuceCorvaneLib
