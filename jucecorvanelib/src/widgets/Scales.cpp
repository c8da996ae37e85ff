#include "jucecorvanelib/src/widgets/Scales.h"

#include "basictools/CException.h"
#include "jucecorvanelib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvanelib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvanelib/src/DeclarativeUI/SParameterAttribute.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "jucecorvanelib/src/widgets/buttons/ButtonBase.h"
#include "jucecorvanelib/src/widgets/sliders/views/SoftBar.h"

#include <algorithm>
#include <string_view>

namespace Corvane::JuceCorvaneLib
{

using namespace DeclarativeUI;

namespace
{

constexpr const char* kSourceUnit = "jucecorvanelib/src/widgets/Scales";
constexpr std::array<const char*, 12> kNoteNames = {"C",  "C#", "D",  "D#", "E",  "F",
                                                    "F#", "G",  "G#", "A",  "A#", "B"};
constexpr std::array<const char*, 2> kExpectedNames = {"user-scale-data", "scale-preset"};
constexpr int kUserScaleValues = 4096;
constexpr int kWeightSteps = 6;

struct NamedScale
{
    std::string_view name;
    Scales::ScaleDefinition definition;
};

// The named scales a preset parameter may choose: note mask (bit 0 = C) and weights C..B.
const std::array<NamedScale, 29> kScaleTable = {{
    {"Chromatic", {0xFFF, {6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6}}},
    {"Major", {0xAB5, {6, 1, 3, 1, 4, 2, 1, 4, 1, 2, 1, 3}}},
    {"Natural Minor", {0x5AD, {6, 1, 3, 4, 1, 2, 1, 4, 3, 1, 3, 1}}},
    {"Harmonic Minor", {0x9AD, {6, 1, 3, 4, 1, 2, 1, 4, 3, 1, 1, 3}}},
    {"Melodic Minor", {0xAAD, {6, 1, 2, 4, 1, 2, 1, 4, 1, 3, 1, 3}}},
    {"Lydian", {0xAD5, {6, 1, 2, 1, 4, 1, 4, 4, 1, 2, 1, 2}}},
    {"Mixolydian", {0x6B5, {6, 1, 2, 1, 4, 3, 1, 4, 1, 2, 4, 1}}},
    {"Dorian", {0x6AD, {6, 1, 2, 4, 1, 2, 1, 4, 1, 4, 3, 1}}},
    {"Phrygian", {0x5AB, {6, 4, 1, 4, 1, 2, 1, 4, 2, 1, 3, 1}}},
    {"Locrian", {0x56B, {6, 4, 1, 4, 1, 2, 4, 1, 2, 1, 3, 1}}},
    {"Major Pentatonic", {0x295, {6, 1, 4, 1, 5, 1, 1, 5, 1, 4, 1, 1}}},
    {"Minor Pentatonic", {0x4A9, {6, 1, 1, 5, 1, 4, 1, 5, 1, 1, 4, 1}}},
    {"Blues", {0x4E9, {6, 1, 1, 5, 1, 4, 3, 5, 1, 1, 4, 3}}},
    {"Fifth", {0x081, {6, 1, 1, 1, 1, 1, 1, 6, 1, 1, 1, 1}}},
    {"Acid Trap Style", {0x5AB, {6, 5, 1, 4, 1, 2, 1, 5, 2, 1, 4, 1}}},
    {"Pentacidic", {0x4A3, {6, 5, 1, 1, 1, 3, 1, 5, 1, 1, 5, 1}}},
    {"All About The Bass", {0x5AB, {6, 3, 1, 3, 1, 2, 1, 3, 2, 1, 3, 1}}},
    {"Fifth Cruiser", {0x5A9, {6, 1, 1, 2, 1, 4, 1, 5, 4, 1, 4, 1}}},
    {"Acid Dreams", {0x6CD, {6, 1, 2, 2, 1, 1, 2, 3, 1, 2, 5, 1}}},
    {"Wonky Acid", {0x209, {6, 1, 1, 5, 1, 1, 1, 1, 1, 5, 1, 1}}},
    {"Diminished", {0x249, {6, 1, 1, 4, 1, 1, 4, 1, 1, 4, 1, 1}}},
    {"Desert", {0x4B3, {6, 4, 1, 1, 5, 4, 1, 2, 1, 1, 4, 1}}},
    {"Maj/Min", {0x499, {6, 1, 1, 5, 4, 1, 1, 3, 1, 1, 4, 1}}},
    {"BlueAcid", {0x6BD, {6, 1, 2, 3, 3, 2, 1, 4, 1, 3, 4, 1}}},
    {"Asian Penta", {0x295, {6, 1, 6, 1, 5, 1, 1, 5, 1, 5, 1, 1}}},
    {"Contrasting Minor", {0x5AD, {6, 1, 2, 5, 1, 2, 1, 5, 2, 1, 3, 1}}},
    {"Oriental", {0x6CD, {6, 1, 4, 2, 1, 1, 2, 4, 1, 4, 2, 1}}},
    {"Japanese Thriller", {0x18D, {6, 1, 4, 3, 1, 1, 1, 4, 3, 1, 1, 1}}},
    {"Swinggity", {0x4E9, {6, 1, 1, 5, 1, 4, 5, 4, 1, 1, 2, 1}}},
}};

// The element's parameters by the expected names: titled entries by their titles, untitled ones
// in order. An unknown title, too many parameters or no user-scale parameter is an error.
std::array<std::uint32_t, 2> OrderByExpectedNames(const SParameterAttribute& attributes)
{
    std::vector<std::uint32_t> ids = attributes.paramIds;
    if (ids.empty() && attributes.paramId != -1)
        ids.push_back(static_cast<std::uint32_t>(attributes.paramId));
    if (ids.size() > kExpectedNames.size())
        throw CException("[Scales] : expects at most 2 parameters, got " + std::to_string(ids.size()),
                         kSourceUnit, __LINE__);
    std::array<std::uint32_t, 2> ordered{IViewControlled::kDefaultParam, IViewControlled::kDefaultParam};
    for (std::size_t i = 0; i < ids.size(); ++i)
    {
        std::size_t slot = i;
        if (i < attributes.paramNames.size())
        {
            const auto found =
                std::find(kExpectedNames.begin(), kExpectedNames.end(), attributes.paramNames[i]);
            if (found == kExpectedNames.end())
                throw CException("[Scales] : unknown parameter name " + attributes.paramNames[i], kSourceUnit,
                                 __LINE__);
            slot = static_cast<std::size_t>(found - kExpectedNames.begin());
        }
        ordered[slot] = ids[i];
    }
    if (ordered[0] == IViewControlled::kDefaultParam)
        throw CException("[Scales] : parameter user-scale-data is required", kSourceUnit, __LINE__);
    return ordered;
}

std::vector<std::uint32_t> BoundIds(const std::array<std::uint32_t, 2>& ordered)
{
    std::vector<std::uint32_t> ids;
    for (std::uint32_t id : ordered)
    {
        if (id != IViewControlled::kDefaultParam)
            ids.push_back(id);
    }
    return ids;
}

void CollectBars(const SmartComponent& parent, std::vector<SoftBar*>& bars)
{
    for (const SmartComponent::ChildEntry& entry : parent.GetSmartChildren())
    {
        if (entry.child == nullptr)
            continue;
        if (auto* bar = dynamic_cast<SoftBar*>(entry.child.get()))
            bars.push_back(bar);
        CollectBars(*entry.child, bars);
    }
}

} // namespace

const Scales::ScaleDefinition* Scales::FindScale(const std::string& name)
{
    for (const NamedScale& scale : kScaleTable)
    {
        if (scale.name == name)
            return &scale.definition;
    }
    return nullptr;
}

std::unique_ptr<SmartComponent> Scales::Create(const ComponentRequest& request)
{
    static constexpr char kParam[] = "param";
    const SParameterAttribute attributes =
        ParseParametersAttributes(&request.node, request.name, request.shared, kParam, sizeof(kParam) - 1);
    const std::array<std::uint32_t, 2> ordered = OrderByExpectedNames(attributes);
    auto scales = std::make_unique<Scales>(request.name, request.shared.generator, BoundIds(ordered));
    scales->paramIdsByName = ordered;
    if (scales->GetParameterController(scales->UserScaleId()).GetDiscreteValueCount() != kUserScaleValues)
        throw CException("[Scales] : ScaleData parameter has not a valid size.", kSourceUnit, __LINE__);
    scales->noteMask.fill(1);
    if (scales->HasPreset())
    {
        const xml_tools::Node* style = GetNodePredefinedStyle(request.shared, &request.node);
        scales->scaleNames =
            GetStringListAttribute(request.shared, "scales-to-use", &request.node, style, ",");
        if (scales->scaleNames.empty())
        {
            for (const std::string& text : scales->GetParameterController(scales->PresetId()).GetItems())
            {
                if (text != "Custom")
                    scales->scaleNames.push_back(text);
            }
        }
        for (const std::string& name : scales->scaleNames)
        {
            const ScaleDefinition* definition = FindScale(name);
            if (definition == nullptr)
                throw CException("[Scales] : Scale " + name + " does not exist", kSourceUnit, __LINE__);
            scales->availableScales.push_back(*definition);
        }
    }
    return scales;
}

Scales::Scales(const std::string& name, IParameterControllerGenerator* generator,
               const std::vector<std::uint32_t>& paramIds)
    : SmartComponent(name), IViewControlled(generator, paramIds, this), ISmartComponentListener(name)
{
    if (!paramIds.empty())
        paramIdsByName[kUserScaleIndex] = paramIds.front();
    if (paramIds.size() > 1)
        paramIdsByName[kPresetIndex] = paramIds[1];
}

Scales::~Scales() = default;

void Scales::UpdateAfterChildrenLoading()
{
    for (std::size_t i = 0; i < kNoteNames.size(); ++i)
    {
        const std::string childName = GetTitle() + "_" + kNoteNames[i];
        auto* button = dynamic_cast<ButtonBase*>(FindChild(childName, true));
        if (button == nullptr)
            throw CException("[Scales] : component " + childName + " is not a button.", kSourceUnit,
                             __LINE__);
        noteButtons[i] = button;
        button->AddListener(this);
    }
    weightSliders.clear();
    CollectBars(*this, weightSliders);
    if (!weightSliders.empty() && weightSliders.size() != kNoteNames.size())
        throw CException("[Scales] : if using weights, 12 weight sliders must be defined", kSourceUnit,
                         __LINE__);
    for (SoftBar* slider : weightSliders)
    {
        IParameterController& controller = slider->ControllerOf(ISlider::kNoParam);
        if (!controller.IsDiscrete() || controller.GetDiscreteValueCount() != kWeightSteps)
            throw CException("[Scales] : weights sliders must use a discrete parameter with " +
                                 std::to_string(kWeightSteps) + " values",
                             kSourceUnit, __LINE__);
        slider->AddListener(this);
    }
    UpdateViewFromModel(UserScaleId());
}

int Scales::WeightOf(SoftBar& slider)
{
    const float position = slider.PositionOf(slider.CurrentParamId());
    return std::clamp(static_cast<int>(position * static_cast<float>(kWeightSteps)), 0, kWeightSteps - 1);
}

void Scales::ShowWeight(SoftBar& slider, float position)
{
    const std::uint32_t id = slider.CurrentParamId();
    slider.SetValueNormalized(id, &slider.MappingOf(id), false, position);
}

int Scales::NoteIndexOf(const SmartComponent* component) const
{
    for (std::size_t i = 0; i < noteButtons.size(); ++i)
    {
        if (noteButtons[i] != nullptr && noteButtons[i] == component)
            return static_cast<int>(i);
    }
    return -1;
}

int Scales::PresetIndex()
{
    return GetParameterController(PresetId()).GetDiscreteIndex();
}

void Scales::WriteUserScale()
{
    std::uint32_t mask = 0;
    for (std::size_t i = 0; i < noteMask.size(); ++i)
        mask |= static_cast<std::uint32_t>(noteMask[i] != 0) << i;
    SetParamValueById(UserScaleId(), true, static_cast<float>(mask) * 0.00024420026f);
}

void Scales::ReadUserEdit()
{
    SetParamValueById(PresetId(), false, customPresetValue);
    for (std::size_t i = 0; i < noteButtons.size(); ++i)
    {
        if (noteButtons[i] != nullptr)
            noteMask[i] = noteButtons[i]->GetToggleState() ? 1 : 0;
    }
    for (std::size_t i = 0; i < weightSliders.size() && i < noteWeights.size(); ++i)
        noteWeights[i] = static_cast<std::uint8_t>(WeightOf(*weightSliders[i]));
    WriteUserScale();
}

void Scales::UpdateViewFromModel(std::uint32_t paramId)
{
    const auto setButton = [this](std::size_t i, bool on)
    {
        if (noteButtons[i] != nullptr)
            noteButtons[i]->SetToggleState(on);
    };
    if (paramId == UserScaleId())
    {
        const int mask =
            std::clamp(GetParameterController(UserScaleId()).GetDiscreteIndex(), 0, kUserScaleValues - 1);
        // The root always belongs to the scale.
        noteMask[0] = 1;
        setButton(0, true);
        for (std::size_t i = 1; i < noteMask.size(); ++i)
            noteMask[i] = static_cast<std::uint8_t>((mask >> i) & 1);
        const bool presetShown = HasPreset() && PresetIndex() >= 0 &&
                                 static_cast<std::size_t>(PresetIndex()) < availableScales.size();
        if (!presetShown)
        {
            for (std::size_t i = 1; i < noteMask.size(); ++i)
                setButton(i, noteMask[i] != 0);
        }
    }
    else if (HasPreset() && paramId == PresetId())
    {
        const int index = PresetIndex();
        if (index >= 0 && static_cast<std::size_t>(index) < availableScales.size())
        {
            const ScaleDefinition& scale = availableScales[static_cast<std::size_t>(index)];
            for (std::size_t i = 0; i < noteButtons.size(); ++i)
                setButton(i, ((scale.mask >> i) & 1u) != 0);
            for (std::size_t i = 0; i < weightSliders.size() && i < scale.weights.size(); ++i)
                ShowWeight(*weightSliders[i], static_cast<float>(scale.weights[i] - 1) * 0.2f);
        }
        else
        {
            for (std::size_t i = 0; i < noteButtons.size(); ++i)
                setButton(i, noteMask[i] != 0);
            for (std::size_t i = 0; i < weightSliders.size() && i < noteWeights.size(); ++i)
                ShowWeight(*weightSliders[i], static_cast<float>(noteWeights[i]) * 0.2f);
        }
    }
    repaint();
}

void Scales::onSmartComponentClicked(SmartComponent* component, const juce::MouseEvent&)
{
    const int note = NoteIndexOf(component);
    if (note >= 0)
    {
        if (!HasPreset())
        {
            noteMask[static_cast<std::size_t>(note)] =
                noteButtons[static_cast<std::size_t>(note)]->GetToggleState();
            WriteUserScale();
            return;
        }
        ReadUserEdit();
        return;
    }
    if (dynamic_cast<SoftBar*>(component) != nullptr && HasPreset())
        ReadUserEdit();
}

void Scales::onSmartComponentDragged(SmartComponent* component, const juce::MouseEvent& e)
{
    if (auto* bar = dynamic_cast<SoftBar*>(component))
    {
        const auto found = std::find(weightSliders.begin(), weightSliders.end(), bar);
        if (found != weightSliders.end())
            noteWeights[static_cast<std::size_t>(found - weightSliders.begin())] =
                static_cast<std::uint8_t>(WeightOf(*bar));
        return;
    }
    if (HasPreset() || NoteIndexOf(component) < 0)
        return;
    // Dragging across the notes paints the source's state onto each note crossed; the parameter
    // change switches the target back through UpdateViewFromModel.
    auto* source = noteButtons[static_cast<std::size_t>(NoteIndexOf(component))];
    const juce::Point<int> inParent = source->getPosition() + e.getEventRelativeTo(source).getPosition();
    const juce::Point<int> here = getLocalPoint(source->getParentComponent(), inParent);
    juce::Component* hit = getComponentAt(here);
    auto* target = dynamic_cast<SmartComponent*>(hit);
    if (target == nullptr || target == source)
        return;
    const int j = NoteIndexOf(target);
    if (j < 0)
        return;
    if (source->GetToggleState() != noteButtons[static_cast<std::size_t>(j)]->GetToggleState())
    {
        noteMask[static_cast<std::size_t>(j)] = source->GetToggleState() ? 1 : 0;
        WriteUserScale();
    }
}

void Scales::onSmartComponentDeleted(SmartComponent*)
{
    noteButtons.fill(nullptr);
}

void RegisterScalesComponents(ComponentFactory& factory)
{
    factory.Register("scales", &Scales::Create);
}

} // namespace Corvane::JuceCorvaneLib
