#include "jucecorvanelib/src/widgets/ComboboxCustom.h"

#include "basictools/CException.h"
#include "basictools/SourceFile.h"
#include "jucecorvanelib/src/DeclarativeUI/ComponentFactory.h"
#include "jucecorvanelib/src/DeclarativeUI/ConstantResolution.h"
#include "jucecorvanelib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvanelib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvanelib/src/DeclarativeUI/SParameterAttribute.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "jucecorvanelib/src/widgets/buttons/ButtonBase.h"
#include "logging/Log.h"

namespace Corvane::JuceCorvaneLib
{

using DeclarativeUI::SmartComponent;
using DeclarativeUI::SShared;

ComboboxCustom::ComboboxCustom(const std::string& name,
                               DeclarativeUI::IParameterControllerGenerator* generator, std::uint32_t paramId,
                               SmartComponent* panel_)
    : Combobox(name, generator, {paramId}), ISmartComponentListener(name + "_Listener"), panel(panel_)
{
    if (panel == nullptr)
        throw CException("The window associated to ComboboxCustom " + name +
                             " has not been found. It needs to be defined in the root XML",
                         SL_SOURCE_FILE, __LINE__);
    panel->AddListener(this);
    panelPosition = dynamic_cast<ReferencePositionHandler*>(panel);
    if (panelPosition == nullptr)
        throw CException("The window associated to ComboboxCustom " + name +
                             " needs to be a ReferencePositionHandler.",
                         SL_SOURCE_FILE, __LINE__);
    position.references[name] = this;
    position.referenceName = name;
    closeButton = dynamic_cast<ButtonBase*>(panel->FindChild(panel->GetTitle() + "_Close", true));
    if (closeButton != nullptr)
        closeButton->AddListener(this);

    using namespace DeclarativeUI;
    RegisterSlot<void(const std::string&)>("OpenCustomComp", e_void_string,
                                           [this](const std::string&) { OpenCustomComp(); });
    RegisterSlot<void()>("OpenCustomCompVoid", e_void_void, [this] { OpenCustomComp(); });
    RegisterSlot<void()>("CloseCustomComp", e_void_void, [this] { CloseCustomComp(); });
}

ComboboxCustom::~ComboboxCustom()
{
    if (panel != nullptr)
        panel->RemoveListener(this);
    if (closeButton != nullptr)
        closeButton->RemoveListener(this);
    for (ButtonBase* item : items)
        if (item != nullptr)
            item->RemoveListener(this);
}

std::unique_ptr<SmartComponent> ComboboxCustom::Create(const DeclarativeUI::ComponentRequest& request)
{
    SShared& shared = request.shared;
    const xml_tools::Node& node = request.node;
    const xml_tools::Node* style = DeclarativeUI::GetNodePredefinedStyle(shared, &node);
    const SParameterAttribute parameters = ParseParametersAttributes(&node, request.name, shared, "param", 5);
    const xml_tools::Attribute* panelAttribute = XMLUtils::GetAttribute("custom-comp", &node, style);
    xml_tools::require_attribute(panelAttribute, SL_SOURCE_FILE, __LINE__, "custom-comp", "");
    const std::string panelName = DeclarativeUI::ResolveConstantsAndTranslate(
        shared, {panelAttribute->value(), panelAttribute->value_size()});
    const auto found = shared.namedComponents.find(panelName);
    if (found == shared.namedComponents.end())
        throw CException("The custom component " + panelName + " has not been found.", SL_SOURCE_FILE,
                         __LINE__);

    auto box = std::make_unique<ComboboxCustom>(
        request.name, shared.generator, static_cast<std::uint32_t>(parameters.paramId), found->second);
    box->SetComboboxAttributes(node, shared, parameters, true);

    const std::vector<std::string> containers =
        DeclarativeUI::GetStringListAttribute(shared, "rf-container-ref", &node, style, ";");
    if (!containers.empty())
    {
        box->position.references.clear();
        box->position.containerRefs = containers;
        for (const std::string& name : containers)
            if (const auto container = shared.namedComponents.find(name);
                container != shared.namedComponents.end())
            {
                box->position.references[request.name] = container->second;
                box->position.referenceName = request.name;
            }
    }
    ReadRefPositionAttributes(box->position, &node, style, request.name, shared);
    const auto& numbers = shared.numericConstants;
    if (const auto value =
            XMLUtils::GetOptionalEvaluatedAttribute<double>("close-on-click", &node, style, numbers))
        box->closeOnClick = static_cast<long long>(*value) > 0;
    if (const auto value =
            XMLUtils::GetOptionalEvaluatedAttribute<double>("close-on-double-click", &node, style, numbers))
        box->closeOnDoubleClick = static_cast<long long>(*value) > 0;
    box->setItemText = XMLUtils::GetBoolAttribute("set-item-text", &node, style, false, numbers);
    box->itemNamesFromTexts = XMLUtils::GetBoolAttribute("item-use-text-array", &node, style, false, numbers);
    box->panelText = XMLUtils::GetResolvedAttribute(shared, "custom-comp-text", &node, style).value_or("");
    return box;
}

// ---- Items ----

void ComboboxCustom::CollectItemButtons()
{
    for (ButtonBase* item : items)
        if (item != nullptr)
            item->RemoveListener(this);
    items.clear();
    if (panel == nullptr)
        return;
    const int count = GetParameterController(kDefaultParam).GetDiscreteValueCount();
    const std::vector<std::string>& texts = GetParameterController(kDefaultParam).GetItems();
    for (int k = 0; k < count; ++k)
    {
        const std::string name = itemNamesFromTexts && static_cast<std::size_t>(k) < texts.size()
                                     ? panel->GetTitle() + "_" + texts[static_cast<std::size_t>(k)]
                                     : panel->GetTitle() + "_Item" + std::to_string(k + 1);
        auto* item = dynamic_cast<ButtonBase*>(panel->FindChild(name, true));
        if (item != nullptr)
            item->AddListener(this);
        items.push_back(item);
    }
}

void ComboboxCustom::RefreshItems()
{
    if (!panelText.empty() && panel != nullptr)
        panel->SetText(panelText);
    const int shown = GetParamIdxDisplayed();
    const std::vector<std::string>& texts = GetParameterController(kDefaultParam).GetItems();
    const std::vector<bool>& disabled = GetDisabledFlags();
    const std::vector<int>& positions = GetParamToDisplay();
    for (std::size_t k = 0; k < items.size(); ++k)
    {
        ButtonBase* item = items[k];
        if (item == nullptr)
            continue;
        item->SetToggleState(static_cast<int>(k) == shown);
        item->setEnabled(!(k < disabled.size() && disabled[k]));
        item->setVisible(!(k < positions.size() && positions[k] == -1));
        if (setItemText && k < texts.size())
            item->SetText(texts[k]);
    }
    if (shown >= 0 && static_cast<std::size_t>(shown) < items.size() &&
        items[static_cast<std::size_t>(shown)] != nullptr)
        items[static_cast<std::size_t>(shown)]->SetToggleState(true);
}

// ---- Opening and closing ----

void ComboboxCustom::OpenCustomComp()
{
    open = true;
    if (items.size() !=
        static_cast<std::size_t>(std::max(0, GetParameterController(kDefaultParam).GetDiscreteValueCount())))
        CollectItemButtons();
    RefreshItems();
    if (panel == nullptr || panelPosition == nullptr)
        return;
    panelPosition->position = position;
    panel->Show();
    // A panel that does not place itself when shown is put at the reference position here.
    PlacePanel();
}

void ComboboxCustom::CloseCustomComp()
{
    if (panel != nullptr)
        panel->Hide();
}

void ComboboxCustom::ClosePanel()
{
    if (panel != nullptr)
        panel->Hide();
    open = false;
}

void ComboboxCustom::PlacePanel()
{
    if (panel == nullptr || !position.changeCompPos || position.x < 0.0f || position.y < 0.0f)
        return;
    if (const juce::Component* parent = panel->getParentComponent())
        panel->setTopLeftPosition(static_cast<int>(static_cast<float>(parent->getWidth()) * position.x),
                                  static_cast<int>(static_cast<float>(parent->getHeight()) * position.y));
}

void ComboboxCustom::mouseDown(const juce::MouseEvent& e)
{
    IParameterController& controller = GetParameterController(kDefaultParam);
    if (Reacts() && controller.IsValid() && !controller.GetItems().empty())
    {
        SmartComponent::mouseDown(e);
        OpenCustomComp();
        return;
    }
    WriteLog("parameters", ELogLevel::Error, "\n[LOG] ## ", "isMouseEnabled()", " = ", Reacts() ? 1 : 0,
             "\n[LOG] ## ", "GetParameterController().IsValid()", " = ", controller.IsValid() ? 1 : 0);
}

void ComboboxCustom::SelectItem(std::size_t index)
{
    IParameterController& controller = GetParameterController(kDefaultParam);
    const int count = controller.GetDiscreteValueCount();
    const float value = count <= 1 ? 0.0f : static_cast<float>(index) / static_cast<float>(count - 1);
    const std::uint32_t id = controller.id;
    SetNotifiedParamsValue(true, value);
    EmitParameterValueChangedWithParamId(static_cast<int>(id), value);
}

void ComboboxCustom::onSmartComponentClicked(SmartComponent* component, const juce::MouseEvent&)
{
    if (!open || component == nullptr)
        return;
    if ((component == panel && closeOnClick) || (closeButton != nullptr && component == closeButton))
    {
        ClosePanel();
        return;
    }
    const auto found = std::find(items.begin(), items.end(), component);
    if (found == items.end())
        return;
    const auto index = static_cast<std::size_t>(found - items.begin());
    SelectItem(index);
    if (closeOnDoubleClick)
        RefreshItems();
    else
        ClosePanel();
    EmitClickOnItem(static_cast<int>(index));
}

void ComboboxCustom::onSmartComponentDoubleClicked(SmartComponent* component, const juce::MouseEvent&)
{
    if (!open || !closeOnDoubleClick || component == nullptr)
        return;
    const auto found = std::find(items.begin(), items.end(), component);
    if (found == items.end())
        return;
    const auto index = static_cast<std::size_t>(found - items.begin());
    SelectItem(index);
    ClosePanel();
    EmitClickOnItem(static_cast<int>(index));
}

bool ComboboxCustom::onSmartComponentVisibilityRequested(SmartComponent* component, bool visible)
{
    if (component == panel && !visible && open)
        open = false;
    return true;
}

void ComboboxCustom::onSmartComponentDeleted(SmartComponent* component)
{
    Forget(component);
}

void ComboboxCustom::Forget(SmartComponent* component)
{
    if (component == panel)
    {
        panel = nullptr;
        panelPosition = nullptr;
        open = false;
        for (ButtonBase* item : items)
            if (item != nullptr)
                item->RemoveListener(this);
        items.clear();
        if (closeButton != nullptr)
            closeButton->RemoveListener(this);
        closeButton = nullptr;
        return;
    }
    if (component == closeButton)
        closeButton = nullptr;
    for (ButtonBase*& item : items)
        if (item == component)
            item = nullptr;
}

// ---- Layout and model ----

void ComboboxCustom::UpdateAfterChildrenLoading()
{
    CollectItemButtons();
    Combobox::UpdateAfterChildrenLoading();
    if (panel != nullptr)
        InitRefPosition(position, *panel);
}

void ComboboxCustom::ApplyChildLayout()
{
    Combobox::ApplyChildLayout();
    if (open)
        PlacePanel();
}

void ComboboxCustom::UpdateViewFromModel(std::uint32_t paramId)
{
    Combobox::UpdateViewFromModel(paramId);
    if (!items.empty() && panel != nullptr && panel->isVisible())
        RefreshItems();
}

} // namespace Corvane::JuceCorvaneLib
