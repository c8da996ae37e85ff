#include "jucecorvanelib/src/graphics/ComponentFXStack.h"

#include "basictools/CException.h"
#include "jucecorvanelib/src/DeclarativeUI/BasicShared.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "jucecorvanelib/src/graphics/ComponentDropShadow.h"
#include "jucecorvanelib/src/graphics/ComponentDualInnerShadow.h"
#include "jucecorvanelib/src/graphics/ComponentInnerShadow.h"
#include "jucecorvanelib/src/graphics/IComponentFXOwner.h"
#include "logging/Log.h"

namespace Corvane::JuceCorvaneLib
{
namespace
{

using Layer = IComponentFX::Layer;

ShadowEffect StackedShadow(bool inner)
{
    ShadowEffect shadow;
    shadow.inner = inner;
    return shadow;
}

std::string ResolvedType(const xml_tools::Node* node, const xml_tools::Node* style,
                         DeclarativeUI::BasicShared& shared, int index)
{
    return XMLUtils::GetResolvedAttribute(shared, "fx" + std::to_string(index), node, style)
        .value_or(std::string());
}

} // namespace

ComponentFXStack::ComponentFXStack() = default;

ComponentFXStack::~ComponentFXStack()
{
    while (!m_effects.empty())
        m_effects.pop_back();
}

void ComponentFXStack::Add(std::unique_ptr<IComponentFX> effect)
{
    m_effects.push_back(std::move(effect));
}

std::unique_ptr<ComponentFXStack> ComponentFXStack::CreateFromXML(IComponentFXOwner* owner,
                                                                  const xml_tools::Node* node,
                                                                  const xml_tools::Node* styleNode,
                                                                  DeclarativeUI::BasicShared& shared)
{
    int index = 1;
    std::string type = ResolvedType(node, styleNode, shared, index);
    if (type.empty())
        return nullptr;
    const auto readBool = [&](const std::string& name, bool fallback)
    { return XMLUtils::GetBoolAttribute(name, node, styleNode, fallback, shared.numericConstants); };

    auto stack = std::make_unique<ComponentFXStack>();
    while (!type.empty())
    {
        const std::string prefix = "fx" + std::to_string(index) + "-";
        std::unique_ptr<IComponentFX> effect;
        if (type == "drop-shadow")
        {
            ShadowEffect shadow = StackedShadow(false);
            shadow.ReadAttributes(node, styleNode, shared, prefix + "drop-");
            shadow.enabled = true;
            effect = std::make_unique<ComponentDropShadow>(
                owner, Layer::BehindContent, shadow,
                readBool(prefix + "drop-shadow-allow-approximation", true));
        }
        else if (type == "inner-shadow")
        {
            ShadowEffect shadow = StackedShadow(true);
            shadow.ReadAttributes(node, styleNode, shared, prefix + "inner-");
            shadow.enabled = true;
            const bool over = readBool(prefix + "inner-shadow-over-children", false);
            effect = std::make_unique<ComponentInnerShadow>(
                owner, over ? Layer::OverChildren : Layer::OverContent, shadow,
                readBool(prefix + "inner-shadow-allow-approximation", true));
        }
        else if (type == "dual-inner-shadow")
        {
            ShadowEffect outer = StackedShadow(true);
            outer.ReadAttributes(node, styleNode, shared, prefix + "dual-inner-");
            outer.enabled = true;
            ShadowEffect inner = outer;
            inner.inner = false;
            const bool over = readBool(prefix + "dual-inner-shadow-over-children", false);
            effect = std::make_unique<ComponentDualInnerShadow>(
                owner, over ? Layer::OverChildren : Layer::OverContent, inner, outer,
                readBool(prefix + "dual-inner-shadow-allow-approximation", true));
        }
        else
            throw CException("[ComponentFXStack] Unknown fx type : " + type,
                             "jucecorvanelib/src/graphics/ComponentFXStack", __LINE__);
        effect->SetUseCache(readBool(prefix + "use-cache", true));
        effect->SetEnabled(readBool(prefix + "on", true));
        stack->Add(std::move(effect));
        type = ResolvedType(node, styleNode, shared, ++index);
    }
    return stack;
}

void ComponentFXStack::CopyTo(IComponentFXOwner* target) const
{
    std::unique_ptr<ComponentFXStack>& targetStack = target->GetFXStack();
    if (!targetStack)
        targetStack = std::make_unique<ComponentFXStack>();
    for (const auto& effect : m_effects)
    {
        const std::string name = effect->GetName();
        std::unique_ptr<IComponentFX> copy;
        if (name == "drop-shadow")
            copy = std::make_unique<ComponentDropShadow>(target, Layer::BehindContent, StackedShadow(false),
                                                         true);
        else if (name == "inner-shadow")
            copy =
                std::make_unique<ComponentInnerShadow>(target, Layer::OverContent, StackedShadow(true), true);
        else if (name == "dual-inner-shadow")
            copy = std::make_unique<ComponentDualInnerShadow>(
                target, Layer::OverContent, StackedShadow(false), StackedShadow(true), true);
        else
        {
            WriteLog("gui", ELogLevel::Error, "ComponentFXStack.cpp:", __LINE__, " [CopyTo] ",
                     "Trying to copy unknown FX type :", name,
                     ". Maybe you forgot to add it to the ComponentFXStack::CopyTo() method.");
            continue;
        }
        copy->SetLayer(effect->GetLayer());
        copy->SetUseCache(effect->GetUseCache());
        copy->SetEnabled(effect->IsEnabled());
        effect->CopyToImpl(*copy);
        targetStack->Add(std::move(copy));
    }
}

} // namespace Corvane::JuceCorvaneLib
