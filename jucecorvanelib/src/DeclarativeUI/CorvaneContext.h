#pragma once

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

// The drawing state that a root view shares with every widget of its tree, reached through the
// widgets' drawables. The drawables read only its UI scale: the factor by which lengths written in
// design units are multiplied when they are drawn.
class CorvaneContext
{
public:
    // 1 until the UI builder sets it on a change of interface resolution.
    float GetUIScale() const { return m_uiScale; }
    void SetUIScale(float scale) { m_uiScale = scale; }

private:
    float m_uiScale = 1.0f;
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
