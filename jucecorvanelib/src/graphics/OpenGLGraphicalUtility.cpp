#include "jucecorvanelib/src/graphics/OpenGLGraphicalUtility.h"

#include "basictools/SourceFile.h"
#include "logging/Log.h"

#include <juce_opengl/juce_opengl.h>

#include <algorithm>
#include <cmath>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using namespace juce::gl;
using Point = juce::Point<float>;

Point Normalised(Point p)
{
    const float length = std::sqrt(p.x * p.x + p.y * p.y);
    return length > 0.0f ? Point(p.x / length, p.y / length) : Point();
}

float Dot(Point a, Point b)
{
    return a.x * b.x + a.y * b.y;
}

void SetColour(juce::Colour colour)
{
    glColor4f(colour.getFloatRed(), colour.getFloatGreen(), colour.getFloatBlue(), colour.getFloatAlpha());
}

// Draws a flat vertex list (x, y pairs) with the colour in the given mode.
void DrawVertexArray(const std::vector<float>& vertices, juce::Colour colour, GLenum mode, int line)
{
    SetColour(colour);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 8, vertices.data());
    glDrawArrays(mode, 0, static_cast<GLsizei>(vertices.size() / 2));
    glDisableClientState(GL_VERTEX_ARRAY);
    OpenGLGraphicalUtility::CheckGLError(SL_SOURCE_FILE, line);
}

// Helpers that draw into a frame buffer of their own hand the previous target back instead of the
// window's, so that they also work inside a frame composed off screen.
GLint BoundFrameBuffer()
{
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    return bound;
}

// The points 0..n of an ellipse by the rotation recurrence (one sine and cosine per shape).
template <typename F> void ForEachEllipsePoint(float radiusX, float radiusY, F&& f)
{
    const int n = OpenGLGraphicalUtility::EllipseSegmentCount(radiusX, radiusY);
    const float step = juce::MathConstants<float>::twoPi / static_cast<float>(n);
    const float cosStep = std::cos(step);
    const float sinStep = std::sin(step);
    float s = 0.0f;
    float c = 1.0f;
    for (int i = 0; i <= n; ++i)
    {
        f(s, c);
        const float nextS = s * cosStep - c * sinStep;
        const float nextC = c * cosStep + s * sinStep;
        s = nextS;
        c = nextC;
    }
}

const char* GLErrorName(unsigned int code)
{
    switch (code)
    {
    case GL_INVALID_ENUM:
        return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE:
        return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION:
        return "GL_INVALID_OPERATION";
    case GL_OUT_OF_MEMORY:
        return "GL_OUT_OF_MEMORY";
    default:
        return "Unknown error";
    }
}

} // namespace

int OpenGLGraphicalUtility::EllipseSegmentCount(float radiusX, float radiusY)
{
    return static_cast<int>(std::max(20.0f, 0.5f * std::max(radiusX, radiusY)));
}

std::vector<float> OpenGLGraphicalUtility::EllipseFanVertices(Point centre, float radiusX, float radiusY)
{
    std::vector<float> vertices{centre.x, centre.y};
    ForEachEllipsePoint(radiusX, radiusY,
                        [&](float s, float c) {
                            AddVertex(vertices, {centre.x + s * radiusX, centre.y + c * radiusY});
                        });
    return vertices;
}

std::vector<float> OpenGLGraphicalUtility::EllipseRingVertices(Point centre, float radiusX, float radiusY,
                                                               float thickness)
{
    const float half = thickness / 2.0f;
    std::vector<float> vertices;
    ForEachEllipsePoint(
        radiusX, radiusY,
        [&](float s, float c)
        {
            AddVertex(vertices, {centre.x + s * (radiusX + half), centre.y + c * (radiusY + half)});
            AddVertex(vertices, {centre.x + s * (radiusX - half), centre.y + c * (radiusY - half)});
        });
    return vertices;
}

void OpenGLGraphicalUtility::ComputeArcPoints(Polyline& out, int count, Point centre, float radius,
                                              float start, float end)
{
    if (start >= end || count < 1)
        return;
    out.reserve(out.size() + static_cast<std::size_t>(count) + 1);
    const float step = (end - start) * (1.0f / static_cast<float>(count));
    for (int i = 0; i <= count; ++i)
    {
        const float a = start + static_cast<float>(i) * step;
        out.emplace_back(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a));
    }
}

void OpenGLGraphicalUtility::PathToPolylines(const juce::Path& path, std::vector<Polyline>& out)
{
    bool drawsSomething = false;
    for (juce::Path::Iterator it(path); !drawsSomething && it.next();)
        drawsSomething = it.elementType == juce::Path::Iterator::lineTo ||
                         it.elementType == juce::Path::Iterator::quadraticTo ||
                         it.elementType == juce::Path::Iterator::cubicTo;
    if (!drawsSomething)
        return;
    bool startNew = true;
    for (juce::PathFlatteningIterator it(path, juce::AffineTransform(), 0.6f); it.next();)
    {
        if (startNew)
            out.emplace_back();
        out.back().emplace_back(it.x1, it.y1);
        startNew = it.closesSubPath;
        if (it.closesSubPath)
            out.back().emplace_back(it.x2, it.y2);
    }
}

void OpenGLGraphicalUtility::BezierSegmentsToPoints(const std::vector<CubicSegment>& segments, Polyline& out)
{
    out.clear();
    if (segments.empty())
        return;
    out.reserve(20 * segments.size() + 1);
    for (const CubicSegment& p : segments)
    {
        for (float t = 0.0f; t < 1.0f; t += 0.05f)
        {
            const float u = 1.0f - t;
            const float a = u * u * u;
            const float b = 3.0f * u * u * t;
            const float c = 3.0f * u * t * t;
            const float d = t * t * t;
            out.emplace_back(a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x,
                             a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y);
        }
    }
    out.push_back(segments.back()[3]);
}

void OpenGLGraphicalUtility::PolylineToTriangleStrip(const Polyline& points, std::vector<float>& out,
                                                     float thickness)
{
    out.clear();
    const std::size_t n = points.size();
    if (n < 2)
        return;
    const float h = thickness / 2.0f;
    Polyline work;
    std::size_t lastIndex = 0;
    if (n >= 3 && points.front().getDistanceFrom(points.back()) < 0.0001f)
    {
        // Closed: every edge once, the first edge once more, each with both neighbours.
        work.push_back(points[n - 2]);
        work.insert(work.end(), points.begin(), points.end() - 1);
        work.push_back(points[0]);
        work.push_back(points[1]);
        work.push_back(points[2]);
        lastIndex = n;
    }
    else
    {
        // Open: both ends extended by mirroring, so that they end square.
        work.push_back(points[0] * 2.0f - points[1]);
        work.insert(work.end(), points.begin(), points.end());
        work.push_back(points[n - 1] * 2.0f - points[n - 2]);
        lastIndex = n - 1;
    }

    for (std::size_t i = 1; i <= lastIndex; ++i)
    {
        const Point a = work[i - 1], b = work[i], c = work[i + 1], d = work[i + 2];
        const Point u1 = Normalised(b - a), u2 = Normalised(c - b), u3 = Normalised(d - c);
        const Point l1(-u1.y, u1.x), l2(-u2.y, u2.x);

        Point start;
        if (Dot(u1, u2) >= -0.75f)
        {
            const Point t = Normalised(u1 + u2);
            start = Point(-t.y, t.x) * (h / Dot(t, u2));
        }
        else
        {
            // A sharp turn: a small fan closes the outer side.
            if (u1.y * u2.x - u1.x * u2.y > 0.0f)
            {
                AddVertex(out, b + l1 * h);
                AddVertex(out, b + l2 * h);
            }
            else
            {
                AddVertex(out, b - l2 * h);
                AddVertex(out, b - l1 * h);
            }
            AddVertex(out, b);
            start = l2 * h;
        }
        AddVertex(out, b + start);
        AddVertex(out, b - start);

        Point end;
        if (Dot(u2, u3) >= -0.75f)
        {
            const Point t = Normalised(u2 + u3);
            end = Point(-t.y, t.x) * (h / Dot(t, u2));
        }
        else
        {
            end = l2 * h;
        }
        AddVertex(out, c + end);
        AddVertex(out, c - end);
    }
}

void OpenGLGraphicalUtility::AddVertex(std::vector<float>& out, Point point)
{
    out.push_back(point.x);
    out.push_back(point.y);
}

void OpenGLGraphicalUtility::FillRect(const juce::Rectangle<float>& area, juce::Colour colour)
{
    const std::vector<float> strip{area.getX(), area.getY(),      area.getRight(), area.getY(),
                                   area.getX(), area.getBottom(), area.getRight(), area.getBottom()};
    DrawVertexArray(strip, colour, GL_TRIANGLE_STRIP, __LINE__);
}

void OpenGLGraphicalUtility::FillEllipse(juce::Colour colour, Point centre, float radiusX, float radiusY)
{
    DrawVertexArray(EllipseFanVertices(centre, radiusX, radiusY), colour, GL_TRIANGLE_FAN, __LINE__);
}

void OpenGLGraphicalUtility::DrawEllipse(juce::Colour colour, Point centre, float radiusX, float radiusY,
                                         float thickness)
{
    DrawVertexArray(EllipseRingVertices(centre, radiusX, radiusY, thickness), colour, GL_TRIANGLE_STRIP,
                    __LINE__);
}

void OpenGLGraphicalUtility::DrawArcBand(int count, juce::Colour colourA, juce::Colour colourB, Point centre,
                                         float radiusA, float radiusB, float start, float end)
{
    Polyline arcA, arcB;
    ComputeArcPoints(arcA, count, centre, radiusA, start, end);
    ComputeArcPoints(arcB, count, centre, radiusB, start, end);
    if (arcA.size() < 2)
        return;
    glBegin(GL_QUADS);
    for (std::size_t i = 0; i + 1 < arcA.size(); ++i)
    {
        SetColour(colourA);
        glVertex2f(arcA[i].x, arcA[i].y);
        glVertex2f(arcA[i + 1].x, arcA[i + 1].y);
        SetColour(colourB);
        glVertex2f(arcB[i + 1].x, arcB[i + 1].y);
        glVertex2f(arcB[i].x, arcB[i].y);
    }
    glEnd();
}

void OpenGLGraphicalUtility::DrawPolylineGradientBand(const Polyline& points, juce::Colour inner,
                                                      juce::Colour outer, float width)
{
    const std::size_t n = points.size();
    if (n < 3)
        return;
    const bool closed = points.front() == points.back();
    glBegin(GL_QUAD_STRIP);
    for (std::size_t k = 0; k < n; ++k)
    {
        SetColour(inner);
        glVertex2f(points[k].x, points[k].y);
        SetColour(outer);
        Point direction;
        if (closed)
        {
            const std::size_t prev = k == 0 ? n - 2 : k - 1;
            const std::size_t next = k == n - 1 ? 1 : k + 1;
            direction = Normalised(points[k] - points[prev]) + Normalised(points[next] - points[k]);
        }
        else if (k == 0)
        {
            direction = Normalised(points[1] - points[0]);
        }
        else if (k == n - 1)
        {
            direction = Normalised(points[k] - points[k - 1]);
        }
        else
        {
            direction = Normalised(points[k] - points[k - 1]) + Normalised(points[k + 1] - points[k]);
        }
        const Point t = Normalised(direction);
        glVertex2f(points[k].x + width * t.y, points[k].y - width * t.x);
    }
    glEnd();
}

void OpenGLGraphicalUtility::DrawThroughStencil(const float* vertices, int count, int first, int strideBytes,
                                                const DrawFunction& draw, unsigned int mode)
{
    if (vertices == nullptr || count == 0)
        return;
    glEnable(GL_STENCIL_TEST);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilFunc(GL_NEVER, 0, 1);
    glStencilOp(GL_INVERT, GL_INVERT, GL_INVERT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, strideBytes, vertices);
    glDrawArrays(static_cast<GLenum>(mode), first, count);
    glDisableClientState(GL_VERTEX_ARRAY);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilFunc(GL_EQUAL, 1, 1);
    glStencilOp(GL_ZERO, GL_ZERO, GL_ZERO);
    draw();
    glDisable(GL_STENCIL_TEST);
    glClear(GL_STENCIL_BUFFER_BIT);
}

void OpenGLGraphicalUtility::FillPath(const std::vector<float>& vertices, const juce::Rectangle<float>& area,
                                      juce::Colour colour, unsigned int mode)
{
    DrawThroughStencil(
        vertices.empty() ? nullptr : vertices.data(), static_cast<int>(vertices.size() / 2), 0, 0,
        [area, colour] { FillRect(area, colour); }, mode);
}

void OpenGLGraphicalUtility::DrawSegments(const Point* points, int count, int margin,
                                          const juce::Rectangle<float>& area, const ProgramCallback& callback,
                                          juce::OpenGLShaderProgram* program)
{
    if (count <= 0 || points == nullptr || program == nullptr)
        return;
    const float m = static_cast<float>(margin);
    const GLuint id = program->getProgramID();
    const auto location = [id](const char* name) { return glGetUniformLocation(id, name); };
    int start = 0;
    int remaining = count;
    int iteration = 0;
    while (true)
    {
        const int k = std::min(remaining, 64);
        const float left = points[start].x;
        const int last = start + k - 1;
        float right = 0.0f;
        int edge = last;
        if (remaining > 64)
        {
            int j = last;
            while (j > start && points[last].x - points[j].x < m)
                --j;
            right = points[j].x;
            edge = j;
        }
        else
        {
            right = points[last].x + m;
        }
        glUniform1fv(location("segments"), 128, &points[start].x);
        glUniform1i(location("nb_segments"), k);
        glUniform1f(location("width"), right - left);
        glUniform1f(location("total_width"), area.getWidth());
        glUniform1f(location("offset_x"), left);
        glUniform1f(location("height"), area.getHeight());
        glUniform1i(location("iter"), iteration);
        callback(program);
        const float height = area.getHeight();
        glBegin(GL_QUADS);
        glTexCoord2f(0.0f, 0.0f);
        glVertex2f(left, 0.0f);
        glTexCoord2f(0.0f, 1.0f);
        glVertex2f(left, height);
        glTexCoord2f(1.0f, 1.0f);
        glVertex2f(right, height);
        glTexCoord2f(1.0f, 0.0f);
        glVertex2f(right, 0.0f);
        glEnd();
        if (remaining <= k)
            break;
        int next = edge;
        while (next > start && right - points[next].x < m)
            --next;
        // Consecutive chunks overlap by the margin, and each starts after the previous one.
        start = std::max(next, start + 1);
        remaining = count - start;
        ++iteration;
    }
}

int OpenGLGraphicalUtility::RenderToFrameBuffer(juce::OpenGLFrameBuffer* frameBuffer,
                                                juce::Colour clearColour, const DrawFunction& draw,
                                                Point viewSize)
{
    if (frameBuffer == nullptr)
        return -1;
    const bool bound = frameBuffer->isValid();
    const GLint previous = BoundFrameBuffer();
    if (bound)
        glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer->getFrameBufferID());
    const int fbWidth = frameBuffer->getWidth();
    const int fbHeight = frameBuffer->getHeight();
    glViewport(0, 0, fbWidth, fbHeight);
    glScissor(0, 0, fbWidth, fbHeight);
    glEnable(GL_SCISSOR_TEST);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const bool useView = viewSize.x > 0.0f && viewSize.y > 0.0f;
    glOrtho(0.0, useView ? viewSize.x : fbWidth, 0.0, useView ? viewSize.y : fbHeight, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_ONE);
    glClearColor(clearColour.getFloatRed(), clearColour.getFloatGreen(), clearColour.getFloatBlue(),
                 clearColour.getFloatAlpha());
    glClear(GL_COLOR_BUFFER_BIT);
    draw();
    if (bound)
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    return bound ? static_cast<int>(frameBuffer->getTextureID()) : 0;
}

void OpenGLGraphicalUtility::RenderIntoFrameBufferPreservingState(juce::OpenGLFrameBuffer* frameBuffer,
                                                                  const DrawFunction& draw)
{
    if (frameBuffer == nullptr)
        return;
    const GLint previous = BoundFrameBuffer();
    glPushMatrix();
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer->getFrameBufferID());
    glViewport(0, 0, frameBuffer->getWidth(), frameBuffer->getHeight());
    glScissor(0, 0, frameBuffer->getWidth(), frameBuffer->getHeight());
    glEnable(GL_SCISSOR_TEST);
    glLoadIdentity();
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_ONE);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    draw();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glPopAttrib();
    glPopMatrix();
}

void OpenGLGraphicalUtility::DrawTexture(unsigned int texture, int width, int height, bool mirrored,
                                         bool clear)
{
    glOrtho(0.0, width, 0.0, height, -1.0, 1.0);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    if (clear)
        glClear(GL_COLOR_BUFFER_BIT);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float u0 = mirrored ? 1.0f : 0.0f;
    const float u1 = mirrored ? 0.0f : 1.0f;
    glBegin(GL_QUADS);
    glTexCoord2f(u0, u0);
    glVertex2f(0.0f, 0.0f);
    glTexCoord2f(u0, u1);
    glVertex2f(0.0f, h);
    glTexCoord2f(u1, u1);
    glVertex2f(w, h);
    glTexCoord2f(u1, u0);
    glVertex2f(w, 0.0f);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void OpenGLGraphicalUtility::CopyTexture(unsigned int source, unsigned int destination,
                                         unsigned int frameBuffer, int width, int height, bool mirrored,
                                         bool clear)
{
    const GLint previous = BoundFrameBuffer();
    glActiveTexture(GL_TEXTURE0);
    glPushMatrix();
    glLoadIdentity();
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    glBindTexture(GL_TEXTURE_2D, destination);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, destination, 0);
    DrawTexture(source, width, height, mirrored, clear);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glPopMatrix();
}

void OpenGLGraphicalUtility::DrawEdgeShade(float width, float height, float fadeWidth, float fadeHeight,
                                           float opacity)
{
    const juce::Colour edge = juce::Colours::black.withAlpha(opacity);
    const juce::Colour clear = juce::Colours::transparentBlack;
    const auto band = [&](Point a, Point b, Point c, Point d)
    {
        SetColour(edge);
        glVertex2f(a.x, a.y);
        glVertex2f(b.x, b.y);
        SetColour(clear);
        glVertex2f(c.x, c.y);
        glVertex2f(d.x, d.y);
    };
    glBegin(GL_QUADS);
    band({0.0f, 0.0f}, {0.0f, height}, {fadeWidth, height}, {fadeWidth, 0.0f});
    band({width, 0.0f}, {width, height}, {width - fadeWidth, height}, {width - fadeWidth, 0.0f});
    band({0.0f, 0.0f}, {width, 0.0f}, {width, fadeHeight}, {0.0f, fadeHeight});
    band({0.0f, height}, {width, height}, {width, height - fadeHeight}, {0.0f, height - fadeHeight});
    glEnd();
}

void OpenGLGraphicalUtility::ResetStateAfterJucePainting()
{
    glUseProgram(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    GLint attributes = 0;
    glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &attributes);
    for (GLint i = 0; i < attributes; ++i)
        glDisableVertexAttribArray(static_cast<GLuint>(i));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
}

void OpenGLGraphicalUtility::CheckGLError(const char* file, int line)
{
    CheckGLError(file, line, [] { return static_cast<unsigned int>(glGetError()); });
}

void OpenGLGraphicalUtility::CheckGLError(const char* file, int line,
                                          const std::function<unsigned int()>& nextError)
{
    for (unsigned int code = nextError(); code != GL_NO_ERROR; code = nextError())
        WriteLog("gui", ELogLevel::Warning, "[OpenGL Error] ", code, ": ", GLErrorName(code), " at ", file,
                 ": ", line);
}

} // namespace Corvane::JuceCorvaneLib
