#include "jucecorvanelib/src/DeclarativeUI/IViewControlled.h"

#include "basictools/CException.h"
#include "basictools/SourceFile.h"
#include "basictools/xml/xml_tools.h"
#include "jucecorvanelib/src/CvColour.h"
#include "jucecorvanelib/src/DeclarativeUI/IParameterControllerGenerator.h"
#include "jucecorvanelib/src/DeclarativeUI/LogLocation.h"
#include "jucecorvanelib/src/DeclarativeUI/SParameterAttribute.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "jucecorvanelib/src/widgets/TooltipRecord.h"
#include "logging/Log.h"
#include "jucecorvanelib/src/DeclarativeUI/IParameterController.h"

#include <boost/signals2/signal.hpp>

#include <algorithm>
#include <cstring>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

struct IViewControlled::ParameterSignals
{
    std::unique_ptr<boost::signals2::signal<void(double)>> valueChanged;
    std::unique_ptr<boost::signals2::signal<void(int, float)>> valueChangedWithParamId;
    std::unique_ptr<boost::signals2::signal<void(int)>> discreteValueChanged;
};

namespace
{

// A parameter id as the messages show it: -1 for none.
std::string IdText(std::uint32_t paramId)
{
    return std::to_string(static_cast<std::int32_t>(paramId));
}

} // namespace

IViewControlled::BoundParam::BoundParam() = default;
IViewControlled::BoundParam::~BoundParam() = default;
IViewControlled::BoundParam::BoundParam(BoundParam&&) noexcept = default;
IViewControlled::BoundParam& IViewControlled::BoundParam::operator=(BoundParam&&) noexcept = default;

IViewControlled::IViewControlled(IParameterControllerGenerator* generator_,
                                 const std::vector<std::uint32_t>& paramIds, SmartComponent* component_)
    : signals(std::make_unique<ParameterSignals>()), generator(generator_), component(component_)
{
    if (!paramIds.empty())
        Init(paramIds);
    if (component != nullptr)
        component->SetRegistrationListener(this);
}

IViewControlled::~IViewControlled()
{
    // Whatever the component still holds of this binding goes first: a signal emitted while the
    // rest of the widget is destroyed must not reach a slot of a dead binding.
    DetachFromComponent();
    tooltipName.clear();
    macroController.reset();
    while (!params.empty())
        params.pop_back();
    signals->discreteValueChanged.reset();
    signals->valueChangedWithParamId.reset();
    signals->valueChanged.reset();
}

void IViewControlled::DetachFromComponent()
{
    if (component == nullptr)
        return;
    for (const std::string& name : registeredSlots)
        component->RemoveSlot(name);
    for (const std::string& name : registeredSignals)
        component->RemoveSignal(name);
    registeredSlots.clear();
    registeredSignals.clear();
    if (component->GetRegistrationListener() == this)
        component->SetRegistrationListener(nullptr);
    component = nullptr;
}

void IViewControlled::onSmartComponentDestroyed(SmartComponent* destroyed)
{
    if (destroyed != component)
        return;
    // Its tables go with it, and their connections with them.
    registeredSlots.clear();
    registeredSignals.clear();
    component = nullptr;
}

std::string IViewControlled::ComponentName() const
{
    return component != nullptr ? component->GetTitle() : std::string();
}

void IViewControlled::UpdateHasControllers()
{
    hasControllers = std::any_of(params.begin(), params.end(),
                                 [](const BoundParam& entry) { return entry.controller != nullptr; });
}

// ---- Binding ----

void IViewControlled::Init(const std::vector<std::uint32_t>& paramIds)
{
    if (generator == nullptr)
        throw CException("Init failed, ParameterController Generator is null for component " +
                             ComponentName(),
                         SL_SOURCE_FILE, __LINE__);
    if (paramIds.empty())
        throw CException("Init failed, no param id defined for component " + ComponentName(), SL_SOURCE_FILE,
                         __LINE__);
    bool first = true;
    try
    {
        for (const std::uint32_t paramId : paramIds)
        {
            params.emplace_back();
            if (paramId == kDefaultParam)
                continue;
            BoundParam& entry = params.back();
            entry.paramId = paramId;
            entry.notify = first;
            first = false;
            entry.controller = generator->CreateParameterController(paramId, component, this);
        }
    }
    catch (...)
    {
        UpdateHasControllers();
        throw;
    }
    UpdateHasControllers();
}

void IViewControlled::ClearEntries()
{
    for (BoundParam& entry : params)
    {
        if (entry.controller && generator != nullptr)
            generator->RebindParameterController(*entry.controller, kDefaultParam);
    }
    while (!params.empty())
        params.pop_back();
    UpdateHasControllers();
}

void IViewControlled::InitFromXML(const void* nodePointer, const std::string& componentName, SShared& shared,
                                  const SParameterAttribute& attributes, IViewControlled* binding,
                                  bool bindParams)
{
    const auto* node = static_cast<const xml_tools::Node*>(nodePointer);
    if (bindParams && !attributes.paramIds.empty())
    {
        int selected = 0;
        if (binding->params.empty())
        {
            binding->Init(attributes.paramIds);
        }
        else
        {
            const std::uint32_t previous = binding->params.front().paramId;
            binding->ClearEntries();
            binding->Init(attributes.paramIds);
            selected = std::max(0, binding->GetParamIdxFromId(previous));
        }
        binding->SwitchParam(selected);
    }

    const xml_tools::Node* style = GetPredefinedStyle(shared, node->first_attribute("predefined-style"));
    if (const xml_tools::Attribute* macro = node->first_attribute("macro-param-id"))
    {
        const std::uint32_t macroId =
            GetParamIdFromName(shared, std::string(macro->value(), macro->value_size()), componentName);
        if (binding->generator == nullptr)
            throw CException("Init failed, ParameterController Generator is null for component " +
                                 componentName,
                             SL_SOURCE_FILE, __LINE__);
        binding->macroController =
            binding->generator->CreateParameterController(macroId, binding->component, binding);
    }
    if (auto name = XMLUtils::GetResolvedAttribute(shared, "param-tooltip-name", node, style))
        binding->tooltipName = std::move(*name);
    const xml_tools::Attribute* colour = XMLUtils::GetAttribute("param-tooltip-color", node, style);
    binding->tooltipColour =
        colour != nullptr ? CvColour::GetColourFromAttribute(colour, shared).getARGB() : 0x00FFFFFFu;
}

// ---- Lookups ----

std::uint32_t IViewControlled::GetParamIdFromIdx(int index) const
{
    if (index >= 0 && static_cast<std::size_t>(index) < params.size())
        return params[static_cast<std::size_t>(index)].paramId;
    WriteLog("gui", ELogLevel::Error, DUI_LOG_LOCATION("GetParamIdFromIdx"), "Cannot find index ", index,
             " on the parameter controller list (size:", params.size(), ")");
    return kDefaultParam;
}

int IViewControlled::GetParamIdxFromId(std::uint32_t paramId) const
{
    for (std::size_t i = 0; i < params.size(); ++i)
    {
        if (params[i].paramId == paramId)
            return static_cast<int>(i);
    }
    WriteLog("gui", ELogLevel::Error, DUI_LOG_LOCATION("GetParamIdxFromId"), "Cannot find param id ",
             IdText(paramId), " on the parameter controller list (size:", params.size(), ")");
    return -1;
}

IParameterController& IViewControlled::GetParameterController(std::uint32_t paramId)
{
    if (currentParamIdx != -1)
        paramId = GetParamIdFromIdx(currentParamIdx);
    if (paramId == kDefaultParam)
    {
        if (!params.empty() && params.front().controller)
            return *params.front().controller;
    }
    else
    {
        const auto found =
            std::find_if(params.begin(), params.end(),
                         [paramId](const BoundParam& entry) { return entry.paramId == paramId; });
        if (found != params.end() && found->controller)
            return *found->controller;
    }
    throw CException("An IViewControlled does not have its IParameterController param_id " + IdText(paramId),
                     SL_SOURCE_FILE, __LINE__);
}

IParameterController& IViewControlled::GetParameterControllerAt(std::size_t index)
{
    if (index >= params.size())
        throw CException("IViewControlled: out of range ParameterController index " + std::to_string(index),
                         SL_SOURCE_FILE, __LINE__);
    if (!params[index].controller)
        throw CException("IViewControlled: does not have a IParameterController at index " +
                             std::to_string(index),
                         SL_SOURCE_FILE, __LINE__);
    return *params[index].controller;
}

MidiAssignable& IViewControlled::GetMidiAssignable(std::uint32_t paramId)
{
    if (params.empty())
        throw CException("Calling GetMidiAssignable on IViewControlled \"" + ComponentName() +
                             "\" with no parameters.",
                         SL_SOURCE_FILE, __LINE__);
    for (BoundParam& entry : params)
    {
        if (entry.paramId == paramId)
            return entry.midi;
    }
    return params.front().midi;
}

void IViewControlled::CheckParamIsDiscrete(std::uint32_t paramId)
{
    IParameterController& controller = GetParameterController(paramId);
    if (controller.GetDiscreteValueCount() != 0)
        return;
    throw CException("IViewControlled - The parameter " + controller.GetName() + "(attached to " +
                         (component != nullptr ? component->GetTitle() : std::string("None")) +
                         ") should be discrete but isn't, maybe you forgot to assign an item list for this "
                         "parameter.",
                     SL_SOURCE_FILE, __LINE__);
}

void IViewControlled::CheckDiscreteValueCount(std::uint32_t paramId, int expectedCount)
{
    CheckParamIsDiscrete(paramId);
    IParameterController& controller = GetParameterController(paramId);
    const int count = controller.GetDiscreteValueCount();
    if (count == expectedCount)
        return;
    throw CException("IViewControlled - The parameter " + controller.GetName() + "(attached to " +
                         (component != nullptr ? component->GetTitle() : std::string("None")) + ") have " +
                         std::to_string(count) +
                         " discrete values but this not match to the component nb values (" +
                         std::to_string(expectedCount) + ")",
                     SL_SOURCE_FILE, __LINE__);
}

// ---- Parameter questions ----

int IViewControlled::GetParamAuxId(std::uint32_t paramId)
{
    return GetParameterController(paramId).GetAuxId();
}

std::string IViewControlled::GetParamName(std::uint32_t paramId)
{
    return GetParameterController(paramId).GetName();
}

std::string IViewControlled::GetParamDisplayName(std::uint32_t paramId)
{
    return GetParameterController(paramId).GetDisplayName();
}

std::string IViewControlled::GetParamValueText(std::uint32_t paramId)
{
    return GetParameterController(paramId).GetValueText();
}

std::string IViewControlled::GetParamDescription(std::uint32_t paramId)
{
    return GetParameterController(paramId).GetDescription();
}

const std::vector<std::string>& IViewControlled::GetParamItemList(std::uint32_t paramId)
{
    return GetParameterController(paramId).GetItems();
}

std::string IViewControlled::GetParamValueString(std::uint32_t paramId)
{
    return XMLUtils::Detail::FixedSix(GetParameterController(paramId).GetValue());
}

float IViewControlled::GetParamDefaultValue(std::uint32_t paramId)
{
    return GetParameterController(paramId).GetDefaultNormValue();
}

bool IViewControlled::IsParamRaw(std::uint32_t paramId)
{
    return GetParameterController(paramId).IsRawValue();
}

bool IViewControlled::IsParamDiscrete(std::uint32_t paramId)
{
    return GetParameterController(paramId).IsDiscrete();
}

int IViewControlled::GetParamDiscreteValueCount(std::uint32_t paramId)
{
    return GetParameterController(paramId).GetDiscreteValueCount();
}

std::vector<std::string> IViewControlled::GetNotifiedParamNames()
{
    std::vector<std::string> names;
    for (const BoundParam& entry : params)
    {
        if (entry.notify && entry.controller)
            names.push_back(entry.controller->GetName());
    }
    return names;
}

std::vector<std::string> IViewControlled::GetNotifiedParamValueTexts()
{
    std::vector<std::string> texts;
    for (const BoundParam& entry : params)
    {
        if (entry.notify && entry.controller)
            texts.push_back(entry.controller->GetValueText());
    }
    return texts;
}

std::vector<float> IViewControlled::GetNotifiedParamValues()
{
    std::vector<float> values;
    for (const BoundParam& entry : params)
    {
        if (entry.notify && entry.controller)
            values.push_back(entry.controller->GetValue());
    }
    return values;
}

std::string IViewControlled::GetTooltipParamName(std::uint32_t paramId)
{
    return tooltipName.empty() ? GetParamDisplayName(paramId) : tooltipName;
}

void IViewControlled::FillTooltipInfo(std::vector<TooltipRecord>& records)
{
    records.clear();
    records.emplace_back();
    const std::uint32_t paramId = GetParameterController(GetTooltipParamId()).id;
    TooltipRecord& record = records.back();
    record.paramId = static_cast<int>(paramId);
    record.name = GetTooltipParamName(paramId);
    record.text = GetParamValueText(paramId);
    record.colour = tooltipColour;
    record.flags = 0;
    record.valueString = GetParamValueString(paramId);
    record.paramName = GetParamName(paramId);
}

void IViewControlled::FillTooltipDescriptionInfo(std::vector<TooltipRecord>& records)
{
    records.clear();
    records.emplace_back();
    const std::uint32_t paramId = GetParameterController(GetTooltipParamId()).id;
    TooltipRecord& record = records.back();
    record.paramId = static_cast<int>(paramId);
    record.name = GetTooltipParamName(paramId);
    record.text = GetParamDescription(paramId);
}

// ---- Writing values ----

void IViewControlled::SetNotifiedParamsValue(bool notify, float value)
{
    for (BoundParam& entry : params)
    {
        if (entry.notify && entry.controller)
            entry.controller->SetValue(notify, value);
    }
}

void IViewControlled::SetNotifiedParamsRawValue(const RawValue& value, bool notify)
{
    const std::string bytes(reinterpret_cast<const char*>(value.data),
                            value.data != nullptr ? value.size : 0);
    for (BoundParam& entry : params)
    {
        if (entry.notify && entry.controller)
            entry.controller->SetStringValue(bytes, notify);
    }
}

void IViewControlled::SetParamValueById(std::uint32_t paramId, bool notify, float value)
{
    GetParameterController(paramId).SetValue(notify, value);
}

void IViewControlled::SetParamRawValueById(std::uint32_t paramId, const RawValue* value, bool notify)
{
    IParameterController& controller = GetParameterController(paramId);
    const bool hasBytes = value != nullptr && value->data != nullptr;
    controller.SetStringValue(
        std::string(hasBytes ? reinterpret_cast<const char*>(value->data) : "", hasBytes ? value->size : 0),
        notify);
}

void IViewControlled::SetParamTextById(std::uint32_t paramId, const std::string& text, bool notify)
{
    IParameterController& controller = GetParameterController(paramId);
    const std::int64_t size = std::max<std::int64_t>(0, controller.GetDataSize());
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::memcpy(bytes.data(), text.data(), std::min(text.size(), bytes.size()));
    controller.SetStringValue(bytes, notify);
}

void IViewControlled::SetParamDiscreteIndexById(std::uint32_t paramId, int index, bool notify)
{
    const int count = GetParameterController(paramId).GetDiscreteValueCount();
    // Without items (count 0) there is no position to go to: 0, like a single item.
    const float value = count <= 1 ? 0.0f : static_cast<float>(index) / static_cast<float>(count - 1);
    SetParamValueById(paramId, notify, value);
}

void IViewControlled::ResetAllParamsToDefault(bool notify)
{
    for (BoundParam& entry : params)
    {
        if (entry.controller)
            entry.controller->SetValue(notify, entry.controller->GetDefaultNormValue());
    }
}

// ---- Changing the binding ----

void IViewControlled::SetParamIdAtIdx(std::size_t index, std::uint32_t paramId, bool notify)
{
    if (index < params.size())
    {
        BoundParam& entry = params[index];
        entry.paramId = paramId;
        if (paramId == kDefaultParam)
        {
            entry.controller.reset();
        }
        else
        {
            if (generator == nullptr)
                throw CException("Init failed, ParameterController Generator is null for component " +
                                     ComponentName(),
                                 SL_SOURCE_FILE, __LINE__);
            if (entry.controller)
                generator->RebindParameterController(*entry.controller, paramId);
            else
                entry.controller = generator->CreateParameterController(paramId, component, this);
        }
        entry.midi.BindParameter(entry.controller.get());
    }
    UpdateHasControllers();
    if (notify)
    {
        ParamIdChangedAtIdx(index, paramId);
        UpdateViewFromModel(paramId);
    }
}

void IViewControlled::OffsetParamIds(int delta)
{
    OffsetParamIds([delta](std::size_t) { return delta; });
}

void IViewControlled::OffsetParamIds(const std::function<int(std::size_t)>& deltaOfIndex)
{
    for (std::size_t i = 0; i < params.size(); ++i)
    {
        if (params[i].paramId == kDefaultParam)
            continue;
        const std::uint32_t moved = params[i].paramId + static_cast<std::uint32_t>(deltaOfIndex(i));
        SetParamIdAtIdx(i, moved, false);
    }
    RefreshAllParams();
}

void IViewControlled::RefreshAllParams()
{
    std::vector<std::uint32_t> ids;
    ids.reserve(params.size());
    for (std::size_t i = 0; i < params.size(); ++i)
    {
        ids.push_back(params[i].paramId);
        if (params[i].paramId != kDefaultParam)
            ParamIdChangedAtIdx(i, params[i].paramId);
    }
    std::sort(ids.begin(), ids.end());
    for (const std::uint32_t paramId : ids)
    {
        if (paramId != kDefaultParam)
            UpdateViewFromModel(paramId);
    }
}

void IViewControlled::SetParamNotified(int index, int on)
{
    if (index >= 0 && static_cast<std::size_t>(index) < params.size())
        params[static_cast<std::size_t>(index)].notify = on > 0;
    if (currentParamIdx == -1)
        return;
    const auto first =
        std::find_if(params.begin(), params.end(), [](const BoundParam& entry) { return entry.notify; });
    if (first == params.end())
        return;
    const std::uint32_t paramId = first->paramId;
    currentParamIdx = GetParamIdxFromId(paramId);
    UpdateViewFromModel(paramId);
}

void IViewControlled::SwitchParam(int index)
{
    for (BoundParam& entry : params)
        entry.notify = false;
    SetParamNotified(index, 1);
    currentParamIdx = std::clamp(index, 0, static_cast<int>(params.size()));
    UpdateViewFromModel(GetParamIdFromIdx(currentParamIdx));
}

// ---- Signals and slots ----

void IViewControlled::EmitParameterValueChanged(double value)
{
    if (signals->valueChanged)
        (*signals->valueChanged)(value);
}

void IViewControlled::EmitParameterValueChangedWithParamId(int paramId, float value)
{
    if (signals->valueChangedWithParamId)
        (*signals->valueChangedWithParamId)(paramId, value);
}

void IViewControlled::EmitDiscreteParameterValueChanged(int index)
{
    if (signals->discreteValueChanged)
        (*signals->discreteValueChanged)(index);
}

bool IViewControlled::onSmartComponentSignalRegistered(SmartComponent*, const std::string& name)
{
    if (component == nullptr)
        return false;
    if (name == "ParameterValueChangedWithParamId")
    {
        component->RemoveSignal(name);
        signals->valueChangedWithParamId = std::make_unique<boost::signals2::signal<void(int, float)>>();
        component->RegisterSignal(name, e_void_int_float, signals->valueChangedWithParamId.get());
    }
    else if (name == "DiscreteParameterValueChanged")
    {
        component->RemoveSignal(name);
        signals->discreteValueChanged = std::make_unique<boost::signals2::signal<void(int)>>();
        component->RegisterSignal(name, e_void_int, signals->discreteValueChanged.get());
    }
    else if (name == "ParameterValueChanged")
    {
        component->RemoveSignal(name);
        signals->valueChanged = std::make_unique<boost::signals2::signal<void(double)>>();
        component->RegisterSignal(name, e_void_double, signals->valueChanged.get());
    }
    else
    {
        return false;
    }
    if (std::find(registeredSignals.begin(), registeredSignals.end(), name) == registeredSignals.end())
        registeredSignals.push_back(name);
    return true;
}

bool IViewControlled::onSmartComponentSlotRegistered(SmartComponent*, const std::string& name)
{
    if (component == nullptr)
        return false;
    // Each callable holds the binding, never the component.
    if (name == "SwitchParam")
        component->RegisterSlot<void(int)>(name, e_void_int, [this](int index) { SwitchParam(index); });
    else if (name == "ResetParam")
        component->RegisterSlot<void(const std::string&)>(
            name, e_void_string,
            [this](const std::string&)
            { SetNotifiedParamsValue(true, GetParamDefaultValue(kDefaultParam)); });
    else if (name == "SetParamValue")
        component->RegisterSlot<void(double)>(name, e_void_double,
                                              [this](double value)
                                              { SetNotifiedParamsValue(true, static_cast<float>(value)); });
    else if (name == "Parameter_NotifyAll")
        component->RegisterSlot<void()>(name, e_void_void,
                                        [this]
                                        {
                                            for (BoundParam& entry : params)
                                                entry.notify = true;
                                        });
    else if (name == "Parameter_NotifyFirst")
        component->RegisterSlot<void()>(name, e_void_void,
                                        [this]
                                        {
                                            for (BoundParam& entry : params)
                                                entry.notify = false;
                                            if (!params.empty())
                                                params.front().notify = true;
                                        });
    else if (name == "Parameter_NotifyIdx")
        component->RegisterSlot<void(int, int)>(name, e_void_int_int,
                                                [this](int index, int on) { SetParamNotified(index, on); });
    else if (name == "SetParamIdForIndex")
        component->RegisterSlot<void(int, int)>(
            name, e_void_int_int,
            [this](int index, int paramId)
            { SetParamIdAtIdx(static_cast<std::size_t>(index), static_cast<std::uint32_t>(paramId), true); });
    else if (name == "SelectControllerForAssignment" || name == "UnselectControllerForAssignment")
    {
        const bool unselect = name == "UnselectControllerForAssignment";
        component->RegisterSlot<void()>(name, e_void_void,
                                        [this, unselect]
                                        {
                                            for (BoundParam& entry : params)
                                            {
                                                if (entry.controller)
                                                    entry.controller->SelectForAssignment(unselect, true);
                                            }
                                        });
    }
    else
        return false;
    registeredSlots.push_back(name);
    return true;
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
