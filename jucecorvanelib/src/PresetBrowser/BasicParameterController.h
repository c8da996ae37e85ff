#pragma once

// A view's handle on one parameter of the basic parameter model, for views without a product
// model behind them: reads go to the parameter's descriptor (or the default one), writes to a
// described parameter only, and bound views are told of changes.

#include "jucecorvanelib/src/DeclarativeUI/IParameterController.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

class BasicParameterClient;
struct BasicParamDescriptor;

class BasicParameterController : public IParameterController
{
public:
    BasicParameterController(std::uint32_t paramId, BasicParameterClient* boundClient);
    ~BasicParameterController() override;

    float GetValue() const override;
    const std::uint8_t* GetRawValue() const override;
    std::string GetValueAsString() const override;
    // The raw value as a 32-bit number when it holds exactly four bytes, else 0xFFFFFF.
    std::uint32_t GetValueAsHex() const override;
    bool IsValid() const override;
    bool IsDiscrete() const override;
    int GetDiscreteValueCount() const override;
    int GetDiscreteIndex() const override;
    float GetScaledValue() const override;
    bool IsResetable() const override;
    float GetDefaultNormValue() const override;
    int GetAuxId() const override { return 0; }
    const std::string& GetName() const override;
    const std::string& GetDisplayName() const override;
    std::string GetDescription() const override;
    std::string GetValueText() const override;
    std::string FormatValue(float value) const override;
    const std::string& GetNameForDisplay() const override;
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

    std::int32_t GetIntValue() const;
    // Binds the view to another parameter.
    void Rebind(std::uint32_t paramId);

private:
    const BasicParamDescriptor& Descriptor() const;
    void NotifyClients(BasicParamDescriptor& descriptor) const;

    std::uint32_t mParamId;
    BasicParameterClient* client;
};

} // namespace Corvane::JuceCorvaneLib
