#pragma once

#include "jucecorvanelib/src/DeclarativeUI/IParameterController.h"

namespace Corvane
{

namespace JuceCorvaneLib::DeclarativeUI
{
class IViewControlled;
}

class IParameterSetOwner;
struct SUSBParameterInfo;

// The control center's handle on one parameter of the parameter set, made for a widget binding:
// reads go to the description in the set (a missing id throws std::out_of_range), sets go to the
// set and on to the owner's parameter-changed handling. Detaches its view when destroyed.
class USBParameterController : public IParameterController
{
public:
    // Attaches the view (when given) to the parameter; a lookup error propagates and nothing is made.
    USBParameterController(std::uint32_t paramId, IParameterSetOwner* owner,
                           JuceCorvaneLib::DeclarativeUI::IViewControlled* view);
    ~USBParameterController() override;

    float GetValue() const override;
    const std::uint8_t* GetRawValue() const override;
    std::string GetValueAsString() const override;
    std::uint32_t GetValueAsHex() const override;
    bool IsValid() const override;
    bool IsDiscrete() const override;
    int GetDiscreteValueCount() const override;
    int GetDiscreteIndex() const override;
    float GetScaledValue() const override;
    bool IsResetable() const override;
    float GetDefaultNormValue() const override;
    int GetAuxId() const override { return -1; }
    const std::string& GetName() const override;
    const std::string& GetDisplayName() const override;
    std::string GetDescription() const override { return std::string(); }
    std::string GetValueText() const override;
    std::string FormatValue(float value) const override;
    const std::string& GetNameForDisplay() const override { return GetName(); }
    const std::string& GetUnit() const override;
    const std::vector<std::string>& GetItems() const override;
    const MappingTools::PotardMappingHolder& GetMapping() const override;
    bool IsRawValue() const override;
    std::int64_t GetDataSize() const override;
    bool IsStream() const override { return false; }
    bool BeginEdit() override { return true; }
    bool EndEdit() override { return true; }
    void SetStringValue(const std::string& bytes, bool notify) override;
    void SetValue(bool notify, float value) override;

    // Text of a decibel value: "-inf" at the bottom of a range that does not start at 0, else the
    // value with one decimal and " dB".
    static std::string DecibelText(float normalized, float lowDb, float highDb);

private:
    const SUSBParameterInfo& Info() const;
    float MappedValue(const SUSBParameterInfo& info) const;

    IParameterSetOwner* owner;
    JuceCorvaneLib::DeclarativeUI::IViewControlled* view;
};

} // namespace Corvane
