#include "jucecorvanelib/src/DeclarativeUI/AttributesHolder.h"

#include "jucecorvanelib/src/DeclarativeUI/AttributesMap.h"

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

void AttributesHolder::CopyAttributesFrom(const AttributesHolder& other)
{
    const AttributesMap& mine = GetAttributesMap();
    const AttributesMap& theirs = other.GetAttributesMap();
    for (const auto& [name, definition] : mine)
    {
        if (HasFlag(definition.flags, AttributeFlags::NotCopied))
            continue;
        const AttributesMap::AttributeDef* source = &definition;
        if (&mine != &theirs)
        {
            source = theirs.FindAttributeDef(name);
            if (!source || source->kind != definition.kind)
                continue;
        }
        const AttributeValue value = source->getter(other);
        if (!(definition.getter(*this) == value))
            definition.setter(*this, value);
    }
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
