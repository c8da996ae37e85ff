#pragma once

#include "jucecorvanelib/src/DeclarativeUI/IRegisterSignalSlotListener.h"
#include "jucecorvanelib/src/Midi/MidiAssignable.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvane
{
class IParameterController;
}

namespace Corvane::JuceCorvaneLib
{
struct SParameterAttribute;
struct TooltipRecord;
} // namespace Corvane::JuceCorvaneLib

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

class IParameterControllerGenerator;
class SShared;
class SmartComponent;

// The binding of a widget to its parameters: one controller per bound parameter, made by the
// builder's generator. The parameter set tells the widget of every change through
// UpdateViewFromModel; the widget asks its parameter questions and writes values through the
// binding, and layouts reach the binding's parameter signals and slots by name on the widget.
class IViewControlled : public IRegisterSignalSlotListener
{
public:
    // Parameter id meaning no parameter, and for the queries the current (or first) parameter.
    static constexpr std::uint32_t kDefaultParam = 0xFFFFFFFFu;

    // A byte view of a raw value.
    struct RawValue
    {
        const std::uint8_t* data = nullptr;
        std::uint32_t size = 0;
    };

    // One bound parameter.
    struct BoundParam
    {
        BoundParam();
        ~BoundParam();
        BoundParam(BoundParam&&) noexcept;
        BoundParam& operator=(BoundParam&&) noexcept;

        // Active: the widget follows it and the notified-parameter operations use it.
        bool notify = false;
        std::unique_ptr<IParameterController> controller;
        MidiAssignable midi;
        std::uint32_t paramId = kDefaultParam;
    };

    // Binds the ids (when any) and becomes the component's registration listener (when given).
    explicit IViewControlled(IParameterControllerGenerator* generator = nullptr,
                             const std::vector<std::uint32_t>& paramIds = {},
                             SmartComponent* component = nullptr);
    ~IViewControlled() override;
    IViewControlled(const IViewControlled&) = delete;
    IViewControlled& operator=(const IViewControlled&) = delete;

    // ---- Registration listener: the parameter signals and slots, made on demand ----
    bool onSmartComponentSignalRegistered(SmartComponent* component, const std::string& name) override;
    bool onSmartComponentSlotRegistered(SmartComponent* component, const std::string& name) override;
    void onSmartComponentDestroyed(SmartComponent* component) final;

    // ---- What the widget answers and asks ----
    // One of the bound parameters changed: the widget re-reads it.
    virtual void UpdateViewFromModel(std::uint32_t paramId) = 0;
    virtual void SetViewValue(float) {}
    virtual int GetParamAuxId(std::uint32_t paramId);
    virtual std::string GetParamName(std::uint32_t paramId);
    virtual std::string GetParamDisplayName(std::uint32_t paramId);
    virtual std::string GetParamValueText(std::uint32_t paramId);
    virtual std::string GetParamDescription(std::uint32_t paramId);
    virtual const std::vector<std::string>& GetParamItemList(std::uint32_t paramId);
    // The value of the parameter as text in the standard decimal form (six decimals).
    virtual std::string GetParamValueString(std::uint32_t paramId);
    virtual float GetParamDefaultValue(std::uint32_t paramId);
    virtual bool IsParamRaw(std::uint32_t paramId);
    virtual bool IsParamDiscrete(std::uint32_t paramId);
    virtual int GetParamDiscreteValueCount(std::uint32_t paramId);
    virtual std::vector<std::string> GetNotifiedParamNames();
    virtual std::vector<std::string> GetNotifiedParamValueTexts();
    virtual std::vector<float> GetNotifiedParamValues();
    virtual std::string GetTooltipParamName(std::uint32_t paramId);
    virtual std::uint32_t GetTooltipParamId() { return kDefaultParam; }
    virtual void FillTooltipInfo(std::vector<TooltipRecord>& records);
    virtual void FillTooltipDescriptionInfo(std::vector<TooltipRecord>& records);
    virtual void ParamIdChangedAtIdx(std::size_t, std::uint32_t) {}
    virtual void SetNotifiedParamsValue(bool notify, float value);
    virtual void SetNotifiedParamsRawValue(const RawValue& value, bool notify);
    virtual void SetParamValueById(std::uint32_t paramId, bool notify, float value);
    virtual void SetParamRawValueById(std::uint32_t paramId, const RawValue* value, bool notify);
    // The text cut, or padded with zero bytes, to the parameter's byte size.
    virtual void SetParamTextById(std::uint32_t paramId, const std::string& text, bool notify);
    virtual void SetParamDiscreteIndexById(std::uint32_t paramId, int index, bool notify);
    virtual void ResetAllParamsToDefault(bool notify);

    // ---- Binding ----
    // Appends one entry per id; the first id other than -1 is notified.
    void Init(const std::vector<std::uint32_t>& paramIds);
    // Applies a layout node's parsed parameter attributes and its macro and tooltip attributes.
    static void InitFromXML(const void* node, const std::string& componentName, SShared& shared,
                            const SParameterAttribute& attributes, IViewControlled* binding, bool bindParams);

    // ---- Lookups (an index is a position among the entries) ----
    std::uint32_t GetParamIdFromIdx(int index) const;
    int GetParamIdxFromId(std::uint32_t paramId) const;
    // The controller answering for the id (the current entry's while one is current).
    IParameterController& GetParameterController(std::uint32_t paramId);
    IParameterController& GetParameterControllerAt(std::size_t index);
    MidiAssignable& GetMidiAssignable(std::uint32_t paramId);
    void CheckParamIsDiscrete(std::uint32_t paramId);
    void CheckDiscreteValueCount(std::uint32_t paramId, int expectedCount);

    // ---- Changing the binding ----
    void SetParamIdAtIdx(std::size_t index, std::uint32_t paramId, bool notify);
    void OffsetParamIds(int delta);
    void OffsetParamIds(const std::function<int(std::size_t)>& deltaOfIndex);
    void RefreshAllParams();
    // Makes the entry the only notified and the current one.
    void SwitchParam(int index);
    void SetParamNotified(int index, int on);

    // ---- The parameter signals, emitted when a connection has asked for them ----
    void EmitParameterValueChanged(double value);
    void EmitParameterValueChangedWithParamId(int paramId, float value);
    void EmitDiscreteParameterValueChanged(int index);

    const std::vector<BoundParam>& GetParams() const { return params; }
    int GetCurrentParamIdx() const { return currentParamIdx; }
    bool HasControllers() const { return hasControllers; }
    SmartComponent* GetComponent() const { return component; }
    IParameterControllerGenerator* GetGenerator() const { return generator; }
    IParameterController* GetMacroController() const { return macroController.get(); }

    // Read by the parameter tooltip manager.
    std::string tooltipName;
    bool tooltipEnabled = true;
    bool tooltipPopup = false;
    bool tooltipDescription = true;
    std::uint32_t tooltipColour = 0x00FFFFFFu;

private:
    struct ParameterSignals;

    std::string ComponentName() const;
    void UpdateHasControllers();
    // Deletes every entry, last first, after pointing their controllers at no parameter.
    void ClearEntries();
    // The component's slots and signals that lead into this binding.
    void DetachFromComponent();

    std::unique_ptr<ParameterSignals> signals;
    int currentParamIdx = -1;
    std::vector<BoundParam> params;
    std::unique_ptr<IParameterController> macroController;
    bool hasControllers = false;
    IParameterControllerGenerator* generator = nullptr;
    SmartComponent* component = nullptr;
    std::vector<std::string> registeredSlots;
    std::vector<std::string> registeredSignals;
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
