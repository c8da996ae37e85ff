#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace UpdaterTest
{

// JUCE's message manager for the whole test program.
class JuceEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { juce = std::make_unique<juce::ScopedJuceInitialiser_GUI>(); }
    void TearDown() override { juce.reset(); }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juce;
};

// Writes an image into the build's test-artefacts folder for a look.
inline void SaveArtefact(const juce::Image& image, const std::string& name)
{
    const char* build = std::getenv("SL_TEST_BINARY_DIR");
    const auto folder = std::filesystem::path(build != nullptr ? build : ".") / "test-artefacts" / "updater";
    std::filesystem::create_directories(folder);
    juce::File file((folder / name).string());
    file.deleteFile();
    juce::FileOutputStream out(file);
    juce::PNGImageFormat().writeImageToStream(image, out);
}

} // namespace UpdaterTest
