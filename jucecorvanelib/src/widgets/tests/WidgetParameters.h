#pragma once

// Parameters for the bound widgets' tests: controllers that tell their view of a change made
// with notification (as the parameter model does), answer the step of their value, and write
// down every write and change gesture.

#include "jucecorvanelib/tests/FakeParameterControllers.h"

#include <cmath>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib::DeclarativeUI::Testing
{

class NotifyingController : public FakeController
{
public:
    NotifyingController(std::uint32_t paramId, FakeParameter& parameter_, IViewControlled* view_,
                        std::vector<std::string>& log_)
        : FakeController(paramId, parameter_), parameter(parameter_), view(view_), log(log_)
    {
    }

    int GetDiscreteIndex() const override
    {
        const int count = GetDiscreteValueCount();
        if (count < 1)
            return 0;
        return std::max(0,
                        std::min(count - 1, static_cast<int>(parameter.value * static_cast<float>(count))));
    }
    bool IsValid() const override { return valid; }
    bool BeginEdit() override
    {
        log.push_back("begin " + std::to_string(id));
        return true;
    }
    bool EndEdit() override
    {
        log.push_back("end " + std::to_string(id));
        return true;
    }
    void SetValue(bool notify, float value) override
    {
        parameter.value = value;
        log.push_back("set " + std::to_string(id) + " " + Number(value) + (notify ? " notify" : ""));
        if (notify && view != nullptr)
            view->UpdateViewFromModel(id);
    }
    void SetStringValue(const std::string& bytes, bool notify) override
    {
        parameter.raw = bytes;
        log.push_back("bytes " + std::to_string(id) + " " + std::to_string(bytes.size()) +
                      (notify ? " notify" : ""));
        if (notify && view != nullptr)
            view->UpdateViewFromModel(id);
    }

    static std::string Number(float value)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
        return text;
    }

    bool valid = true;

private:
    FakeParameter& parameter;
    IViewControlled* view;
    std::vector<std::string>& log;
};

class NotifyingGenerator : public FakeGenerator
{
public:
    std::unique_ptr<IParameterController> CreateParameterController(std::uint32_t paramId, SmartComponent*,
                                                                    IViewControlled* view) override
    {
        auto controller = std::make_unique<NotifyingController>(paramId, Parameter(paramId), view, writes);
        controllers.push_back(controller.get());
        return controller;
    }

    // A discrete parameter with these texts.
    FakeParameter& Discrete(std::uint32_t paramId, std::vector<std::string> texts, float value = 0.0f)
    {
        FakeParameter& p = Parameter(paramId);
        p.items = std::move(texts);
        p.value = value;
        return p;
    }
    // A data parameter of that many zero bytes.
    FakeParameter& Data(std::uint32_t paramId, std::int64_t size)
    {
        FakeParameter& p = Parameter(paramId);
        p.rawSize = size;
        p.raw.assign(static_cast<std::size_t>(size), '\0');
        return p;
    }

    std::vector<std::string> writes;
    std::vector<NotifyingController*> controllers;
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI::Testing
