#pragma once

#include <juce_graphics/juce_graphics.h>

#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <string>

namespace juce
{
class Component;
class OpenGLContext;
class OpenGLShaderProgram;
} // namespace juce

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

// The drawing state that a root view shares with every widget of its tree, reached through the
// widgets' drawables: the UI scale, the OpenGL context and its render scale, the transform and
// the viewport and scissor stacks of the frame, the shader programs by name and the image that
// rendered pixels are read back into. Apart from the UI scale and the read-back fit, it is used
// on the render thread.
class CorvaneContext
{
public:
    CorvaneContext();
    ~CorvaneContext();
    CorvaneContext(const CorvaneContext&) = delete;
    CorvaneContext& operator=(const CorvaneContext&) = delete;

    // The factor by which lengths written in design units are drawn; 1 until the UI builder sets
    // it on a change of interface resolution.
    float GetUIScale() const { return m_uiScale; }
    void SetUIScale(float scale) { m_uiScale = scale; }

    // The root view; set when OpenGL starts.
    juce::Component* GetOwner() const { return m_owner; }
    void SetOwner(juce::Component* owner) { m_owner = owner; }
    // Null while no OpenGL context exists (software painting).
    juce::OpenGLContext* GetOpenGLContext() const { return m_openGLContext; }
    void SetOpenGLContext(juce::OpenGLContext* context) { m_openGLContext = context; }
    // Reset to the identity at the start of every frame.
    juce::AffineTransform& GetTransform() { return m_transform; }
    void SetTransform(const juce::AffineTransform& transform) { m_transform = transform; }
    float GetTime() const { return m_time; }
    void SetTime(float seconds) { m_time = seconds; }
    // The largest scale of the connected displays.
    float GetDisplayScale() const { return m_displayScale; }
    void SetDisplayScale(float scale) { m_displayScale = scale; }
    // Pixels of the OpenGL target per logical unit.
    float GetRenderScale() const { return m_renderScale; }
    void SetRenderScale(float scale) { m_renderScale = scale; }
    // Set (ORed in) by every widget that renders within the OpenGL context; read on the render
    // thread.
    bool IsUsedInContext() const { return m_inContext.load(); }
    void MarkUsedInContext(bool used);

    // Selects the program of that name for the following drawing ("common/Default": none),
    // compiling it from "shaders/<name>/vertex.glsl" and "fragment.glsl" on first use. A program
    // that failed to compile stays cached; its log goes to standard output.
    void GetShaderProgram(const std::string& name);
    const std::string& GetProgramInUse() const { return m_programInUse; }
    // The program cached under a name, for its uniforms; null when none.
    juce::OpenGLShaderProgram* GetCachedProgram(const std::string& name) const;
    std::size_t GetCachedProgramCount() const { return m_programs.size(); }
    // Deletes every cached program and forgets the program in use (the context is closing).
    void ReleaseShaderPrograms();
    // "shaders/<name>/<file>" prefixed with the resource folder that holds it; the bare relative
    // path when none does.
    static std::string GetShaderSourcePath(const std::string& name, const std::string& file);

    // Pushes the rectangle in pixels on the viewport stack, and its intersection with the current
    // scissor rectangle on the scissor stack; an empty intersection pushes (0, 0, 0, 0).
    void PushViewportAndScissor(const juce::Rectangle<int>& area);
    // Removes the top entry of each stack.
    void PopViewportAndScissor();
    // Scissor test, scissor box and viewport from the tops of the stacks; nothing when either is
    // empty.
    void ApplyViewportAndScissor() const;
    const std::deque<juce::Rectangle<int>>& GetViewportStack() const { return m_viewports; }
    const std::deque<juce::Rectangle<int>>& GetScissorStack() const { return m_scissors; }

    // Keeps the read-back image as large as the owner at the render scale while the context is
    // used in context; drops it otherwise.
    void FitReadBackImage();
    // Clears the read-back image and reads the current framebuffer into it (BGRA, bottom row
    // first).
    void ReadBackPixels();
    const juce::Image& GetReadBackImage() const { return m_readBackImage; }

private:
    float m_uiScale = 1.0f;
    juce::Component* m_owner = nullptr;
    juce::OpenGLContext* m_openGLContext = nullptr;
    juce::AffineTransform m_transform;
    juce::Image m_readBackImage;
    juce::uint8* m_readBackPixels = nullptr;
    float m_time = 0.0f;
    std::deque<juce::Rectangle<int>> m_scissors;
    std::deque<juce::Rectangle<int>> m_viewports;
    std::string m_programInUse;
    std::map<std::string, std::unique_ptr<juce::OpenGLShaderProgram>> m_programs;
    float m_displayScale = 1.0f;
    float m_renderScale = 1.0f;
    std::atomic<bool> m_inContext{false};
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
