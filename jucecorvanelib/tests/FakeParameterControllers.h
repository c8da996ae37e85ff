#pragma once

// Parameter controllers and a controller generator for binding tests: each controller holds its
// parameter's value, items and raw bytes, and the generator writes down what it is asked.

#include "jucecorvanelib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvanelib/src/DeclarativeUI/IParameterControllerGenerator.h"
#include "jucecorvanelib/src/DeclarativeUI/IViewControlled.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib::DeclarativeUI::Testing
{

// What one parameter of the fake set holds.
struct FakeParameter
{
    std::string name;
    float value = 0.0f;
    float defaultValue = 0.0f;
    std::vector<std::string> items;
    std::int64_t rawSize = 0;
    std::string raw;
};

class FakeController : public IParameterController
{
public:
    FakeController(std::uint32_t paramId, FakeParameter& parameter_)
        : IParameterController(paramId), parameter(parameter_)
    {
    }

    float GetValue() const override { return parameter.value; }
    const std::uint8_t* GetRawValue() const override
    {
        return reinterpret_cast<const std::uint8_t*>(parameter.raw.data());
    }
    std::string GetValueAsString() const override { return GetValueText(); }
    std::uint32_t GetValueAsHex() const override { return 0; }
    bool IsValid() const override { return true; }
    bool IsDiscrete() const override { return !parameter.items.empty(); }
    int GetDiscreteValueCount() const override { return static_cast<int>(parameter.items.size()); }
    // The value's step among the items, as a device parameter answers it.
    int GetDiscreteIndex() const override
    {
        const int count = static_cast<int>(parameter.items.size());
        if (count == 0)
            return 0;
        return std::clamp(static_cast<int>(parameter.value * static_cast<float>(count)), 0, count - 1);
    }
    float GetScaledValue() const override { return parameter.value; }
    bool IsResetable() const override { return true; }
    float GetDefaultNormValue() const override { return parameter.defaultValue; }
    int GetAuxId() const override { return -1; }
    const std::string& GetName() const override { return parameter.name; }
    const std::string& GetDisplayName() const override { return parameter.name; }
    std::string GetDescription() const override { return "about " + parameter.name; }
    std::string GetValueText() const override { return FormatValue(parameter.value); }
    std::string FormatValue(float value) const override
    {
        return std::to_string(static_cast<int>(value * 100)) + " %";
    }
    const std::string& GetNameForDisplay() const override { return parameter.name; }
    const std::string& GetUnit() const override { return unit; }
    const std::vector<std::string>& GetItems() const override { return parameter.items; }
    const MappingTools::PotardMappingHolder& GetMapping() const override { return mapping; }
    bool IsRawValue() const override { return parameter.rawSize > 0; }
    std::int64_t GetDataSize() const override { return parameter.rawSize; }
    bool IsStream() const override { return false; }
    bool BeginEdit() override { return true; }
    bool EndEdit() override { return true; }
    void SetStringValue(const std::string& bytes, bool) override { parameter.raw = bytes; }
    void SetValue(bool, float value) override { parameter.value = value; }

private:
    FakeParameter& parameter;
    std::string unit;
    MappingTools::PotardMappingHolder mapping;
};

// Parameters by id, made on first use and named "P<id>".
class FakeGenerator : public IParameterControllerGenerator
{
public:
    std::unique_ptr<IParameterController> CreateParameterController(std::uint32_t paramId, SmartComponent*,
                                                                    IViewControlled*) override
    {
        log.push_back("create " + std::to_string(static_cast<std::int32_t>(paramId)));
        return std::make_unique<FakeController>(paramId, Parameter(paramId));
    }
    void RebindParameterController(IParameterController& controller, std::uint32_t paramId) override
    {
        log.push_back("rebind " + std::to_string(controller.id) + " to " +
                      std::to_string(static_cast<std::int32_t>(paramId)));
    }

    FakeParameter& Parameter(std::uint32_t paramId)
    {
        auto [it, added] = parameters.try_emplace(paramId);
        if (added)
            it->second.name = "P" + std::to_string(paramId);
        return it->second;
    }

    std::map<std::uint32_t, FakeParameter> parameters;
    std::vector<std::string> log;
};

// A bound widget without a view: writes down what it is told.
class RecordingBinding : public IViewControlled
{
public:
    explicit RecordingBinding(IParameterControllerGenerator* generator,
                              const std::vector<std::uint32_t>& ids = {}, SmartComponent* component = nullptr)
        : IViewControlled(generator, ids, component)
    {
    }
    void UpdateViewFromModel(std::uint32_t paramId) override
    {
        updates.push_back(static_cast<std::int32_t>(paramId));
    }
    void ParamIdChangedAtIdx(std::size_t index, std::uint32_t paramId) override
    {
        changes.push_back(std::to_string(index) + ":" + std::to_string(static_cast<std::int32_t>(paramId)));
    }
    std::vector<bool> Notified() const
    {
        std::vector<bool> flags;
        for (const BoundParam& entry : GetParams())
            flags.push_back(entry.notify);
        return flags;
    }
    std::vector<std::int32_t> Ids() const
    {
        std::vector<std::int32_t> ids;
        for (const BoundParam& entry : GetParams())
            ids.push_back(static_cast<std::int32_t>(entry.paramId));
        return ids;
    }

    std::vector<std::int32_t> updates;
    std::vector<std::string> changes;
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI::Testing
