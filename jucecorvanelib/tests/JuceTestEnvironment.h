#pragma once

// JUCE's message manager for the whole test program (image cache timers, components); no
// window and no display are needed for painting into images.

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <memory>

namespace Corvane::JuceCorvaneLib::Testing
{

class JuceEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { juce = std::make_unique<juce::ScopedJuceInitialiser_GUI>(); }
    void TearDown() override { juce.reset(); }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juce;
};

inline const bool juceEnvironmentRegistered = []
{
    ::testing::AddGlobalTestEnvironment(new JuceEnvironment);
    return true;
}();

} // namespace Corvane::JuceCorvaneLib::Testing
