#include "jucecorvanelib/src/widgets/Combobox.h"

#include "basictools/CException.h"
#include "jucecorvanelib/src/CvColour.h"
#include "jucecorvanelib/src/DeclarativeUI/AttributesMap.h"
#include "jucecorvanelib/src/DeclarativeUI/ComponentFactory.h"
#include "jucecorvanelib/src/DeclarativeUI/ConstantResolution.h"
#include "jucecorvanelib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvanelib/src/DeclarativeUI/LogLocation.h"
#include "jucecorvanelib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvanelib/src/DeclarativeUI/SParameterAttribute.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "jucecorvanelib/src/widgets/ComboboxIconItem.h"
#include "jucecorvanelib/src/widgets/MenuRunner.h"
#include "jucecorvanelib/src/widgets/TooltipManager.h"
#include "logging/Log.h"

#include <boost/signals2/signal.hpp>

#include <cstdlib>
#include <stdexcept>

namespace Corvane::JuceCorvaneLib
{

using DeclarativeUI::ArgbColour;
using DeclarativeUI::AttributesMap;
using DeclarativeUI::SShared;

namespace
{

constexpr const char* kSourceName = "jucecorvanelib/src/widgets/Combobox";

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;)
    {
        const std::size_t found = text.find(separator, start);
        parts.push_back(text.substr(start, found == std::string::npos ? std::string::npos : found - start));
        if (found == std::string::npos)
            return parts;
        start = found + 1;
    }
}

// The process-wide policies of "renamed-elements-policy"; an unknown name joins as "view".
int PolicyOf(const std::string& name)
{
    static std::map<std::string, int> policies{{"view", 0}, {"dropdown", 1}, {"full", 2}};
    return policies.emplace(name, 0).first->second;
}

juce::uint32 HexColour(const std::string& text)
{
    const char* start = text.c_str();
    char* end = nullptr;
    const unsigned long value = std::strtoul(start, &end, 16);
    return end == start ? DeclarativeUI::SmartComponent::kNoColour : static_cast<juce::uint32>(value);
}

} // namespace

struct Combobox::ComboboxSignals
{
    std::unique_ptr<boost::signals2::signal<void(int)>> switchIdx;
    std::unique_ptr<boost::signals2::signal<void(int)>> clickOnItem;
    std::unique_ptr<boost::signals2::signal<void(const std::string&)>> clickOnItemString;
};

Combobox::Combobox(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                   const std::vector<std::uint32_t>& paramIds)
    : ComboboxView(name), IViewControlled(generator, paramIds, this),
      signals(std::make_unique<ComboboxSignals>())
{
    CheckParamIsDiscrete(paramIds.empty() ? kDefaultParam : paramIds.front());
    InitFromParameter();
}

Combobox::~Combobox()
{
    for (const char* name : {"SwitchIdx", "ClickOnItem", "ClickOnItemString"})
        RemoveSignal(name);
}

std::unique_ptr<DeclarativeUI::SmartComponent>
Combobox::Create(const DeclarativeUI::ComponentRequest& request)
{
    SShared& shared = request.shared;
    const SParameterAttribute parameters =
        ParseParametersAttributes(&request.node, request.name, shared, "param", 5);
    const auto roleId = [&](const char* role) -> std::optional<std::uint32_t>
    {
        for (std::size_t i = 0; i < parameters.paramNames.size() && i < parameters.paramIds.size(); ++i)
            if (parameters.paramNames[i] == role)
                return parameters.paramIds[i];
        return std::nullopt;
    };
    const auto main = roleId("main-param");
    if (!main)
    {
        auto box = std::make_unique<Combobox>(
            request.name, shared.generator,
            std::vector<std::uint32_t>{static_cast<std::uint32_t>(parameters.paramId)});
        box->SetComboboxAttributes(request.node, shared, parameters, true);
        return box;
    }
    std::vector<std::uint32_t> ids{*main};
    const auto additional = roleId("additional-param");
    if (additional)
        ids.push_back(*additional);
    auto box = std::make_unique<Combobox>(request.name, shared.generator, ids);
    if (additional)
    {
        box->CheckDiscreteValueCount(*additional, 2);
        box->additionalParam = true;
    }
    box->SetComboboxAttributes(request.node, shared, parameters, false);
    return box;
}

// ---- Model ----

int Combobox::TextCount()
{
    return GetParameterController(kDefaultParam).GetDiscreteValueCount();
}

const std::vector<std::string>& Combobox::Texts()
{
    return GetParameterController(kDefaultParam).GetItems();
}

void Combobox::InitFromParameter()
{
    clickOnMouseDown = true;
    disabledFlags.assign(static_cast<std::size_t>(std::max(TextCount(), 0)), false);
    ResetDisplayOrder();
    displayValue = 0;
    UpdateViewFromModel(kDefaultParam);
    UpdateTextValue();
    tooltipPopup = false;
}

void Combobox::ResetDisplayOrder()
{
    const auto n = static_cast<std::size_t>(std::max(TextCount(), 0));
    paramToDisplay.resize(n);
    displayToParam.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        paramToDisplay[i] = displayToParam[i] = static_cast<int>(i);
    positionCount = static_cast<unsigned>(n);
    mainItemCount = n;
}

void Combobox::SetDisplayOrder(const std::vector<int>& steps)
{
    std::fill(paramToDisplay.begin(), paramToDisplay.end(), -1);
    std::fill(displayToParam.begin(), displayToParam.end(), -1);
    positionCount = 0;
    const int n = static_cast<int>(paramToDisplay.size());
    for (std::size_t i = 0; i < steps.size(); ++i)
    {
        const int s = steps[i];
        if (s >= n || s < 0)
            throw CException("display-order attribute on component " + GetTitle() +
                                 " out of order for indexParam " + std::to_string(s),
                             "SetDisplayOrder", 389);
        if (static_cast<int>(i) >= n)
            throw CException("display-order attribute on component " + GetTitle() +
                                 " out of order for indexDisplay " + std::to_string(n),
                             "SetDisplayOrder", 392);
        paramToDisplay[static_cast<std::size_t>(s)] = static_cast<int>(i);
        displayToParam[i] = s;
        ++positionCount;
    }
    mainItemCount = positionCount;
    UpdateViewFromModel(kDefaultParam);
}

std::vector<int> Combobox::ParseOrderList(const std::string& value, const char* origin, int malformedLine,
                                          int tooManyLine, bool rejectNegative)
{
    const std::string malformed =
        "display-order " + value + " attribute on component " + GetTitle() + " not well formed";
    std::vector<std::string> tokens;
    for (const std::string& token : Split(value, '_'))
    {
        const std::size_t dash = token.find('-');
        if (dash == std::string::npos)
        {
            tokens.push_back(token);
            continue;
        }
        const int a = std::stoi(token.substr(0, dash));
        const int b = std::stoi(token.substr(dash + 1));
        if (token != std::to_string(a) + "-" + std::to_string(b) || (rejectNegative && (a < 0 || b < 0)))
            throw CException(malformed, origin, malformedLine);
        for (long k = a; k <= b; ++k)
            tokens.push_back(std::to_string(k));
    }
    if (tokens.size() > paramToDisplay.size())
        throw CException(malformed + " (idxVstX_idxVstY_...)", origin, tooManyLine);
    std::vector<int> steps;
    steps.reserve(tokens.size());
    for (const std::string& token : tokens)
        steps.push_back(std::stoi(token));
    return steps;
}

int Combobox::StepOfText(const std::string& text, const char* what, int line)
{
    const std::vector<std::string>& texts = Texts();
    const auto found = std::find(texts.begin(), texts.end(), text);
    if (found == texts.end())
        throw CException(GetTitle() + ": " + what + ": '" + text + "' not found in text array.", kSourceName,
                         line);
    return static_cast<int>(found - texts.begin());
}

void Combobox::SetComboboxAttributes(const xml_tools::Node& node, SShared& shared,
                                     const SParameterAttribute& parameters, bool singleParam)
{
    const xml_tools::Node* style = DeclarativeUI::GetNodePredefinedStyle(shared, &node);
    const auto& numbers = shared.numericConstants;
    IViewControlled::InitFromXML(&node, GetTitle(), shared, parameters, this, singleParam);
    TooltipManager<IViewControlled>::AddComponent(this, this, shared.paramTooltipManager, parameters);
    SetComboboxViewAttributes(node, shared);

    itemHeight = XMLUtils::GetEvaluatedAttribute<int>("item-height", &node, style, itemHeight, numbers);
    header = XMLUtils::GetBoolAttribute("header", &node, style, header, numbers);
    usesIcon = XMLUtils::GetBoolAttribute("uses-icon", &node, style, usesIcon, numbers);
    if (usesIcon)
        if (const auto colour = CvColour::GetOptionalColourAttribute("bg-active-color", &node, style, shared))
            activeBackground = colour->getARGB();
    if (auto name = XMLUtils::GetResolvedAttribute(shared, "header-name", &node, style);
        name && !name->empty())
        headerName = std::move(*name);

    const auto order = XMLUtils::GetResolvedAttribute(shared, "display-order", &node, style);
    const auto exclude = XMLUtils::GetResolvedAttribute(shared, "exclude-elements", &node, style);
    if (order && exclude)
        throw CException(GetTitle() + ": display-order and exclude-elements are not compatible",
                         "SetComboboxAttributes", 863);
    if (order)
        SetDisplayOrder(ParseOrderList(*order, "SetDisplayOrder", 358, 368, false));
    else if (exclude)
    {
        std::vector<bool> excluded(Texts().size(), false);
        for (const std::string& part : Split(*exclude, ','))
            excluded[static_cast<std::size_t>(StepOfText(part, "exclude-elements", 408))] = true;
        std::vector<int> steps;
        for (std::size_t s = 0; s < excluded.size() && s < paramToDisplay.size(); ++s)
            if (!excluded[s])
                steps.push_back(static_cast<int>(s));
        SetDisplayOrder(steps);
    }
    if (const auto disabled = XMLUtils::GetResolvedAttribute(shared, "disable-elements", &node, style))
        for (const std::string& part : Split(*disabled, ','))
        {
            const auto step = static_cast<std::size_t>(StepOfText(part, "disable-elements", 426));
            if (step < disabledFlags.size())
                disabledFlags[step] = true;
        }
    ReadRenames(node, style, shared);
    for (const xml_tools::Node* child = node.first_node("submenu"); child != nullptr;
         child = child->next_sibling("submenu"))
        AddSubMenu(*child, shared);

    showPopup = XMLUtils::GetBoolAttribute("show-popup", &node, style, true, numbers);
    updateSelectedText = XMLUtils::GetBoolAttribute("update-selected-text", &node, style, true, numbers);
    forceNotify = XMLUtils::GetBoolAttribute("force-notify-param", &node, style, false, numbers);
    alignPopupRight = XMLUtils::GetBoolAttribute("align-popup-right", &node, style, alignPopupRight, numbers);
}

void Combobox::ReadRenames(const xml_tools::Node& node, const xml_tools::Node* style, SShared& shared)
{
    const auto list = XMLUtils::GetResolvedAttribute(shared, "renamed-elements", &node, style);
    if (!list || list->empty())
        return;
    absl::flat_hash_map<std::string, std::string> renames;
    for (const std::string& entry : Split(*list, ';'))
    {
        const std::vector<std::string> parts = Split(entry, ',');
        if (parts.size() != 2)
            throw CException(GetTitle() + ": renamed-elements badly formatted", "SetComboboxAttributes", 890);
        StepOfText(parts[0], "renamed-elements", 440);
        renames[parts[0]] = parts[1];
    }
    const int policy = PolicyOf(
        XMLUtils::GetResolvedAttribute(shared, "renamed-elements-policy", &node, style).value_or("view"));
    if (policy == 0 || policy == 2)
        shownRenames = renames;
    if (policy == 1 || policy == 2)
        popupRenames = renames;
}

void Combobox::AddSubMenu(const xml_tools::Node& element, SShared& shared)
{
    const auto title = XMLUtils::GetResolvedAttribute(shared, "title", &element, nullptr);
    const auto order = XMLUtils::GetResolvedAttribute(shared, "display-order", &element, nullptr);
    if (!title || title->empty() || !order || order->empty())
        return;
    Submenu submenu{*title, {}, true};
    for (int s : ParseOrderList(*order, "AddSubMenu", 745, 755, true))
    {
        if (positionCount >= paramToDisplay.size() || static_cast<std::size_t>(s) >= paramToDisplay.size())
            throw CException("display-order " + *order + " attribute on component " + GetTitle() +
                                 " out of order for indexParam " + std::to_string(positionCount),
                             "AddSubMenu", 763);
        submenu.positions.push_back(static_cast<int>(positionCount));
        paramToDisplay[static_cast<std::size_t>(s)] = static_cast<int>(positionCount);
        displayToParam[positionCount] = s;
        ++positionCount;
    }
    submenus.push_back(std::move(submenu));
}

// ---- Parameter and view ----

void Combobox::UpdateAfterChildrenLoading()
{
    if (itemHeight > 0 && getHeight() > 0)
        itemHeightRatio = static_cast<float>(itemHeight) / static_cast<float>(getHeight());
    ComboboxView::UpdateAfterChildrenLoading();
    UpdateViewFromModel(kDefaultParam);
}

void Combobox::UpdateViewFromModel(std::uint32_t)
{
    IParameterController& controller = GetParameterController(kDefaultParam);
    const int n = controller.GetDiscreteValueCount();
    if (static_cast<std::size_t>(std::max(n, 0)) != paramToDisplay.size())
    {
        ResetDisplayOrder();
        disabledFlags.assign(static_cast<std::size_t>(std::max(n, 0)), false);
    }
    float v = controller.GetValue();
    if (v < 0.0f)
    {
        WriteLog("gui", ELogLevel::Error, DUI_LOG_LOCATION("UpdateViewFromModel"),
                 "Combobox updated to a negative value", "\n[LOG] ## getName() = ", GetTitle(),
                 "\n[LOG] ## param_value = ", v);
        v = 0.0f;
    }
    else if (v > 1.0f)
    {
        WriteLog("gui", ELogLevel::Error, DUI_LOG_LOCATION("UpdateViewFromModel"),
                 "Combobox updated to a > 1 value", "\n[LOG] ## getName() = ", GetTitle(),
                 "\n[LOG] ## param_value = ", v);
        v = 1.0f;
    }
    const int k = n < 1 ? 0 : std::max(0, std::min(n - 1, static_cast<int>(v * static_cast<float>(n))));
    displayValue = paramToDisplay.empty() ? 0 : paramToDisplay[static_cast<std::size_t>(k)];
    if (updateSelectedText)
        UpdateTextValue();
    EmitDiscreteParameterValueChanged(k);
}

void Combobox::UpdateTextValue()
{
    IParameterController& controller = GetParameterController(kDefaultParam);
    const int k = controller.GetDiscreteIndex();
    if (k == -1)
        return;
    const std::vector<std::string>& texts = controller.GetItems();
    if (k >= 0 && static_cast<std::size_t>(k) < texts.size())
    {
        const auto renamed = shownRenames.find(texts[static_cast<std::size_t>(k)]);
        std::string text =
            renamed != shownRenames.end() ? renamed->second : texts[static_cast<std::size_t>(k)];
        SetDisplayedText(text);
        if (signals->switchIdx)
            (*signals->switchIdx)(k);
        return;
    }
    WriteLog("parameters", ELogLevel::Error, DUI_LOG_LOCATION("UpdateTextValue"),
             "Combobox::UpdateTextValue failed", "\n[LOG] ## item_index = ", k,
             "\n[LOG] ## getName() = ", GetTitle(),
             "\n[LOG] ## GetParameterController().GetTextArray().size() = ", texts.size());
}

int Combobox::GetParamIdxDisplayed()
{
    if (displayValue == -1)
        return -1;
    if (displayToParam.empty() && displayValue == 0)
        return 0;
    if (displayValue >= 0 && static_cast<std::size_t>(displayValue) < displayToParam.size())
        return displayToParam[static_cast<std::size_t>(displayValue)];
    WriteLog("parameters", ELogLevel::Error, DUI_LOG_LOCATION("GetParamIdxDisplayed"),
             "Combobox::UpdateTextValue failed - invalid mDisplayValue",
             "\n[LOG] ## mDisplayValue = ", displayValue,
             "\n[LOG] ## mDisplayToParam.size() = ", displayToParam.size());
    return -1;
}

void Combobox::UpdateModelFromView()
{
    int s = 0;
    if (!displayToParam.empty())
    {
        if (displayValue < 0 || static_cast<std::size_t>(displayValue) >= displayToParam.size() ||
            displayToParam[static_cast<std::size_t>(displayValue)] == -1)
            return;
        s = displayToParam[static_cast<std::size_t>(displayValue)];
    }
    IParameterController& controller = GetParameterController(kDefaultParam);
    const std::uint32_t id = controller.id;
    const int n = controller.GetDiscreteValueCount();
    controller.BeginEdit();
    const float x = n == 1 ? 0.0f : static_cast<float>(s) / static_cast<float>(n - 1);
    if (forceNotify || controller.GetValue() != x)
        SetNotifiedParamsValue(true, x);
    GetParameterController(kDefaultParam).EndEdit();
    EmitParameterValueChangedWithParamId(static_cast<int>(id), x);
}

void Combobox::SwitchToIdx(int step)
{
    const int n = TextCount();
    const float value = n == 1 ? 0.0f : static_cast<float>(step) / static_cast<float>(n - 1);
    const std::uint32_t id = GetParameterController(kDefaultParam).id;
    SetNotifiedParamsValue(true, value);
    EmitParameterValueChangedWithParamId(static_cast<int>(id), value);
}

// ---- Popup ----

std::string Combobox::PopupText(int step)
{
    const std::vector<std::string>& texts = Texts();
    if (step < 0 || static_cast<std::size_t>(step) >= texts.size())
        return {};
    const std::string& text = texts[static_cast<std::size_t>(step)];
    const auto renamed = popupRenames.find(text);
    return renamed != popupRenames.end() ? renamed->second : text;
}

int Combobox::ShowPopup()
{
    ignorePopupResult.exchange(false);
    const std::size_t before = displayToParam.size();
    UpdateViewFromModel(kDefaultParam);
    const bool listChanged = displayToParam.size() != before;

    juce::PopupMenu menu;
    std::vector<std::unique_ptr<ComboboxIconItem>> iconItems;
    const std::string title =
        headerName.empty() ? GetParameterController(kDefaultParam).GetName() : headerName;
    if (header)
        menu.addSectionHeader(juce::String::fromUTF8(title.c_str()));
    const auto disabledAt = [this](std::size_t position)
    { return position < disabledFlags.size() && disabledFlags[position]; };

    for (std::size_t j = 0; j < mainItemCount && j < displayToParam.size(); ++j)
    {
        const std::string text = PopupText(displayToParam[j]);
        const bool current = static_cast<int>(j) == displayValue;
        const int id = static_cast<int>(j) + 1;
        if (!usesIcon)
        {
            menu.addItem(id, juce::String::fromUTF8(text.c_str()), current || !disabledAt(j),
                         current && !listChanged);
            continue;
        }
        auto item = std::make_unique<ComboboxIconItem>(text);
        item->SetText(text);
        item->GetTextLayer().SetFontFace(GetTextLayer().GetFont());
        if (GetHoverDrawable().GetBackground().HasColour())
        {
            item->GetHoverDrawable().GetBackground().SetColour(
                GetHoverDrawable().GetBackground().GetColour());
            item->SetRepaintsOnMouseActivity(true);
        }
        item->GetTextLayer().SetTextColour(GetTextLayer().HasTextColour() ? GetTextLayer().GetTextColour()
                                                                          : juce::Colour(0));
        item->skipAlphaHitTest = true;
        item->setEnabled(true);
        if (current)
        {
            item->SetBackgroundColour(juce::Colour(activeBackground));
            item->selected = true;
        }
        const int height = itemHeight > 0
                               ? static_cast<int>(static_cast<float>(getHeight()) * itemHeightRatio)
                               : getHeight();
        menu.addCustomItem(id, *item, getWidth(), height, true);
        iconItems.push_back(std::move(item));
    }

    int nextId = static_cast<int>(mainItemCount) + 1;
    for (const Submenu& record : submenus)
    {
        juce::PopupMenu sub;
        for (int p : record.positions)
        {
            const bool current = p == displayValue;
            const int step = static_cast<std::size_t>(p) < displayToParam.size()
                                 ? displayToParam[static_cast<std::size_t>(p)]
                                 : -1;
            sub.addItem(nextId++, juce::String::fromUTF8(PopupText(step).c_str()),
                        current || !disabledAt(static_cast<std::size_t>(p)), current);
        }
        menu.addSubMenu(juce::String::fromUTF8(record.title.c_str()), sub, record.enabled);
    }

    int toggleId = 0;
    if (GetParams().size() >= 2 && additionalParam)
    {
        menu.addSeparator();
        toggleId = nextId;
        const std::uint32_t second = GetParams()[1].paramId;
        menu.addItem(toggleId, juce::String::fromUTF8(GetParamName(second).c_str()), true,
                     GetParameterControllerAt(1).GetValue() > 0.5f);
    }
    menu.setLookAndFeel(&getLookAndFeel());

    const int h = itemHeight > 0 ? static_cast<int>(GetScale() * static_cast<float>(itemHeight)) : 0;
    juce::PopupMenu::Options options =
        juce::PopupMenu::Options().withTargetComponent(this).withStandardItemHeight(h);
    if (alignPopupRight)
        options = options.withTargetScreenArea(
            juce::Rectangle<int>(getScreenBounds().getBottomRight(), getScreenBounds().getBottomRight()));
    else
        options =
            options.withItemThatMustBeVisible(0).withMinimumWidth(0).withMaximumNumColumns(h > 0 ? 1 : 0);

    const juce::Component::SafePointer<Combobox> alive(this);
    const int result = MenuRunner::Show(menu, options);
    // A device leaving or a reload inside the menu's loop may have deleted this combo box.
    if (alive == nullptr)
        return result;

    if (toggleId != 0 && result == toggleId)
    {
        const std::uint32_t second = GetParams()[1].paramId;
        SetParamValueById(second, false, GetParameterControllerAt(1).GetValue() > 0.5f ? 0.0f : 1.0f);
    }
    else if (result > 0 && !ignorePopupResult.load())
    {
        displayValue = result - 1;
        UpdateModelFromView();
        if (alive == nullptr)
            return result;
        EmitClickOnItem(displayValue);
        if (alive != nullptr && signals->clickOnItemString)
            (*signals->clickOnItemString)(GetText());
    }
    return result;
}

void Combobox::mouseDown(const juce::MouseEvent& e)
{
    // No parameter kind claims presses on a combo box, so the controller's click hook is not asked.
    IParameterController& controller = GetParameterController(kDefaultParam);
    if (Reacts() && controller.IsValid() && controller.GetDiscreteValueCount() >= 1)
    {
        SmartComponent::mouseDown(e);
        if (showPopup)
            ShowPopup();
        return;
    }
    if (!controller.IsValid())
        WriteLog("parameters", ELogLevel::Error, DUI_LOG_LOCATION("mouseDown"),
                 "invalid controller for param ", controller.id);
}

void Combobox::PaintOverlay(juce::Graphics&)
{
    // The MIDI-learn overlay comes with MIDI learn; nothing else is painted over the view.
}

// ---- Slots, signals, attributes ----

void Combobox::EmitClickOnItem(int position)
{
    if (signals->clickOnItem)
        (*signals->clickOnItem)(position);
}

void Combobox::AddRenamedElements(const std::string& list)
{
    if (list.empty())
        return;
    std::map<std::string, std::string> renames;
    for (const std::string& entry : Split(list, ';'))
    {
        const std::vector<std::string> parts = Split(entry, ',');
        if (parts.size() == 2)
            renames[parts[0]] = parts[1];
        else
            WriteLog("gui", ELogLevel::Error, DUI_LOG_LOCATION("operator()"), "Combobox ",
                     "\n[LOG] ## getName() = ", GetTitle(),
                     " received a badly formatted replacement text: ", entry);
    }
    const std::vector<std::string>& texts = Texts();
    for (const auto& [old, renamed] : renames)
    {
        if (std::find(texts.begin(), texts.end(), old) == texts.end())
        {
            WriteLog("gui", ELogLevel::Error, DUI_LOG_LOCATION("AddReplacementText"), "Combobox ",
                     "\n[LOG] ## getName() = ", GetTitle(), " received a non valid replacement text: ", old);
            continue;
        }
        shownRenames[old] = renamed;
        UpdateTextValue();
    }
}

void Combobox::SetItemText(const std::string& text, int step)
{
    const std::vector<std::string>& texts = Texts();
    if (step < 0 || static_cast<std::size_t>(step) >= texts.size())
        throw std::out_of_range("SetItemText: step " + std::to_string(step) + " outside the value list");
    popupRenames[texts[static_cast<std::size_t>(step)]] = text;
    shownRenames[texts[static_cast<std::size_t>(step)]] = text;
    UpdateTextValue();
}

bool Combobox::RegisterSignalImpl(const std::string& name)
{
    using namespace DeclarativeUI;
    if (name == "SwitchIdx")
        return RegisterCreatedSignal(name, e_void_int, signals->switchIdx);
    if (name == "ClickOnItem")
        return RegisterCreatedSignal(name, e_void_int, signals->clickOnItem);
    if (name == "ClickOnItemString")
        return RegisterCreatedSignal(name, e_void_string, signals->clickOnItemString);
    return ComboboxView::RegisterSignalImpl(name);
}

bool Combobox::RegisterSlotImpl(const std::string& name)
{
    using namespace DeclarativeUI;
    using Text = const std::string&;
    if (name == "SetNextItem" || name == "SetPreviousItem")
    {
        const bool next = name == "SetNextItem";
        RegisterSlot<void()>(
            name, e_void_void,
            [this, next]
            {
                if (positionCount == 0)
                    return;
                const auto count = static_cast<long>(positionCount);
                displayValue = next
                                   ? static_cast<int>(static_cast<unsigned>(displayValue + 1) % positionCount)
                                   : static_cast<int>(((displayValue - 1) % count + count) % count);
                UpdateModelFromView();
            });
    }
    else if (name == "SwitchToIdx")
        RegisterSlot<void(int)>(name, e_void_int, [this](int step) { SwitchToIdx(step); });
    else if (name == "SetItemDisabled")
        RegisterSlot<void(int, int)>(name, e_void_int_int,
                                     [this](int index, int disabled)
                                     {
                                         if (index >= 0 &&
                                             static_cast<std::size_t>(index) < disabledFlags.size())
                                             disabledFlags[static_cast<std::size_t>(index)] = disabled != 0;
                                     });
    else if (name == "SetAllItemDisabled")
        RegisterSlot<void(int)>(name, e_void_int,
                                [this](int disabled)
                                { disabledFlags.assign(disabledFlags.size(), disabled != 0); });
    else if (name == "SetItemText")
        RegisterSlot<void(Text, int)>(name, e_void_string_int,
                                      [this](Text text, int step)
                                      {
                                          try
                                          {
                                              SetItemText(text, step);
                                          }
                                          catch (const std::out_of_range& error)
                                          {
                                              WriteLog("gui", ELogLevel::Error,
                                                       DUI_LOG_LOCATION("SetItemText"), GetTitle(), ": ",
                                                       error.what());
                                          }
                                      });
    else if (name == "OpenDropDown")
        RegisterSlot<void()>(name, e_void_void, [this] { ShowPopup(); });
    else if (name == "SetTextColorHover")
        RegisterSlot<void(Text)>(name, e_void_string,
                                 [this](Text v)
                                 { hoverDrawable.GetTextLayer().SetTextColour(juce::Colour(HexColour(v))); });
    else if (name == "SetDropDownColor")
        RegisterSlot<void(Text)>(name, e_void_string, [this](Text v) { dropDownColour = HexColour(v); });
    else if (name == "SetDropDownColorHover")
        RegisterSlot<void(Text)>(name, e_void_string,
                                 [this](Text v)
                                 {
                                     dropDownHoverColour = HexColour(v);
                                     repaint();
                                 });
    else if (name == "AddRenamedElements")
        RegisterSlot<void(Text)>(name, e_void_string, [this](Text v) { AddRenamedElements(v); });
    else
        return ComboboxView::RegisterSlotImpl(name);
    return true;
}

const AttributesMap& Combobox::GetAttributesMap() const
{
    using CB = Combobox;
    static const AttributesMap map = [base = &ComboboxView::GetAttributesMap()]
    {
        AttributesMap m("combobox", *base);
        const auto repaintAfter = [](CB& c) { c.repaint(); };
        m.DefWrapped<CB, bool>(
             "header", [](const CB& c) { return c.header; },
             [repaintAfter](CB& c, bool v)
             {
                 if (c.header != v)
                 {
                     c.header = v;
                     repaintAfter(c);
                 }
             },
             true)
            .DefWrapped<CB, std::string>(
                "header-name", [](const CB& c) -> const std::string& { return c.headerName; },
                [repaintAfter](CB& c, const std::string& v)
                {
                    if (c.headerName != v)
                    {
                        c.headerName = v;
                        repaintAfter(c);
                    }
                },
                "")
            .DefWrapped<CB, bool>(
                "show-popup", [](const CB& c) { return c.showPopup; },
                [repaintAfter](CB& c, bool v)
                {
                    if (c.showPopup != v)
                    {
                        c.showPopup = v;
                        repaintAfter(c);
                    }
                },
                true)
            .DefWrapped<CB, bool>(
                "uses-icon", [](const CB& c) { return c.usesIcon; },
                [repaintAfter](CB& c, bool v)
                {
                    if (c.usesIcon != v)
                    {
                        c.usesIcon = v;
                        repaintAfter(c);
                    }
                },
                false)
            .DefWrapped<CB, ArgbColour>(
                "bg-active-color", [](const CB& c) { return ArgbColour(c.activeBackground); },
                [repaintAfter](CB& c, ArgbColour v)
                {
                    if (c.activeBackground != v.argb)
                    {
                        c.activeBackground = v.argb;
                        repaintAfter(c);
                    }
                },
                ArgbColour(kNoColour))
            .DefWrapped<CB, std::string>(
                "default-text", [](const CB& c) -> const std::string& { return c.defaultText; },
                [repaintAfter](CB& c, const std::string& v)
                {
                    if (c.defaultText != v)
                    {
                        c.defaultText = v;
                        repaintAfter(c);
                    }
                },
                "")
            .DefWrapped<CB, int>(
                "item-height", [](const CB& c) { return c.itemHeight; },
                [repaintAfter](CB& c, int v)
                {
                    if (c.itemHeight != v)
                    {
                        c.itemHeight = v;
                        repaintAfter(c);
                    }
                },
                -1);
        return m;
    }();
    return map;
}

} // namespace Corvane::JuceCorvaneLib
