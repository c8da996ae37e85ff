#pragma once

#include "jucecorvanelib/tests/JuceTestEnvironment.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace UpdaterTest
{

using Corvane::JuceCorvaneLib::Testing::JuceEnvironment;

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
