#pragma once

namespace Corvane::JuceCorvaneLib
{

// A widget that draws the OpenGL background of a root view, once per frame before the widget
// tree (named by the layout's "opengl-bg" attribute).
class IOpenGLBackground
{
public:
    virtual ~IOpenGLBackground() = default;
    virtual void RenderOpenGLBackground() = 0;
};

} // namespace Corvane::JuceCorvaneLib
