#pragma once

#include "basictools/math/mapping/PotardMappingHolder.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvane
{

// A widget's handle on one parameter: reads its value, texts, options and mapping, and sets its
// value. The UI builder creates one per bound parameter and the widget binding owns it.
class IParameterController
{
public:
    explicit IParameterController(std::uint32_t paramId) : id(paramId) {}
    virtual ~IParameterController() = default;
    IParameterController(const IParameterController&) = delete;
    IParameterController& operator=(const IParameterController&) = delete;

    virtual float GetValue() const = 0;
    virtual const std::uint8_t* GetRawValue() const = 0;
    virtual std::string GetValueAsString() const = 0;
    virtual std::uint32_t GetValueAsHex() const = 0;
    virtual bool IsValid() const = 0;
    virtual bool IsDiscrete() const = 0;
    virtual int GetDiscreteValueCount() const = 0;
    virtual int GetDiscreteIndex() const = 0;
    virtual float GetScaledValue() const = 0;
    virtual bool IsResetable() const = 0;
    virtual float GetDefaultNormValue() const = 0;
    virtual int GetAuxId() const = 0;
    virtual const std::string& GetName() const = 0;
    virtual const std::string& GetDisplayName() const = 0;
    virtual std::string GetDescription() const = 0;
    virtual std::string GetValueText() const = 0;
    virtual std::string FormatValue(float value) const = 0;
    virtual const std::string& GetNameForDisplay() const = 0;
    virtual const std::string& GetUnit() const = 0;
    virtual const std::vector<std::string>& GetItems() const = 0;
    virtual const MappingTools::PotardMappingHolder& GetMapping() const = 0;
    virtual bool IsRawValue() const = 0;
    virtual std::int64_t GetDataSize() const = 0;
    virtual bool IsStream() const = 0;
    virtual bool BeginEdit() = 0;
    virtual bool EndEdit() = 0;
    virtual void SetStringValue(const std::string& bytes, bool notify) = 0;
    virtual void SetValue(bool notify, float value) = 0;
    // Marks the parameter for a pending assignment (MIDI learn); no controller kind uses it yet.
    virtual int SelectForAssignment(bool, bool) { return 0; }
    // Offered a press on a widget before the widget acts on it (popup click or not); a true answer
    // takes the press away from the widget. No controller kind takes presses yet.
    virtual bool HandleMouseDown(bool /*popupClick*/, bool) { return false; }

    const std::uint32_t id;
};

} // namespace Corvane
