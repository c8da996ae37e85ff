#pragma once

#include "jucecorvanelib/src/DeclarativeUI/AttributeKind.h"
#include "jucecorvanelib/src/DeclarativeUI/AttributeValue.h"
#include "jucecorvanelib/src/DeclarativeUI/AttributesHolder.h"

#include <absl/container/flat_hash_map.h>

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

// The table of the named attributes of one class: for each name its declared
// kind and default and the functions that read and write it on an object. One map
// per class, built once and shared by all its objects; a derived class starts
// from a copy of its base's map and adds or replaces definitions.
class AttributesMap
{
public:
    using Getter = std::function<AttributeValue(const AttributesHolder&)>;
    using Setter = std::function<void(AttributesHolder&, const AttributeValue&)>;
    using Parser = std::function<AttributeValue(const std::string&, const std::string&)>;

    struct member_function_pointer_tag
    {
    };
    struct classic_function_tag
    {
    };
    // Whether a parse function takes two texts rather than one.
    template <typename F>
    struct use_two_strings : std::is_invocable<F, const std::string&, const std::string&>
    {
    };

    struct AttributeDef
    {
        AttributeKind kind = AttributeKind::Bool;
        AttributeValue defaultValue = AttributeValue(false);
        Getter getter;
        Setter setter;
        Parser parser;
        AttributeFlags flags = AttributeFlags::None;
    };

    explicit AttributesMap(std::string classKey);
    AttributesMap(std::string classKey, const AttributesMap& base);

    const std::string& GetClassKey() const { return classKey; }

    // Throws std::out_of_range "attribute <name> not found.".
    const AttributeDef& GetAttributeDef(std::string_view name) const;
    // Null when the name is not defined.
    const AttributeDef* FindAttributeDef(std::string_view name) const;
    // The definition under a name, default-constructed when new.
    AttributeDef& DefineOrGet(std::string_view name);

    auto begin() const { return table.begin(); }
    auto end() const { return table.end(); }
    std::size_t size() const { return table.size(); }

    // A data member read and written directly; a change of the member is followed
    // by the class's RepaintAfterAttributeChange() when it has one.
    template <typename C, typename M, typename D>
    AttributesMap& DefReadWrite(std::string_view name, M C::*member, const D& defaultValue);

    // A getter and a setter: member function pointers or callables taking the object.
    template <typename C, typename V, typename G, typename S>
    AttributesMap& DefWrapped(std::string_view name, G getter, S setter, const V& defaultValue);

    // Imports every attribute of a member holder's map under prefix + name.
    template <typename C, typename M>
    AttributesMap& DefSubMap(std::string_view prefix, M C::*member, const AttributesMap& subMap);

    // A read-only value that is never copied between objects.
    AttributesMap& DefConstant(std::string_view name, AttributeValue value);

    // An image attribute of a smart component (C): reads the image path stored under the name
    // (C::GetImagePath, empty when none) and sets it through C::SetImagePath, which resolves
    // the image, with its report flag set. A holder that is no C throws std::bad_cast.
    template <typename C> AttributesMap& DefImage(std::string_view name);

    template <typename K, typename R>
    static Getter WrapGetter(R (K::*getter)() const, member_function_pointer_tag);
    template <typename C, typename F> static Getter WrapGetter(F getter, classic_function_tag);
    template <typename K, typename P>
    static Setter WrapSetter(void (K::*setter)(P), member_function_pointer_tag);
    template <typename C, typename V, typename F> static Setter WrapSetter(F setter, classic_function_tag);
    template <typename F> static Parser WrapParser(F parse);

    // The object behind a holder: a static conversion for classes built on
    // AttributesHolder, a checked one (std::bad_cast) for mixins that are not.
    template <typename C> static C& HolderAs(AttributesHolder& holder);
    template <typename C> static const C& HolderAs(const AttributesHolder& holder);

    template <typename T> static constexpr AttributeKind KindOf();
    template <typename T> static AttributeValue ToValue(T&& value);
    template <typename T> static T FromValue(const AttributeValue& value);

private:
    template <typename C, typename = void> struct HasRepaint : std::false_type
    {
    };
    template <typename C>
    struct HasRepaint<C, std::void_t<decltype(std::declval<C&>().RepaintAfterAttributeChange())>>
        : std::true_type
    {
    };

    std::string classKey;
    absl::flat_hash_map<std::string, AttributeDef> table;
};

template <typename C> C& AttributesMap::HolderAs(AttributesHolder& holder)
{
    if constexpr (std::is_base_of_v<AttributesHolder, C>)
        return static_cast<C&>(holder);
    else
        return dynamic_cast<C&>(holder);
}

template <typename C> const C& AttributesMap::HolderAs(const AttributesHolder& holder)
{
    if constexpr (std::is_base_of_v<AttributesHolder, C>)
        return static_cast<const C&>(holder);
    else
        return dynamic_cast<const C&>(holder);
}

template <typename T> constexpr AttributeKind AttributesMap::KindOf()
{
    using V = std::decay_t<T>;
    if constexpr (std::is_same_v<V, bool>)
        return AttributeKind::Bool;
    else if constexpr (std::is_enum_v<V> || (std::is_integral_v<V> && std::is_signed_v<V>))
        return AttributeKind::Int;
    else if constexpr (std::is_integral_v<V>)
        return AttributeKind::Unsigned;
    else if constexpr (std::is_floating_point_v<V>)
        return AttributeKind::Float;
    else if constexpr (std::is_same_v<V, std::string>)
        return AttributeKind::String;
    else
    {
        static_assert(std::is_same_v<V, ArgbColour> || ArgbColour::IsColourClass<V>::value,
                      "attribute of an unsupported type");
        return AttributeKind::Colour;
    }
}

template <typename T> AttributeValue AttributesMap::ToValue(T&& value)
{
    using V = std::decay_t<T>;
    if constexpr (std::is_same_v<V, std::string> && std::is_lvalue_reference_v<T>)
        return AttributeValue(std::cref(value)); // no copy: the text stays with its owner
    else
        return AttributeValue(std::forward<T>(value));
}

template <typename T> T AttributesMap::FromValue(const AttributeValue& value)
{
    using V = std::decay_t<T>;
    if constexpr (std::is_same_v<V, bool>)
        return value.AsBool();
    else if constexpr (std::is_enum_v<V>)
        return static_cast<V>(value.AsInt());
    else if constexpr (std::is_integral_v<V> && std::is_signed_v<V>)
        return static_cast<V>(value.AsInt());
    else if constexpr (std::is_integral_v<V>)
        return static_cast<V>(value.AsUnsigned());
    else if constexpr (std::is_same_v<V, float>)
        return value.AsFloat();
    else if constexpr (std::is_same_v<V, double>)
        return value.AsDouble();
    else if constexpr (std::is_same_v<V, std::string>)
        return value.AsString();
    else
        return V(value.AsColour());
}

template <typename C, typename M, typename D>
AttributesMap& AttributesMap::DefReadWrite(std::string_view name, M C::*member, const D& defaultValue)
{
    AttributeDef definition;
    definition.kind = KindOf<M>();
    if constexpr (std::is_same_v<M, std::string>)
        definition.defaultValue = AttributeValue(std::string(defaultValue));
    else
        definition.defaultValue = ToValue(static_cast<M>(defaultValue));
    definition.getter = [member](const AttributesHolder& holder)
    { return ToValue(HolderAs<C>(holder).*member); };
    definition.setter = [member](AttributesHolder& holder, const AttributeValue& value)
    {
        C& object = HolderAs<C>(holder);
        M converted = FromValue<M>(value);
        M& current = object.*member;
        if constexpr (std::is_floating_point_v<M>)
        {
            if (!(converted < current) && !(converted > current))
                return;
        }
        else if (converted == current)
            return;
        current = std::move(converted);
        if constexpr (HasRepaint<C>::value)
            object.RepaintAfterAttributeChange();
    };
    DefineOrGet(name) = std::move(definition);
    return *this;
}

template <typename K, typename R>
AttributesMap::Getter AttributesMap::WrapGetter(R (K::*getter)() const, member_function_pointer_tag)
{
    return [getter](const AttributesHolder& holder) { return ToValue<R>((HolderAs<K>(holder).*getter)()); };
}

template <typename C, typename F>
AttributesMap::Getter AttributesMap::WrapGetter(F getter, classic_function_tag)
{
    return [getter](const AttributesHolder& holder)
    { return ToValue<decltype(getter(HolderAs<C>(holder)))>(getter(HolderAs<C>(holder))); };
}

template <typename K, typename P>
AttributesMap::Setter AttributesMap::WrapSetter(void (K::*setter)(P), member_function_pointer_tag)
{
    return [setter](AttributesHolder& holder, const AttributeValue& value)
    { (HolderAs<K>(holder).*setter)(FromValue<std::decay_t<P>>(value)); };
}

template <typename C, typename V, typename F>
AttributesMap::Setter AttributesMap::WrapSetter(F setter, classic_function_tag)
{
    return [setter](AttributesHolder& holder, const AttributeValue& value)
    { setter(HolderAs<C>(holder), FromValue<V>(value)); };
}

template <typename F> AttributesMap::Parser AttributesMap::WrapParser(F parse)
{
    if constexpr (use_two_strings<F>::value)
        return [parse](const std::string& a, const std::string& b) { return AttributeValue(parse(a, b)); };
    else
        return [parse](const std::string& a, const std::string&) { return AttributeValue(parse(a)); };
}

template <typename C, typename V, typename G, typename S>
AttributesMap& AttributesMap::DefWrapped(std::string_view name, G getter, S setter, const V& defaultValue)
{
    AttributeDef definition;
    definition.kind = KindOf<V>();
    if constexpr (std::is_same_v<V, std::string>)
        definition.defaultValue = AttributeValue(std::string(defaultValue));
    else
        definition.defaultValue = AttributeValue(defaultValue);
    if constexpr (std::is_member_function_pointer_v<G>)
        definition.getter = WrapGetter(getter, member_function_pointer_tag{});
    else
        definition.getter = WrapGetter<C>(getter, classic_function_tag{});
    if constexpr (std::is_member_function_pointer_v<S>)
        definition.setter = WrapSetter(setter, member_function_pointer_tag{});
    else
        definition.setter = WrapSetter<C, V>(setter, classic_function_tag{});
    DefineOrGet(name) = std::move(definition);
    return *this;
}

template <typename C, typename M>
AttributesMap& AttributesMap::DefSubMap(std::string_view prefix, M C::*member, const AttributesMap& subMap)
{
    static_assert(std::is_base_of_v<AttributesHolder, M>, "a sub-map member must be an attribute holder");
    for (const auto& [subName, subDefinition] : subMap)
    {
        AttributeDef definition;
        definition.kind = subDefinition.kind;
        definition.defaultValue = subDefinition.defaultValue;
        definition.parser = subDefinition.parser;
        definition.flags = subDefinition.flags;
        // The member answers with its own map, which a derived member class may extend.
        definition.getter = [member, subName = subName](const AttributesHolder& holder)
        {
            const M& object = HolderAs<C>(holder).*member;
            return object.GetAttributesMap().GetAttributeDef(subName).getter(object);
        };
        definition.setter = [member, subName = subName](AttributesHolder& holder, const AttributeValue& value)
        {
            M& object = HolderAs<C>(holder).*member;
            object.GetAttributesMap().GetAttributeDef(subName).setter(object, value);
        };
        DefineOrGet(std::string(prefix) + subName) = std::move(definition);
    }
    return *this;
}

template <typename C> AttributesMap& AttributesMap::DefImage(std::string_view name)
{
    AttributeDef definition;
    definition.kind = AttributeKind::String;
    definition.defaultValue = AttributeValue(std::string());
    definition.flags = AttributeFlags::Image;
    definition.getter = [key = std::string(name)](const AttributesHolder& holder)
    { return AttributeValue(std::string(dynamic_cast<const C&>(holder).GetImagePath(key))); };
    definition.setter = [key = std::string(name)](AttributesHolder& holder, const AttributeValue& value)
    {
        C& object = dynamic_cast<C&>(holder);
        object.SetImagePath(key, value.AsString(), true);
    };
    DefineOrGet(name) = std::move(definition);
    return *this;
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
