#include "jucecorvanelib/src/widgets/CableManager.h"

#include "basictools/CException.h"
#include "basictools/SourceFile.h"
#include "jucecorvanelib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvanelib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "jucecorvanelib/src/widgets/CableInput.h"
#include "jucecorvanelib/src/widgets/CableOutput.h"
#include "jucecorvanelib/src/widgets/MenuRunner.h"
#include "jucecorvanelib/src/widgets/ShownInTree.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using DeclarativeUI::SmartComponent;

std::string_view SkipBlanks(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' ||
                             text.front() == '\r' || text.front() == '\v' || text.front() == '\f'))
        text.remove_prefix(1);
    return text;
}

// A single-precision number at the start of the text, widened; no number is the standard
// conversion error. Read the same whatever the locale.
double LeadingFloat(std::string_view text, const char* what)
{
    text = SkipBlanks(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc())
        throw std::invalid_argument(what);
    return static_cast<double>(value);
}

// A decimal integer at the start of the text (blanks and a sign allowed); no number is the
// standard conversion error.
long LeadingInteger(std::string_view text, const char* what)
{
    text = SkipBlanks(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range)
        return text.front() == '-' ? LONG_MIN : LONG_MAX;
    if (error != std::errc())
        throw std::invalid_argument(what);
    return value;
}

// A required integer read as C's atoi reads it.
int RequiredCount(const xml_tools::Node& node, const char* name)
{
    const xml_tools::Attribute* attribute = node.first_attribute(name);
    xml_tools::require_attribute(attribute, SL_SOURCE_FILE, __LINE__, name, "");
    const long value =
        std::strtol(std::string(attribute->value(), attribute->value_size()).c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

CablePhysics ReadPhysics(const xml_tools::Node& node)
{
    CablePhysics physics;
    const auto read = [&node](const char* name, double& field)
    {
        if (const xml_tools::Attribute* attribute = node.first_attribute(name))
            field = LeadingFloat({attribute->value(), attribute->value_size()}, "stof");
    };
    read("gravity", physics.gravity);
    read("spring_damping", physics.springDamping);
    read("air_damping", physics.airDamping);
    read("spring_strength", physics.springStrength);
    read("delta_time", physics.timeStep);
    read("mass", physics.mass);
    if (const xml_tools::Attribute* attribute = node.first_attribute("finger_active"))
        physics.fingerActive = xml_tools::get_bool_attribute(attribute, {node.name(), node.name_size()});
    read("finger_strength", physics.fingerStrength);
    read("finger_size", physics.fingerSize);
    read("cable_tension", physics.cableTension);
    return physics;
}

std::vector<std::string> SplitOrder(const std::string& order)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t end = order.find('_', start);
        pieces.push_back(order.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return pieces;
        start = end + 1;
    }
}

std::int64_t SteadyMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

CableManager::CableManager(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                           const std::vector<std::uint32_t>& ids, int inputCount_, int outputCount_,
                           int noneIndex_, int dragOutputIndex_, const CablePhysics& physics_)
    : SmartComponent(name), ISmartComponentListener(name + "_Listener"),
      IViewControlled(generator, ids, this), paramIds(ids), inputCount(inputCount_),
      outputCount(outputCount_), noneIndex(noneIndex_), dragOutputIndex(dragOutputIndex_), physics(physics_),
      draggedCable("Current Cable", physics, 0.0, 0.0, 0.0, 0.0),
      menuRunner(
          [](juce::PopupMenu& menu, juce::Component& target) {
              return JuceCorvaneLib::MenuRunner::Show(
                  menu, juce::PopupMenu::Options().withTargetComponent(&target));
          }),
      clock(&SteadyMilliseconds),
      pointerReader(
          []
          {
              return Pointer{juce::Desktop::getInstance().getMainMouseSource().getScreenPosition(),
                             juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown()};
          })
{
    draggedCable.held = true;
    addChildComponent(draggedCable.GetStyle());
    if (paramIds.size() != static_cast<std::size_t>(std::max(inputCount, 0)))
        throw CException("Cable Manager - The number of cable inputs does not match the number of parameters",
                         SL_SOURCE_FILE, __LINE__);
    for (const std::uint32_t id : paramIds)
        CheckParamIsDiscrete(id);

    const auto registerFlag = [this](const char* name, std::vector<CableSubMenu>& menus, bool item)
    {
        RegisterSlot<void(int, int)>(name, DeclarativeUI::e_void_int_int,
                                     [this, &menus, item](int number, int enabled)
                                     { SetMenuFlag(menus, number, enabled != 0, item); });
    };
    registerFlag("SetInputMenuItemEnabled", inputSubMenus, true);
    registerFlag("SetInputSubMenuEnabled", inputSubMenus, false);
    registerFlag("SetOutputMenuItemEnabled", outputSubMenus, true);
    registerFlag("SetOutputSubMenuEnabled", outputSubMenus, false);
}

CableManager::~CableManager()
{
    stopTimer();
    for (CableInput* input : inputs)
        if (input != nullptr)
            input->RemoveListener(this);
    for (CableOutput* output : outputs)
        if (output != nullptr)
            output->RemoveListener(this);
}

std::unique_ptr<CableManager> CableManager::Create(const xml_tools::Node& node, const std::string& name,
                                                   DeclarativeUI::SShared& shared)
{
    const SParameterAttribute attributes = ParseParametersAttributes(&node, name, shared, "param", 5);
    std::vector<std::uint32_t> ids = attributes.paramIds;
    if (ids.empty() && attributes.paramId != -1)
        ids.push_back(static_cast<std::uint32_t>(attributes.paramId));
    const int inputCount = RequiredCount(node, "nb-inputs");
    const int outputCount = RequiredCount(node, "nb-outputs");
    const int none = RequiredCount(node, "none-index");
    const CablePhysics physics = ReadPhysics(node);
    auto manager = std::make_unique<CableManager>(name, shared.generator, ids, inputCount, outputCount, none,
                                                  none, physics);

    const xml_tools::Node* style = DeclarativeUI::GetNodePredefinedStyle(shared, &node);
    for (const char* tag : {"input-submenu", "output-submenu"})
    {
        for (const xml_tools::Node* child = node.first_node(tag); child != nullptr;
             child = child->next_sibling(tag))
        {
            const xml_tools::Attribute* title = XMLUtils::GetAttribute("title", child, style);
            const xml_tools::Attribute* order = XMLUtils::GetAttribute("display-order", child, style);
            if (title == nullptr || order == nullptr)
                continue;
            const std::string titleText(title->value(), title->value_size());
            const std::string orderText(order->value(), order->value_size());
            if (std::string_view(tag) == "input-submenu")
                manager->AddInputSubMenu(titleText, orderText);
            else
                manager->AddOutputSubMenu(titleText, orderText);
        }
    }
    return manager;
}

// ---- Parameters ----

int CableManager::ValueCount(std::uint32_t paramId)
{
    return GetParameterController(paramId).GetDiscreteValueCount();
}

int CableManager::CurrentIndex(std::uint32_t paramId)
{
    const int count = ValueCount(paramId);
    if (count < 1)
        return 0;
    const float value = GetParameterController(paramId).GetValue();
    const float scaled = value * static_cast<float>(count);
    if (!(scaled >= 0.0f))
        return 0;
    return scaled >= static_cast<float>(count - 1) ? count - 1 : static_cast<int>(scaled);
}

void CableManager::Connect(std::uint32_t paramId, int index)
{
    const int count = ValueCount(paramId);
    // A value outside the parameter's range is never written: the index is kept to its values.
    const float value =
        count <= 1 ? 0.0f
                   : static_cast<float>(std::clamp(index, 0, count - 1)) / static_cast<float>(count - 1);
    SetParamValueById(paramId, true, value);
}

const std::vector<std::string>& CableManager::ValueNames()
{
    return GetParameterControllerAt(0).GetItems();
}

CableOutput* CableManager::OutputAt(int index) const
{
    if (index < 0 || index >= static_cast<int>(outputs.size()))
        return nullptr;
    return outputs[static_cast<std::size_t>(index)];
}

int CableManager::IndexOfInput(const SmartComponent* component) const
{
    const auto found = std::find(inputs.begin(), inputs.end(), component);
    return found == inputs.end() || component == nullptr ? -1 : static_cast<int>(found - inputs.begin());
}

int CableManager::IndexOfOutput(const SmartComponent* component) const
{
    const auto found = std::find(outputs.begin(), outputs.end(), component);
    return found == outputs.end() || component == nullptr ? -1 : static_cast<int>(found - outputs.begin());
}

// ---- Wiring ----

void CableManager::UpdateAfterChildrenLoading()
{
    startTimer(kTimerMs);
    const auto inputTotal = static_cast<std::size_t>(std::max(inputCount, 0));
    inputs.assign(inputTotal, nullptr);
    cables.resize(inputTotal);
    outputs.assign(static_cast<std::size_t>(std::max(outputCount, 0)), nullptr);

    for (int k = 1; k <= inputCount; ++k)
    {
        const std::string searched = GetTitle() + " In " + std::to_string(k);
        auto* input = dynamic_cast<CableInput*>(FindChild(searched, true));
        if (input == nullptr)
            throw CException("Cable Manager - Cable input not found: " + searched, SL_SOURCE_FILE, __LINE__);
        const auto found = std::find(paramIds.begin(), paramIds.end(), input->GetParamId());
        if (found == paramIds.end())
            throw CException("Cable Manager - Param id for cable input: " + searched +
                                 " not found in the cable manager param list",
                             SL_SOURCE_FILE, __LINE__);
        const auto n = static_cast<std::size_t>(found - paramIds.begin());
        inputs[n] = input;
        input->AddListener(this);
        const juce::Point<int> corner = input->getPosition();
        auto cable = std::make_unique<Cable>("Cable Input " + std::to_string(k), physics, corner.x, corner.y,
                                             corner.x, corner.y);
        if (cables[n])
            removeChildComponent(&cables[n]->GetStyle());
        cables[n] = std::move(cable);
        addChildComponent(cables[n]->GetStyle());
        cables[n]->GetStyle().toFront(false);
    }
    draggedCable.GetStyle().toFront(false);

    const std::vector<std::string> names = paramIds.empty() ? std::vector<std::string>() : ValueNames();
    for (int k = 1; k <= outputCount; ++k)
    {
        const std::string searched = GetTitle() + " Out " + std::to_string(k);
        auto* output = dynamic_cast<CableOutput*>(FindChild(searched, true));
        if (output == nullptr)
            throw CException("Cable Manager - Cable output not found: " + searched, SL_SOURCE_FILE, __LINE__);
        const auto found = std::find(names.begin(), names.end(), output->GetOutTarget());
        if (found == names.end())
            throw CException("Cable Manager - Target : " + output->GetOutTarget() + ", for cable ouput: " +
                                 searched + " not found in the cable manager out target list",
                             SL_SOURCE_FILE, __LINE__);
        const auto position = static_cast<std::size_t>(found - names.begin());
        // A layout with more values than outputs keeps the extra values unplugged.
        if (position < outputs.size())
            outputs[position] = output;
        output->AddListener(this);
    }
    SetBorders(false, false);
    CableManager::ApplyChildLayout();
}

void CableManager::ApplyChildLayout()
{
    SmartComponent::ApplyChildLayout();
    if (inputs.empty() || inputs[0] == nullptr)
        return;
    const int thickness = inputs[0]->getWidth();
    for (auto& cable : cables)
        if (cable)
            cable->GetStyle().SetWidth(thickness);
    draggedCable.GetStyle().SetWidth(thickness);
    for (std::size_t i = 0; i < inputs.size(); ++i)
        UpdateCable(i);
}

juce::Point<double> CableManager::CentreOf(const juce::Component& component) const
{
    const juce::Point<float> centre(static_cast<float>(component.getWidth()) / 2.0f,
                                    static_cast<float>(component.getHeight()) / 2.0f);
    return getLocalPoint(&component, centre).toDouble();
}

void CableManager::UpdateCable(std::size_t i)
{
    if (i >= cables.size() || !cables[i])
        return;
    Cable& cable = *cables[i];
    CableInput* input = inputs[i];
    const int j = CurrentIndex(paramIds[i]);
    CableOutput* output = OutputAt(j);
    if (j <= noneIndex || input == nullptr || !input->isVisible() || output == nullptr ||
        !output->isVisible())
    {
        cable.GetStyle().setVisible(false);
        return;
    }
    cable.GetStyle().BuildColourTable(output->GetCableColour());
    const juce::Point<double> from = CentreOf(*input);
    const juce::Point<double> to = CentreOf(*output);
    cable.ComputeCablePoints(from.x, from.y, to.x, to.y);
    cable.UpdatePathIfMoved();
    cable.GetStyle().setVisible(true);
}

void CableManager::UpdateViewFromModel(std::uint32_t paramId)
{
    if (cables.empty())
        return;
    for (std::size_t i = 0; i < paramIds.size(); ++i)
        if (paramIds[i] == paramId)
            UpdateCable(i);
}

void CableManager::SetBorders(bool inputsOn, bool outputsOn)
{
    for (CableInput* input : inputs)
        if (input != nullptr)
        {
            input->SetBorderEnabled(inputsOn);
            input->repaint();
        }
    for (CableOutput* output : outputs)
        if (output != nullptr)
        {
            output->SetBorderEnabled(outputsOn);
            output->repaint();
        }
}

// ---- Dragging ----

void CableManager::ResetDraggedCable(const CableOutput* colourFrom, juce::Point<double> from,
                                     juce::Point<float> to)
{
    if (colourFrom != nullptr)
        draggedCable.GetStyle().BuildColourTable(colourFrom->GetCableColour());
    draggedCable.ComputeCablePoints(from.x, from.y, to.x, to.y);
    draggedCable.UpdatePathIfMoved();
}

void CableManager::onSmartComponentDragged(SmartComponent* component, const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu() || component == nullptr)
        return;
    const juce::Point<float> p = e.getEventRelativeTo(this).position;
    Emit(DeclarativeUI::SmartComponentSignals::ComponentDraggedY, static_cast<int>(p.y));

    if (dragState != NoDrag)
    {
        std::vector<CablePoint>& points = draggedCable.GetPoints();
        if (points.size() < 2)
            return;
        const int n = static_cast<int>(points.size());
        const int dx = static_cast<int>(p.x - points.back().x);
        const int dy = static_cast<int>(p.y - points.back().y);
        for (int k = 1; k <= n - 2; ++k)
        {
            points[static_cast<std::size_t>(k)].x += static_cast<double>(dx * k) / (n - 1);
            points[static_cast<std::size_t>(k)].y += static_cast<double>(dy * k) / (n - 1);
        }
        points.back().x = p.x;
        points.back().y = p.y;
        draggedCable.UpdatePathIfMoved();
        return;
    }

    if (const int j = IndexOfOutput(component); j >= 0)
    {
        dragState = DragFromOutput;
        SetBorders(true, false);
        ResetDraggedCable(outputs[static_cast<std::size_t>(j)], CentreOf(*component), p);
        draggedCable.GetStyle().setVisible(true);
        return;
    }
    const int n = IndexOfInput(component);
    if (n < 0)
        return;
    const std::uint32_t pid = paramIds[static_cast<std::size_t>(n)];
    const int c = CurrentIndex(pid);
    dragOutputIndex = c;
    CableOutput* plugged = OutputAt(c);
    if (c > noneIndex && plugged != nullptr)
    {
        dragState = DragFromPluggedInput;
        ResetDraggedCable(plugged, CentreOf(*plugged), p);
        SetBorders(true, false);
    }
    else
    {
        dragState = DragFromFreeInput;
        ResetDraggedCable(plugged, CentreOf(*component), p);
        SetBorders(false, true);
    }
    // The carried plug is out of its input: its own cable disappears.
    Connect(pid, noneIndex);
    draggedCable.GetStyle().setVisible(true);
}

void CableManager::onSmartComponentMouseUp(SmartComponent* component, const juce::MouseEvent& e)
{
    startTimer(kTimerMs);
    if (dragState != NoDrag)
    {
        const juce::Point<int> p = e.getEventRelativeTo(this).position.toInt();
        juce::Component* hit = getComponentAt(p);
        auto* found = dynamic_cast<SmartComponent*>(hit);
        const int m = IndexOfInput(found);
        if (dragState == DragFromFreeInput)
        {
            const int n = IndexOfInput(component);
            const int j = IndexOfOutput(found);
            if (n >= 0 && j >= 0)
                Connect(paramIds[static_cast<std::size_t>(n)], j);
        }
        else if (dragState == DragFromPluggedInput)
        {
            if (m >= 0)
                Connect(paramIds[static_cast<std::size_t>(m)], dragOutputIndex);
        }
        else if (dragState == DragFromOutput)
        {
            const int j = IndexOfOutput(component);
            if (m >= 0 && j >= 0)
                Connect(paramIds[static_cast<std::size_t>(m)], j);
        }
    }
    SetBorders(false, false);
    draggedCable.GetStyle().setVisible(false);
    dragState = NoDrag;
}

// ---- Menus ----

void CableManager::onSmartComponentClicked(SmartComponent* component, const juce::MouseEvent& e)
{
    if (!e.mods.isPopupMenu() || component == nullptr)
        return;
    if (const int n = IndexOfInput(component); n >= 0)
        ShowInputMenu(static_cast<std::size_t>(n), *component);
    else if (const int j = IndexOfOutput(component); j >= 0)
        ShowOutputMenu(static_cast<std::size_t>(j), *component);
}

void CableManager::ShowInputMenu(std::size_t n, SmartComponent& target)
{
    const std::uint32_t pid = paramIds[n];
    IParameterController& controller = GetParameterController(pid);
    const std::vector<std::string> names = controller.GetItems();
    const int current = CurrentIndex(pid);
    const CableInput& input = *inputs[n];
    const int ownNone = input.GetNoneIndex();
    const int bypass = input.GetBypassIndex();

    juce::PopupMenu menu;
    menu.addSectionHeader(controller.GetName());
    for (const CableSubMenu& subMenu : outputSubMenus)
    {
        juce::PopupMenu sub;
        bool ticked = false;
        for (const CableMenuItem& item : subMenu.items)
        {
            const std::string text = item.index >= 0 && item.index < static_cast<int>(names.size())
                                         ? names[static_cast<std::size_t>(item.index)]
                                         : "";
            sub.addItem(item.index + 10, text, item.enabled, item.index == current);
            ticked = ticked || item.index == current;
        }
        menu.addSubMenu(subMenu.title, sub, subMenu.enabled, nullptr, ticked);
    }
    menu.addSeparator();
    if (current != ownNone)
        menu.addItem(2, "Remove Connection");
    if (bypass != -1 && current == noneIndex)
        menu.addItem(1, "Bypass Default Connection");

    // A device unplug or a reload inside the menu's loop may delete this manager.
    juce::Component::SafePointer<CableManager> alive(this);
    const int result = menuRunner(menu, target);
    if (alive == nullptr)
        return;
    if (result == 1)
        Connect(pid, bypass);
    else if (result == 2)
        Connect(pid, ownNone != -1 ? ownNone : noneIndex);
    else if (result >= 10)
        Connect(pid, result - 10);
}

void CableManager::ShowOutputMenu(std::size_t j, SmartComponent& target)
{
    const std::vector<std::string> names = ValueNames();
    juce::PopupMenu menu;
    menu.addSectionHeader(j < names.size() ? names[j] : std::string());
    for (const CableSubMenu& subMenu : inputSubMenus)
    {
        juce::PopupMenu sub;
        for (const CableMenuItem& item : subMenu.items)
        {
            const std::string text =
                item.index >= 0 && item.index < static_cast<int>(paramIds.size())
                    ? GetParameterController(paramIds[static_cast<std::size_t>(item.index)]).GetName()
                    : std::string();
            sub.addItem(item.index + 10, text, item.enabled, false);
        }
        menu.addSubMenu(subMenu.title, sub, subMenu.enabled);
    }
    const auto plugged = [this, j](std::uint32_t id) { return CurrentIndex(id) == static_cast<int>(j); };
    if (std::any_of(paramIds.begin(), paramIds.end(), plugged))
    {
        menu.addSeparator();
        menu.addItem(2, "Remove Connections");
    }

    juce::Component::SafePointer<CableManager> alive(this);
    const int result = menuRunner(menu, target);
    if (alive == nullptr)
        return;
    if (result == 2)
    {
        for (const std::uint32_t id : paramIds)
            if (plugged(id))
                Connect(id, noneIndex);
    }
    else if (result >= 10 && result - 10 < static_cast<int>(paramIds.size()))
        Connect(paramIds[static_cast<std::size_t>(result - 10)], static_cast<int>(j));
}

void CableManager::SetMenuFlag(std::vector<CableSubMenu>& menus, int number, bool enabled, bool item)
{
    if (number < 0)
        return;
    if (!item)
    {
        if (number < static_cast<int>(menus.size()))
            menus[static_cast<std::size_t>(number)].enabled = enabled;
        return;
    }
    for (CableSubMenu& subMenu : menus)
    {
        if (number < static_cast<int>(subMenu.items.size()))
        {
            subMenu.items[static_cast<std::size_t>(number)].enabled = enabled;
            return;
        }
        number -= static_cast<int>(subMenu.items.size());
    }
}

void CableManager::AddInputSubMenu(const std::string& title, const std::string& displayOrder)
{
    const std::string start = "display-order " + displayOrder + " attribute on component " + GetTitle();
    const std::vector<std::string> pieces = SplitOrder(displayOrder);
    const int values = paramIds.empty() ? 0 : ValueCount(paramIds.front());
    if (pieces.size() > static_cast<std::size_t>(std::max(values, 0)))
        throw CException(start + " not well formed (idxVstX_idxVstY_...)", "AddInputSubMenu", __LINE__);
    CableSubMenu subMenu{title, {}, true};
    for (const std::string& piece : pieces)
    {
        const long index = LeadingInteger(piece, "stoi");
        if (static_cast<unsigned long>(index) >= paramIds.size())
            throw CException(start + " out of order for indexParam " + std::to_string(index),
                             "AddInputSubMenu", __LINE__);
        subMenu.items.push_back({static_cast<int>(index), true});
    }
    inputSubMenus.push_back(std::move(subMenu));
}

void CableManager::AddOutputSubMenu(const std::string& title, const std::string& displayOrder)
{
    const std::string start = "display-order " + displayOrder + " attribute on component " + GetTitle();
    const std::vector<std::string> pieces = SplitOrder(displayOrder);
    const int values = paramIds.empty() ? 0 : ValueCount(paramIds.front());
    if (pieces.size() > paramIds.size())
        throw CException(start + " not well formed (idxVstX_idxVstY_...)", "AddOutputSubMenu", __LINE__);
    CableSubMenu subMenu{title, {}, true};
    for (std::size_t position = 0; position < pieces.size(); ++position)
    {
        const long index = LeadingInteger(pieces[position], "stoi");
        if (index < 0 || index >= values)
            throw CException(start + " out of order for indexParam " + std::to_string(index),
                             "AddOutputSubMenu", __LINE__);
        if (static_cast<long>(position) >= values)
            throw CException(start + " out of order for indexDisplay " + std::to_string(position),
                             "AddOutputSubMenu", __LINE__);
        subMenu.items.push_back({static_cast<int>(index), true});
    }
    outputSubMenus.push_back(std::move(subMenu));
}

// ---- Showing and animation ----

void CableManager::onSmartComponentShowingChanged(SmartComponent* component, bool showing)
{
    if (showing || component == nullptr || ShownInTree(*component) || !ShownInTree(*this))
        return;
    if (auto* input = dynamic_cast<CableInput*>(component))
    {
        if (IndexOfInput(input) >= 0)
            Connect(input->GetParamId(), noneIndex);
        return;
    }
    if (auto* output = dynamic_cast<CableOutput*>(component))
    {
        const std::vector<std::string> names = paramIds.empty() ? std::vector<std::string>() : ValueNames();
        const auto found = std::find(names.begin(), names.end(), output->GetOutTarget());
        if (found == names.end())
            return;
        const int position = static_cast<int>(found - names.begin());
        for (const std::uint32_t id : paramIds)
            if (CurrentIndex(id) == position)
                Connect(id, noneIndex);
    }
}

void CableManager::timerCallback()
{
    const std::int64_t now = clock();
    const Pointer pointer = pointerReader();
    if (!pointer.buttonDown || (!physics.fingerActive && dragState != NoDrag))
    {
        const juce::Point<float> local = getLocalPoint(nullptr, pointer.screenPosition);
        physics.fingerX = std::round(local.x);
        physics.fingerY = std::round(local.y);
    }
    draggedCable.held = pointer.buttonDown;
    draggedCable.Simulate(now);
    draggedCable.UpdatePathIfMoved();
    for (auto& cable : cables)
    {
        if (cable && ShownInTree(cable->GetStyle()))
        {
            cable->Simulate(now);
            cable->UpdatePathIfMoved();
        }
    }
}

} // namespace Corvane::JuceCorvaneLib
