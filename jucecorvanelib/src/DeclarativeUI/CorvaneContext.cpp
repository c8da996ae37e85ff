#include "jucecorvanelib/src/DeclarativeUI/CorvaneContext.h"

#include "basictools/Resources.h"

#include <juce_opengl/juce_opengl.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <iostream>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

using namespace juce::gl;

// A pixel edge computed in float, saturated to the int range.
int Saturated(float value)
{
    if (!(value > -2147483648.0f))
        return INT_MIN;
    if (value >= 2147483648.0f)
        return INT_MAX;
    return static_cast<int>(value);
}

// Left, top, right, bottom of a rectangle at a scale, outward to whole pixels.
juce::Rectangle<int> ToPixels(const juce::Rectangle<int>& area, float scale)
{
    const float x = static_cast<float>(area.getX()) * scale;
    const float y = static_cast<float>(area.getY()) * scale;
    const int left = Saturated(std::floor(x));
    const int top = Saturated(std::floor(y));
    const int right = Saturated(std::ceil(x + static_cast<float>(area.getWidth()) * scale));
    const int bottom = Saturated(std::ceil(y + static_cast<float>(area.getHeight()) * scale));
    // Saturated edges may lie further apart than an int can say.
    const auto extent = [](int from, int to)
    { return static_cast<int>(std::min<long long>(static_cast<long long>(to) - from, INT_MAX)); };
    return {left, top, extent(left, right), extent(top, bottom)};
}

juce::String ReadShaderSource(const std::string& path)
{
    const juce::File file{juce::String(path)};
    if (path.empty() || !juce::File::isAbsolutePath(juce::String(path)) || !file.existsAsFile())
        return {};
    return juce::StringArray::fromLines(file.loadFileAsString()).joinIntoString("\n");
}

// The shaders are written for the compatibility context; only a core-profile context needs
// them in its newer syntax.
bool IsCoreProfile()
{
    GLint mask = 0;
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &mask);
    return (mask & GL_CONTEXT_CORE_PROFILE_BIT) != 0;
}

} // namespace

CorvaneContext::CorvaneContext() = default;
CorvaneContext::~CorvaneContext() = default;

void CorvaneContext::MarkUsedInContext(bool used)
{
    if (used)
        m_inContext.store(true);
}

juce::OpenGLShaderProgram* CorvaneContext::GetCachedProgram(const std::string& name) const
{
    const auto it = m_programs.find(name);
    return it == m_programs.end() ? nullptr : it->second.get();
}

std::string CorvaneContext::GetShaderSourcePath(const std::string& name, const std::string& file)
{
    const std::string relative = "shaders/" + name + "/" + file;
    std::string path;
    if (!CSingleton<Resources>::getInstance()->GetFilePath(relative, path))
        return relative;
    return path;
}

void CorvaneContext::GetShaderProgram(const std::string& name)
{
    if (name.empty() || name == m_programInUse)
        return;
    if (name == "common/Default")
    {
        glUseProgram(0);
        m_programInUse = name;
        return;
    }
    if (juce::OpenGLShaderProgram* cached = GetCachedProgram(name))
    {
        cached->use();
        m_programInUse = name;
        return;
    }
    juce::OpenGLContext* active = juce::OpenGLContext::getCurrentContext();
    if (active == nullptr)
        return;
    auto program = std::make_unique<juce::OpenGLShaderProgram>(*active);
    const bool core = IsCoreProfile();
    juce::String vertex = ReadShaderSource(GetShaderSourcePath(name, "vertex.glsl"));
    juce::String fragment = ReadShaderSource(GetShaderSourcePath(name, "fragment.glsl"));
    if (core)
    {
        vertex = juce::OpenGLHelpers::translateVertexShaderToV3(vertex);
        fragment = juce::OpenGLHelpers::translateFragmentShaderToV3(fragment);
    }
    program->addVertexShader(vertex);
    program->addFragmentShader(fragment);
    program->link();
    const juce::String log = program->getLastError();
    if (log.isNotEmpty())
        std::cout << log << "\n";
    program->use();
    m_programs[name] = std::move(program);
    m_programInUse = name;
}

void CorvaneContext::ReleaseShaderPrograms()
{
    m_programs.clear();
    m_programInUse.clear();
}

void CorvaneContext::PushViewportAndScissor(const juce::Rectangle<int>& area)
{
    const juce::Rectangle<int> pixels = ToPixels(area, m_renderScale);
    m_viewports.push_back(pixels);
    if (m_scissors.empty())
    {
        m_scissors.push_back(pixels);
        return;
    }
    const juce::Rectangle<int> top = m_scissors.back();
    const long long nx = std::max<long long>(top.getX(), pixels.getX());
    const long long ny = std::max<long long>(top.getY(), pixels.getY());
    const long long nw = std::min<long long>(static_cast<long long>(top.getX()) + top.getWidth(),
                                             static_cast<long long>(pixels.getX()) + pixels.getWidth()) -
                         nx;
    const long long nh = std::min<long long>(static_cast<long long>(top.getY()) + top.getHeight(),
                                             static_cast<long long>(pixels.getY()) + pixels.getHeight()) -
                         ny;
    if (nw < 0 || nh < 0)
        m_scissors.emplace_back(0, 0, 0, 0);
    else
        m_scissors.emplace_back(static_cast<int>(nx), static_cast<int>(ny), static_cast<int>(nw),
                                static_cast<int>(nh));
}

void CorvaneContext::PopViewportAndScissor()
{
    if (!m_viewports.empty())
        m_viewports.pop_back();
    if (!m_scissors.empty())
        m_scissors.pop_back();
}

void CorvaneContext::ApplyViewportAndScissor() const
{
    if (m_viewports.empty() || m_scissors.empty())
        return;
    const juce::Rectangle<int>& scissor = m_scissors.back();
    const juce::Rectangle<int>& viewport = m_viewports.back();
    glEnable(GL_SCISSOR_TEST);
    glScissor(scissor.getX(), scissor.getY(), scissor.getWidth(), scissor.getHeight());
    glViewport(viewport.getX(), viewport.getY(), viewport.getWidth(), viewport.getHeight());
}

void CorvaneContext::FitReadBackImage()
{
    if (!m_inContext.load())
    {
        m_readBackImage = juce::Image();
        m_readBackPixels = nullptr;
        return;
    }
    if (m_owner == nullptr || m_owner->getWidth() <= 0 || m_owner->getHeight() <= 0)
        return;
    const juce::Rectangle<int> needed = ToPixels(m_owner->getBounds(), m_renderScale);
    if (m_readBackImage.isValid() && m_readBackImage.getWidth() >= needed.getWidth() &&
        m_readBackImage.getHeight() >= needed.getHeight())
        return;
    if (needed.getWidth() <= 0 || needed.getHeight() <= 0)
        return;
    m_readBackImage = juce::Image(juce::Image::ARGB, needed.getWidth(), needed.getHeight(), true,
                                  juce::SoftwareImageType());
    const juce::Image::BitmapData data(m_readBackImage, juce::Image::BitmapData::readWrite);
    m_readBackPixels = data.data;
}

void CorvaneContext::ReadBackPixels()
{
    if (!m_readBackImage.isValid() || m_readBackPixels == nullptr)
        return;
    m_readBackImage.clear(m_readBackImage.getBounds());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_readBackImage.getWidth(), m_readBackImage.getHeight(), GL_BGRA, GL_UNSIGNED_BYTE,
                 m_readBackPixels);
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
