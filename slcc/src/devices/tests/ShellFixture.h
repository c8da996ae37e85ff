#pragma once
// A device controller on this (the message) thread with the application's parameters and one
// model's parameters loaded from the tree's resources, and a view that records every value the
// GUI side stores.

#include "basictools/Resources.h"
#include "jucecorvanelib/src/DeclarativeUI/IViewControlled.h"
#include "slcc/src/Controller/SonicloomController.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Corvane::SonicLoom::Testing
{

class RecordingView : public JuceCorvaneLib::DeclarativeUI::IViewControlled
{
public:
    explicit RecordingView(USBParameterDescriptors& set_) : set(set_) {}
    void UpdateViewFromModel(std::uint32_t id) override
    {
        const float value = set.GetParamById(id).value.GetFloat();
        std::lock_guard<std::mutex> lock(mutex);
        stored.emplace_back(id, value);
    }
    std::string GetParamValueString(std::uint32_t) override { return {}; }
    // The values stored for one parameter, in order.
    std::vector<float> Values(std::uint32_t id)
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<float> out;
        for (const auto& [i, v] : stored)
            if (i == id)
                out.push_back(v);
        return out;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(mutex);
        stored.clear();
    }

private:
    USBParameterDescriptors& set;
    std::mutex mutex;
    std::vector<std::pair<std::uint32_t, float>> stored;
};

// `Controller` is the device controller or a test's subclass of it.
template <class Controller> class ShellOf
{
public:
    // `model` is a folder under resources/devices; empty for the application's parameters only.
    explicit ShellOf(const std::string& model) : view(shell.GetParameterDescriptors())
    {
        log.Clear();
        const char* source = std::getenv("SL_SOURCE_DIR");
        EXPECT_NE(source, nullptr);
        const std::string resources = std::string(source != nullptr ? source : ".") + "/resources/";
        CSingleton<Resources>::getInstance()->SetResourcesFolder(resources);
        auto& set = shell.GetParameterDescriptors();
        EXPECT_TRUE(set.LoadBaseParameters());
        if (!model.empty())
        {
            EXPECT_TRUE(set.LoadDeviceParameters(resources + "devices/" + model + "/param.xml"));
        }
        for (const auto& table : {&set.GetBaseParams(), &set.GetDeviceParams()})
            for (const auto& entry : *table)
                set.AttachView(entry.first, &view);
    }

    // The state controller goes first: it may still hand values to the view.
    ~ShellOf()
    {
        shell.SetStateController(nullptr);
        auto& set = shell.GetParameterDescriptors();
        for (const auto& table : {&set.GetBaseParams(), &set.GetDeviceParams()})
            for (const auto& entry : *table)
                set.DetachView(entry.first, &view);
    }

    std::uint32_t Id(const std::string& name)
    {
        return shell.GetParameterDescriptors().GetParamByName(name).id;
    }
    // Runs the message loop until the condition holds (or about five seconds passed).
    template <class Condition> static bool PumpUntil(Condition condition)
    {
        for (int i = 0; i < 500 && !condition(); ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
        return condition();
    }

    juce::ScopedJuceInitialiser_GUI juce;
    Corvane::Testing::LogCapture log;
    Controller shell;
    RecordingView view;
};

using Shell = ShellOf<SonicloomController>;

} // namespace Corvane::SonicLoom::Testing
