#pragma once

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

class AttributesMap;

// Base of every class that exposes named attributes: it answers with the
// attribute map of its class, through which generic code reads, writes and
// copies its attributes without knowing the class.
class AttributesHolder
{
public:
    virtual ~AttributesHolder() = default;
    virtual const AttributesMap& GetAttributesMap() const = 0;

    // Copies the attribute values of another holder onto this one, setting only
    // those that differ. Exceptions pass to the caller; what was set stays set.
    void CopyAttributesFrom(const AttributesHolder& other);
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
