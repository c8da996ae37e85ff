// Shader programs of the drawing context, compiled by the test display's software OpenGL.

#include "jucecorvanelib/src/DeclarativeUI/CorvaneContext.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"
#include "jucecorvanelib/tests/TestResources.h"

#include <juce_opengl/juce_opengl.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

class Renderer : public juce::OpenGLRenderer
{
public:
    void newOpenGLContextCreated() override { created = true; }
    void renderOpenGL() override {}
    void openGLContextClosing() override {}
    std::atomic<bool> created{false};
};

void WriteShader(const std::filesystem::path& folder, const std::string& name)
{
    const auto dir = folder / "shaders" / name;
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "vertex.glsl")
        << "#version 120\nvoid main()\n{\n    gl_Position = ftransform();\n}\n";
    std::ofstream(dir / "fragment.glsl")
        << "#version 120\nvoid main()\n{\n    gl_FragColor = vec4(1.0);\n}\n";
}

TEST(CorvaneContextGL, AProgramIsCompiledOnceUntilReleased)
{
    Testing::TempFolder folder("shaders");
    WriteShader(folder.path, "test/Flat");
    CSingleton<Resources>::getInstance()->AddNewResourcesPath(folder.path.string() + "/");

    juce::Component window;
    window.setBounds(0, 0, 64, 64);
    window.addToDesktop(0);
    window.setVisible(true);
    Renderer renderer;
    juce::OpenGLContext gl;
    gl.setRenderer(&renderer);
    gl.setContinuousRepainting(false);
    gl.attachTo(window);
    for (int i = 0; i < 500 && !renderer.created; ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
    ASSERT_TRUE(renderer.created) << "no OpenGL context on this display";

    CorvaneContext context;
    juce::OpenGLShaderProgram* first = nullptr;
    gl.executeOnGLThread(
        [&](juce::OpenGLContext&)
        {
            context.GetShaderProgram("test/Flat");
            first = context.GetCachedProgram("test/Flat");
            ASSERT_NE(first, nullptr);
            EXPECT_NE(first->getProgramID(), 0u);
            EXPECT_TRUE(first->getLastError().isEmpty()) << first->getLastError();
            context.GetShaderProgram("test/Flat");
            context.GetShaderProgram("common/Default");
            EXPECT_EQ(context.GetProgramInUse(), "common/Default");
            context.GetShaderProgram("test/Flat");
            EXPECT_EQ(context.GetCachedProgram("test/Flat"), first);
            EXPECT_EQ(context.GetCachedProgramCount(), 1u);

            context.ReleaseShaderPrograms();
            EXPECT_EQ(context.GetCachedProgramCount(), 0u);
            EXPECT_EQ(context.GetProgramInUse(), "");
            context.GetShaderProgram("test/Flat");
            ASSERT_NE(context.GetCachedProgram("test/Flat"), nullptr);
            EXPECT_NE(context.GetCachedProgram("test/Flat")->getProgramID(), 0u);
            context.ReleaseShaderPrograms();
        },
        true);
    gl.detach();
    window.removeFromDesktop();
}

} // namespace
} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
