#include "jucecorvanelib/src/DeclarativeUI/Flex.h"

#include "basictools/CException.h"
#include "basictools/SourceFile.h"
#include "jucecorvanelib/src/DeclarativeUI/AttributesMap.h"
#include "jucecorvanelib/src/DeclarativeUI/CorvaneContext.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvanelib/src/DeclarativeUI/ViewComp.h"
#include "jucecorvanelib/src/MultiColumnBrowser/Easing.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

namespace
{

using Direction = juce::FlexBox::Direction;
using Wrap = juce::FlexBox::Wrap;

std::int64_t SteadyMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool IsRow(Direction direction)
{
    return direction == Direction::row || direction == Direction::rowReverse;
}

using ValueTable = std::initializer_list<std::pair<std::string_view, int>>;

// The stored number of an enumerated attribute; absent gives the default.
int ReadEnumerated(std::string_view attribute, const xml_tools::Node* node, const xml_tools::Node* style,
                   SShared& shared, ValueTable table, int defaultValue)
{
    const std::optional<std::string> value = XMLUtils::GetResolvedAttribute(shared, attribute, node, style);
    if (!value)
        return defaultValue;
    for (const auto& [text, number] : table)
    {
        if (text == *value)
            return number;
    }
    throw CException(std::string(attribute) + ": '" + *value + "' doesn't exist.", SL_SOURCE_FILE, __LINE__);
}

std::optional<bool> ReadBool(std::string_view attribute, const xml_tools::Node* node,
                             const xml_tools::Node* style, SShared& shared)
{
    const xml_tools::Attribute* found = XMLUtils::GetAttribute(attribute, node, style);
    if (found == nullptr)
        return std::nullopt;
    return XMLUtils::StringToBoolWithMacro({found->value(), found->value_size()},
                                           std::string_view(node->name(), node->name_size()), attribute,
                                           shared.numericConstants);
}

} // namespace

Flex::Flex(const std::string& name) : SmartComponent(name), ISmartComponentListener(name + "_Listener")
{
    clock = SteadyMilliseconds;
    flexBox.flexDirection = Direction::row;
    flexBox.flexWrap = Wrap::noWrap;
    flexBox.alignContent = juce::FlexBox::AlignContent::flexStart;
    flexBox.alignItems = juce::FlexBox::AlignItems::flexStart;
    flexBox.justifyContent = juce::FlexBox::JustifyContent::flexStart;
}

Flex::~Flex()
{
    stopTimer();
    for (const ChildEntry& entry : GetSmartChildren())
        entry.child->RemoveListener(this);
}

void Flex::ApplyFlexAttributes(Flex& flex, const xml_tools::Node* node, SShared& shared,
                               const xml_tools::Node* style, bool horizontal)
{
    auto& box = flex.flexBox;
    box.justifyContent = static_cast<juce::FlexBox::JustifyContent>(
        ReadEnumerated(horizontal ? "horizontal-align" : "vertical-align", node, style, shared,
                       {{"flex-start", 0},
                        {"flex-end", 1},
                        {"rizovi", 2},
                        {"space-between", 3},
                        {"space-around", 4},
                        {"space-evenly", 5}},
                       0));
    box.alignContent =
        static_cast<juce::FlexBox::AlignContent>(ReadEnumerated("align-content", node, style, shared,
                                                                {{"stretch", 0},
                                                                 {"flex-start", 1},
                                                                 {"flex-end", 2},
                                                                 {"rizovi", 3},
                                                                 {"space-between", 4},
                                                                 {"space-around", 5}},
                                                                1));
    box.alignItems = static_cast<juce::FlexBox::AlignItems>(
        ReadEnumerated("align-items", node, style, shared,
                       {{"stretch", 0}, {"flex-start", 1}, {"flex-end", 2}, {"rizovi", 3}}, 0));
    box.flexWrap = static_cast<Wrap>(
        ReadEnumerated("wrap", node, style, shared, {{"no-wrap", 0}, {"wrap", 1}, {"wrapReverse", 2}}, 0));
    flex.ignoreVisibleState =
        ReadBool("ignore-visible-state", node, style, shared).value_or(flex.ignoreVisibleState);
    flex.ignoreOwnVisibleState =
        ReadBool("ignore-own-visible-state", node, style, shared).value_or(flex.ignoreOwnVisibleState);
    flex.forceChildScaleResize =
        ReadBool("force-scale-resize", node, style, shared).value_or(flex.forceChildScaleResize);
    const bool reverse = ReadBool("reverse", node, style, shared).value_or(false);
    box.flexDirection = horizontal ? (reverse ? Direction::rowReverse : Direction::row)
                                   : (reverse ? Direction::columnReverse : Direction::column);
    if (const auto* adapt = XMLUtils::GetAttribute("adapt-to-children-length", node, style))
        flex.adaptToChildrenLength =
            XMLUtils::EvaluateWithConstants(shared, {adapt->value(), adapt->value_size()}) != 0.0;
    flex.animateResize = ReadBool("animate-resize", node, style, shared).value_or(flex.animateResize);
    flex.animationDuration =
        XMLUtils::GetEvaluatedAttribute<int>("animation-duration", node, style, 200, shared.numericConstants);
    flex.easingType = ParseEasingType(
        XMLUtils::GetResolvedAttribute(shared, "easing-type", node, style).value_or("OutCubic"));
    flex.framesPerSecond = XMLUtils::GetEvaluatedAttribute<int>(
        "animation-frames-per-second", node, style, flex.framesPerSecond, shared.numericConstants);
    flex.UpdateAdaptedAxis();
}

void Flex::UpdateAdaptedAxis()
{
    // (far item is last, adapted axis is the height) by direction and wrap.
    static constexpr std::array<std::array<std::pair<bool, bool>, 3>, 4> kTable{{
        {{{true, false}, {true, true}, {false, true}}},
        {{{false, false}, {true, false}, {false, true}}},
        {{{true, true}, {true, false}, {false, false}}},
        {{{false, true}, {true, false}, {false, false}}},
    }};
    const auto direction = static_cast<std::size_t>(flexBox.flexDirection);
    const auto wrap = static_cast<std::size_t>(flexBox.flexWrap);
    const std::pair<bool, bool> entry = direction < kTable.size() && wrap < kTable[0].size()
                                            ? kTable[direction][wrap]
                                            : std::pair{true, false};
    farItemIsLast = entry.first;
    adaptHeight = entry.second;
}

void Flex::InitAfterAllGUILoaded(SShared& shared)
{
    UpdateAdaptedAxis();
    built = true;
    owningView = dynamic_cast<ViewComp*>(shared.rootComponent);
    UpdateLayout();
}

void Flex::RefreshLayout()
{
    UpdateLayout();
    SmartComponent::RefreshLayout();
}

void Flex::setVisible(bool shouldBeVisible)
{
    const bool was = isVisible();
    SmartComponent::setVisible(shouldBeVisible);
    if (was != isVisible())
        UpdateLayout();
}

void Flex::UpdateShowingState(bool showing)
{
    SmartComponent::UpdateShowingState(showing);
    UpdateLayout();
}

SmartComponent* Flex::AddSmartChild(std::unique_ptr<SmartComponent> child)
{
    SmartComponent* added = SmartComponent::AddSmartChild(std::move(child));
    if (added != nullptr)
        added->AddListener(this);
    return added;
}

std::unique_ptr<SmartComponent> Flex::ReleaseSmartChild(const std::string& name)
{
    std::unique_ptr<SmartComponent> released = SmartComponent::ReleaseSmartChild(name);
    if (released)
        released->RemoveListener(this);
    return released;
}

std::unique_ptr<SmartComponent> Flex::ReleaseSmartChild(SmartComponent* child)
{
    std::unique_ptr<SmartComponent> released = SmartComponent::ReleaseSmartChild(child);
    if (released)
        released->RemoveListener(this);
    return released;
}

void Flex::DeleteSmartChild(SmartComponent* child)
{
    if (child != nullptr)
        child->RemoveListener(this);
    SmartComponent::DeleteSmartChild(child);
}

void Flex::DeleteAllSmartChildren()
{
    while (!GetSmartChildren().empty())
        DeleteSmartChild(GetSmartChildren().front().child.get());
}

void Flex::onSmartComponentShowingChanged(SmartComponent* child, bool)
{
    // The container's own showing state reaches its children too: only a child's own change counts.
    if (child == this || ignoreVisibleState || child->getParentComponent() != this)
        return;
    Relayout();
}

void Flex::Relayout()
{
    StopAnimation();
    UpdateLayout();
}

void Flex::StopAnimation()
{
    stopTimer();
    animating = false;
}

int Flex::ChildLength(const SmartComponent& child, const ChildEntry& entry, bool height) const
{
    const int own = height ? getHeight() : getWidth();
    const double relative = height ? entry.relH : entry.relW;
    const double unscaled = height ? entry.unscaledH : entry.unscaledW;
    if ((height ? fillHeight : fillWidth) || std::abs(relative - 1.0) < 0.0001)
        return own;
    if ((forceChildScaleResize && child.forceScaleResize) || child.GetChildLayoutMode() == ByScale)
        return static_cast<int>(unscaled * GetScale() + 0.5);
    if (child.GetChildLayoutMode() == ByDesktopScale)
    {
        const CorvaneContext* context = GetCorvaneContext();
        const double display = context != nullptr ? context->GetDisplayScale() : 1.0;
        return static_cast<int>(unscaled * 0.5 * display + 0.5);
    }
    return static_cast<int>(relative * own + 0.5);
}

void Flex::UpdateLayout()
{
    if (!built || inLayout || (!isVisible() && !ignoreOwnVisibleState) || animating)
        return;
    inLayout = true;
    flexBox.items.clear();
    const bool row = IsRow(flexBox.flexDirection);
    for (const ChildEntry& entry : GetSmartChildren())
    {
        SmartComponent& child = *entry.child;
        if (!child.isVisible() && !ignoreVisibleState)
            continue;
        juce::FlexItem item(child);
        item.order = child.flexOrder;
        item.alignSelf = static_cast<juce::FlexItem::AlignSelf>(child.flexAlignSelf);
        item.flexShrink = 1.0f;
        item.flexBasis = 0.0f;
        const auto width = static_cast<float>(ChildLength(child, entry, false));
        const auto height = static_cast<float>(ChildLength(child, entry, true));
        if (child.flexGrow >= 0)
        {
            item.flexGrow = static_cast<float>(child.flexGrow);
            if (row)
                item.height = height;
            else
                item.width = width;
        }
        else
        {
            item.flexGrow = 0.0f;
            item.width = width;
            item.height = height;
        }
        float f = 1.0f;
        if ((forceChildScaleResize && child.forceScaleResize) || child.GetChildLayoutMode() == ByScale)
            f = GetScale();
        else if (child.GetChildLayoutMode() == ByDesktopScale)
            f = juce::Desktop::getInstance().getGlobalScaleFactor();
        const auto limit = [f](int value) { return value == -1 ? -1.0f : static_cast<float>(value) * f; };
        item.minWidth = limit(child.minWidth);
        item.maxWidth = limit(child.maxWidth);
        item.minHeight = limit(child.minHeight);
        item.maxHeight = limit(child.maxHeight);
        item.margin = juce::FlexItem::Margin(
            static_cast<float>(child.flexMarginTop) * f, static_cast<float>(child.flexMarginRight) * f,
            static_cast<float>(child.flexMarginBottom) * f, static_cast<float>(child.flexMarginLeft) * f);
        flexBox.items.add(item);
    }

    juce::Rectangle<float> area(0.0f, 0.0f, static_cast<float>(getWidth()), static_cast<float>(getHeight()));
    if (adaptToChildrenLength)
    {
        if (adaptHeight)
            area.setHeight(static_cast<float>(adaptExtent));
        else
            area.setWidth(static_cast<float>(adaptExtent));
    }
    flexBox.performLayout(area);

    if (adaptToChildrenLength)
    {
        const int needed = NeededLength();
        const int current = adaptHeight ? getHeight() : getWidth();
        if (needed != current)
        {
            const bool immediate = !animateResize || owningView == nullptr ||
                                   (builder != nullptr && builder->IsSettingResolution()) ||
                                   framesPerSecond <= 0;
            if (immediate)
            {
                ApplyLength(needed);
            }
            else
            {
                animating = true;
                progress = 0.0;
                target = needed;
                start = current;
                delta = needed - current;
                growing = needed > current;
                lastTick = clock();
                step =
                    animationDuration > 0 ? 1.0 / animationDuration : std::numeric_limits<double>::infinity();
                startTimerHz(framesPerSecond);
            }
        }
    }

    UpdateDrawableBounds();
    if (rotation != 0.0f)
        SetRotation(rotation);
    Emit(SmartComponentSignals::HeightChanged, getHeight());
    Emit(SmartComponentSignals::WidthChanged, getWidth());
    inLayout = false;
}

int Flex::NeededLength() const
{
    if (flexBox.items.isEmpty())
        return 1;
    if (flexBox.flexWrap == Wrap::noWrap)
    {
        const juce::FlexItem& far = farItemIsLast ? flexBox.items.getReference(flexBox.items.size() - 1)
                                                  : flexBox.items.getReference(0);
        const juce::Component& component = *far.associatedComponent;
        const float edge =
            adaptHeight ? static_cast<float>(component.getY() + component.getHeight()) + far.margin.bottom
                        : static_cast<float>(component.getX() + component.getWidth()) + far.margin.right;
        return static_cast<int>(edge) + 1;
    }
    int farthest = 0;
    for (const ChildEntry& entry : GetSmartChildren())
    {
        const SmartComponent& child = *entry.child;
        if (!child.isVisible() && !ignoreVisibleState)
            continue;
        farthest = std::max(farthest, adaptHeight ? child.getY() + child.getHeight() + child.flexMarginBottom
                                                  : child.getX() + child.getWidth() + child.flexMarginRight);
    }
    return farthest + 1;
}

void Flex::ApplyLength(int length)
{
    if (auto* ancestor = findParentComponentOfClass<SmartComponent>())
    {
        if (ChildEntry* entry = ancestor->FindEntry(this))
        {
            const double ancestorLength = adaptHeight ? ancestor->getHeight() : ancestor->getWidth();
            const double scale = ancestor->GetScale();
            if (ancestorLength > 0)
                (adaptHeight ? entry->relH : entry->relW) = length / ancestorLength;
            if (scale > 0)
                (adaptHeight ? entry->unscaledH : entry->unscaledW) = length / scale;
        }
    }
    if (adaptHeight)
        SetHeight(length);
    else
        SetWidth(length);
}

void Flex::AnimationTick()
{
    const std::int64_t now = clock();
    progress = std::min(1.0, progress + static_cast<double>(now - lastTick) * step);
    lastTick = now;
    const int length =
        start + static_cast<int>(delta * ComputeEasing(easingType, static_cast<float>(progress)));
    // The animation is marked running while the size changes, so the resize it causes does not
    // start a layout; the last step clears it.
    ApplyLength(length);
    if ((growing && length >= target) || (!growing && length <= target))
        StopAnimation();
}

const AttributesMap& Flex::GetAttributesMap() const
{
    static const AttributesMap map = [this]
    {
        AttributesMap m(IsRow(flexBox.flexDirection) ? "flex-horizontal" : "flex-vertical",
                        SmartComponent::GetAttributesMap());
        m.DefWrapped<Flex, int>(
             "direction", [](const Flex& f) { return static_cast<int>(f.flexBox.flexDirection); },
             [](Flex& f, int v)
             {
                 f.flexBox.flexDirection = static_cast<Direction>(v);
                 f.UpdateAdaptedAxis();
             },
             0)
            .DefWrapped<Flex, int>(
                "wrap", [](const Flex& f) { return static_cast<int>(f.flexBox.flexWrap); },
                [](Flex& f, int v)
                {
                    f.flexBox.flexWrap = static_cast<Wrap>(v);
                    f.UpdateAdaptedAxis();
                },
                0)
            .DefWrapped<Flex, int>(
                "vertical-align", [](const Flex& f) { return static_cast<int>(f.flexBox.alignContent); },
                [](Flex& f, int v) { f.flexBox.alignContent = static_cast<juce::FlexBox::AlignContent>(v); },
                0)
            .DefWrapped<Flex, int>(
                "align-items", [](const Flex& f) { return static_cast<int>(f.flexBox.alignItems); },
                [](Flex& f, int v) { f.flexBox.alignItems = static_cast<juce::FlexBox::AlignItems>(v); }, 0)
            .DefWrapped<Flex, int>(
                "horizontal-align", [](const Flex& f) { return static_cast<int>(f.flexBox.justifyContent); },
                [](Flex& f, int v)
                { f.flexBox.justifyContent = static_cast<juce::FlexBox::JustifyContent>(v); },
                0)
            .DefReadWrite("ignore-visible-state", &Flex::ignoreVisibleState, false)
            .DefReadWrite("ignore-own-visible-state", &Flex::ignoreOwnVisibleState, false)
            .DefReadWrite("force-scale-resize", &Flex::forceChildScaleResize, true)
            .DefReadWrite("adapt-to-children-length", &Flex::adaptToChildrenLength, false)
            .DefReadWrite("animate-resize", &Flex::animateResize, false)
            .DefReadWrite("animation-duration", &Flex::animationDuration, 500)
            .DefReadWrite("easing-type", &Flex::easingType, 2)
            .DefReadWrite("animation-frames-per-second", &Flex::framesPerSecond, 1000);
        return m;
    }();
    return map;
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
