#include "jucecorvanelib/src/DeclarativeUI/ReferencePositionHandler.h"

#include "basictools/CException.h"
#include "basictools/SourceFile.h"
#include "jucecorvanelib/src/DeclarativeUI/BasicShared.h"
#include "jucecorvanelib/src/DeclarativeUI/ConstantResolution.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "logging/Log.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

using Attribute = xml_tools::Attribute;
using Node = xml_tools::Node;

std::string_view TextOf(const Attribute& attribute)
{
    return {attribute.value(), attribute.value_size()};
}

void WarnOldName(std::string_view widgetName, std::string_view oldName, std::string_view replacement)
{
    WriteLog("gui", ELogLevel::Warning, "Old xml parameter used for component ", widgetName, ": replace ",
             oldName, " by ", replacement);
}

// The attribute under its current name, else under its older one (with the warning).
const Attribute* FindWithOldName(std::string_view name, std::string_view oldName, const Node* node,
                                 const Node* style, std::string_view widgetName, std::string_view* usedName)
{
    *usedName = name;
    if (const Attribute* current = XMLUtils::GetAttribute(name, node, style))
        return current;
    const Attribute* old = XMLUtils::GetAttribute(oldName, node, style);
    if (old != nullptr)
    {
        WarnOldName(widgetName, oldName, name);
        *usedName = oldName;
    }
    return old;
}

[[noreturn]] void ThrowSyntax(std::string_view shown)
{
    throw CException("bad alignment syntax for reference position: \"" + std::string(shown) + "\"",
                     SL_SOURCE_FILE, __LINE__);
}

std::int32_t ParseAlignment(std::string_view value)
{
    if (value == "0")
        return ReferencePosition::NoAlignment;
    if (value.empty() || (value.size() == 1 && value[0] != 'C'))
        ThrowSyntax(value);
    std::int32_t alignment = 0;
    std::size_t at = 0;
    for (int codes = 0; codes < 2 && at < value.size(); ++codes)
    {
        if (value[at] == 'C')
        {
            ++at;
            continue;
        }
        if (at + 1 >= value.size())
            ThrowSyntax(value);
        alignment |= ReferencePositionHandler::ParseAlignmentPair(value[at], value[at + 1]);
        at += 2;
    }
    return alignment;
}

float ScaleOf(const juce::Component& component)
{
    const auto* smart = dynamic_cast<const SmartComponent*>(&component);
    return smart != nullptr ? smart->GetScale() : 1.0f;
}

const juce::Component* FindReference(const ReferencePosition& record)
{
    const auto found = record.references.find(record.referenceName);
    return found == record.references.end() ? nullptr : found->second;
}

juce::Point<float> ReferenceCorner(const juce::Component& reference, const juce::Component& parent)
{
    return parent.getLocalPoint(reference.getParentComponent(), reference.getPosition()).toFloat();
}

std::string Six(float value)
{
    return XMLUtils::Detail::FixedSix(value);
}

} // namespace

void ReferencePositionHandler::ReadRefPositionAttributes(ReferencePosition& record, const Node* node,
                                                         const Node* style, std::string_view widgetName,
                                                         BasicShared& shared)
{
    const auto evaluate = [&](const Attribute& attribute)
    { return XMLUtils::Evaluate(TextOf(attribute), &shared.numericConstants); };
    const auto readAxis = [&](std::string_view relName, std::string_view name, std::string_view oldName,
                              std::int32_t& padding, float& position)
    {
        if (const Attribute* relative = XMLUtils::GetAttribute(relName, node, style))
        {
            padding = static_cast<std::int32_t>(std::lround(evaluate(*relative)));
            WarnOldName(widgetName, relName, "alignment and padding.");
            record.alignment = 0;
        }
        std::string_view used;
        if (const Attribute* explicitValue = FindWithOldName(name, oldName, node, style, widgetName, &used))
            position = static_cast<float>(evaluate(*explicitValue));
    };
    readAxis("custom-comp-x-rel", "rf-x", "custom-comp-x", record.paddingX, record.x);
    readAxis("custom-comp-y-rel", "rf-y", "custom-comp-y", record.paddingY, record.y);

    std::string_view used;
    if (const Attribute* alignment =
            FindWithOldName("rf-alignment", "custom-comp-placement", node, style, widgetName, &used))
    {
        record.alignment = ParseAlignment(ResolveConstantsAndTranslate(shared, TextOf(*alignment)));
        if (record.alignment != ReferencePosition::NoAlignment && (record.x != -1.0f || record.y != -1.0f))
            throw CException(std::string(widgetName) +
                                 " : rf-alignment is not compatible with rf-{x|y}[-rel]",
                             SL_SOURCE_FILE, __LINE__);
        std::string_view paddingName;
        FindWithOldName("rf-padding-alignment", "padding-around-comp", node, style, widgetName, &paddingName);
        const auto padding = XMLUtils::GetEvaluatedAttribute<int>(paddingName, node, style, 0,
                                                                  shared.numericConstants, INT_MAX);
        record.paddingX = padding;
        record.paddingY = padding;
    }

    const Attribute* change =
        FindWithOldName("rf-change-comp-pos", "change-comp-pos", node, style, widgetName, &used);
    record.changeCompPos =
        change == nullptr ||
        XMLUtils::StringToBoolWithMacro(TextOf(*change), widgetName, used, shared.numericConstants);
}

std::int32_t ReferencePositionHandler::ParseAlignmentPair(char letter, char next)
{
    const bool outside = next == 'O';
    switch (letter)
    {
    case 'T':
        return outside ? 1 : 2;
    case 'B':
        return outside ? 3 : 4;
    case 'L':
        return outside ? 8 : 16;
    case 'R':
        return outside ? 32 : 24;
    default:
        ThrowSyntax(std::string{letter, next});
    }
}

void ReferencePositionHandler::ComputeAlignedPosition(ReferencePosition& record,
                                                      const juce::Component& component)
{
    const juce::Component* reference = FindReference(record);
    const juce::Component* parent = component.getParentComponent();
    if (reference == nullptr || parent == nullptr)
        return;
    const juce::Point<float> corner = ReferenceCorner(*reference, *parent);
    const float rx = corner.x, ry = corner.y;
    const float rw = static_cast<float>(reference->getWidth()),
                rh = static_cast<float>(reference->getHeight());
    const float w = static_cast<float>(component.getWidth()), h = static_cast<float>(component.getHeight());
    const float s = ScaleOf(component);
    const float px = s * static_cast<float>(record.paddingX), py = s * static_cast<float>(record.paddingY);

    float y = ry + (rh - h) * 0.5f;
    switch (record.alignment & 7)
    {
    case 1:
        y = ry - h + py;
        break;
    case 2:
        y = ry + rh - h + py;
        break;
    case 3:
        y = ry + rh - py;
        break;
    case 4:
        y = ry - py;
        break;
    default:
        break;
    }
    float x = rx + (rw - w) * 0.5f;
    switch ((record.alignment >> 3) & 7)
    {
    case 1:
        x = rx - w + px;
        break;
    case 2:
        x = rx + rw - w + px;
        break;
    case 3:
        x = rx - px;
        break;
    case 4:
        x = rx + rw - px;
        break;
    default:
        break;
    }
    const auto clamp = [](float value, float limit) { return value < 0.0f ? 0.0f : std::min(value, limit); };
    record.x = clamp(x, static_cast<float>(parent->getWidth()) - w);
    record.y = clamp(y, static_cast<float>(parent->getHeight()) - h);
}

void ReferencePositionHandler::InitRefPosition(ReferencePosition& record, const juce::Component& component)
{
    const juce::Component* reference = FindReference(record);
    const juce::Component* parent = component.getParentComponent();
    if (reference == nullptr || parent == nullptr)
        return;
    const juce::Point<float> corner = ReferenceCorner(*reference, *parent);
    const int w = component.getWidth(), h = component.getHeight();
    if (record.alignment != ReferencePosition::NoAlignment)
        ComputeAlignedPosition(record, component);
    else if (record.x != -1.0f || record.y != -1.0f)
        record.explicitPosition = true;
    else
    {
        record.x = corner.x;
        record.y = corner.y - static_cast<float>(h);
    }

    const int pw = parent->getWidth(), ph = parent->getHeight();
    const std::string name = reference->getName().toStdString();
    const auto fail = [](const std::string& message)
    { throw CException(message, "InitRefPosition", __LINE__); };
    if (record.x < 0.0f)
        fail("Component not well positionned - x:" + Six(record.x));
    if (static_cast<float>(w) + record.x > static_cast<float>(pw))
        fail("Component too large - x:" + Six(record.x) + " w:" + std::to_string(w) +
             " pw:" + std::to_string(pw) + " for component " + name);
    if (record.y < 0.0f)
        fail("Component not well positionned - y:" + Six(record.y));
    if (static_cast<float>(h) + record.y > static_cast<float>(ph))
        fail("Component too high - y:" + Six(record.y) + " h:" + std::to_string(h) +
             " ph:" + std::to_string(ph) + " for component " + name);
    record.x /= static_cast<float>(pw);
    record.y /= static_cast<float>(ph);
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
