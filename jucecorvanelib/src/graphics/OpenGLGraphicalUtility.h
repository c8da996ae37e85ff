#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <functional>
#include <vector>

namespace juce
{
class OpenGLFrameBuffer;
class OpenGLShaderProgram;
} // namespace juce

namespace Corvane::JuceCorvaneLib
{

// The drawing toolbox of the OpenGL-rendered widgets: ellipses, arcs and ring bands, stencil
// fills, thick polylines as triangle strips, curves drawn by a segment shader, frame-buffer and
// texture helpers and the GL error check. Stateless; the drawing functions run on the render
// thread with the context current and use the fixed-function (compatibility) pipeline.
class OpenGLGraphicalUtility
{
public:
    class GaussianBlur;

    using Polyline = std::vector<juce::Point<float>>;
    // Start, first control, second control, end.
    using CubicSegment = std::array<juce::Point<float>, 4>;
    using DrawFunction = std::function<void()>;
    using ProgramCallback = std::function<void(juce::OpenGLShaderProgram*)>;

    // ---- Geometry (no OpenGL) ----
    // max(20, 0.5 × the larger radius), truncated.
    static int EllipseSegmentCount(float radiusX, float radiusY);
    // The fan of FillEllipse: the centre, then the points 0..n (x, y pairs).
    static std::vector<float> EllipseFanVertices(juce::Point<float> centre, float radiusX, float radiusY);
    // The ring strip of DrawEllipse: for each point 0..n its outer then its inner vertex.
    static std::vector<float> EllipseRingVertices(juce::Point<float> centre, float radiusX, float radiusY,
                                                  float thickness);
    // Appends count + 1 points of the arc; nothing when start >= end.
    static void ComputeArcPoints(Polyline& out, int count, juce::Point<float> centre, float radius,
                                 float start, float end);
    // Appends the path's flattened sub-paths; consecutive open sub-paths share one polyline.
    static void PathToPolylines(const juce::Path& path, std::vector<Polyline>& out);
    // Replaces the output by 20 samples per segment and the last end point.
    static void BezierSegmentsToPoints(const std::vector<CubicSegment>& segments, Polyline& out);
    // Replaces the output by the vertices of a triangle strip covering the polyline.
    static void PolylineToTriangleStrip(const Polyline& points, std::vector<float>& out, float thickness);
    static void AddVertex(std::vector<float>& out, juce::Point<float> point);

    // ---- Drawing (render thread) ----
    static void FillRect(const juce::Rectangle<float>& area, juce::Colour colour);
    static void FillEllipse(juce::Colour colour, juce::Point<float> centre, float radiusX, float radiusY);
    static void DrawEllipse(juce::Colour colour, juce::Point<float> centre, float radiusX, float radiusY,
                            float thickness);
    // Quads between two concentric arcs, colour A on arc A and colour B on arc B.
    static void DrawArcBand(int count, juce::Colour colourA, juce::Colour colourB, juce::Point<float> centre,
                            float radiusA, float radiusB, float start, float end);
    // A band along the polyline, the inner colour on it and the outer colour `width` to one side.
    static void DrawPolylineGradientBand(const Polyline& points, juce::Colour inner, juce::Colour outer,
                                         float width);
    // Fills the primitive into the stencil (even-odd), then runs `draw` restricted to it.
    static void DrawThroughStencil(const float* vertices, int count, int first, int strideBytes,
                                   const DrawFunction& draw, unsigned int mode);
    static void FillPath(const std::vector<float>& vertices, const juce::Rectangle<float>& area,
                         juce::Colour colour, unsigned int mode);
    // Draws a curve with the segment shader already in use, 64 points per quad. The caller follows
    // its `count` points with 64 zero points.
    static void DrawSegments(const juce::Point<float>* points, int count, int margin,
                             const juce::Rectangle<float>& area, const ProgramCallback& callback,
                             juce::OpenGLShaderProgram* program);
    // Renders into the frame buffer; its texture id, -1 for none.
    static int RenderToFrameBuffer(juce::OpenGLFrameBuffer* frameBuffer, juce::Colour clearColour,
                                   const DrawFunction& draw, juce::Point<float> viewSize);
    static void RenderIntoFrameBufferPreservingState(juce::OpenGLFrameBuffer* frameBuffer,
                                                     const DrawFunction& draw);
    static void DrawTexture(unsigned int texture, int width, int height, bool mirrored, bool clear);
    static void CopyTexture(unsigned int source, unsigned int destination, unsigned int frameBuffer,
                            int width, int height, bool mirrored, bool clear);
    // Black at `opacity` on the four edges, fading to transparent inwards.
    static void DrawEdgeShade(float width, float height, float fadeWidth, float fadeHeight, float opacity);

    // JUCE's OpenGL renderer leaves its shader program, buffers and vertex attributes bound: they
    // are unbound so that the fixed-function drawing that follows works.
    static void ResetStateAfterJucePainting();

    // Logs every pending GL error on "gui" as a warning.
    static void CheckGLError(const char* file, int line);
    // The same with the errors taken from `nextError` until it answers 0 (GL_NO_ERROR).
    static void CheckGLError(const char* file, int line, const std::function<unsigned int()>& nextError);
};

} // namespace Corvane::JuceCorvaneLib
