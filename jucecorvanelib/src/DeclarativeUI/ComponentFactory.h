#pragma once

// The tag → widget registry of the layout builder. Each widget family registers its own tags
// and creators (see RegisterLibraryComponents); dispatch looks the exact tag text up, so a tag
// that only resembles a registered one is never accepted.

#include "basictools/xml/xml_tools.h"

#include <absl/container/flat_hash_map.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

class SShared;
class SmartComponent;
class UIBuilder;

// What every creator receives: the component's layout element, its name (the resolved
// "title"), the build's shared state, and the builder that runs the build (null when a widget
// is made outside a build, as tests do); the preset manager and the MIDI assignment manager
// are reached through the builder.
struct ComponentRequest
{
    const xml_tools::Node& node;
    const std::string& name;
    SShared& shared;
    UIBuilder* builder = nullptr;
};

using ComponentCreator = std::function<std::unique_ptr<SmartComponent>(const ComponentRequest&)>;

struct ComponentEntry
{
    ComponentCreator create;
    // The widget reads its element's children itself; the builder must not build them.
    bool readsOwnChildren = false;
};

class ComponentFactory
{
public:
    // Throws CException when the tag is empty or already registered: two families claiming one
    // tag is a programming error that must not depend on registration order.
    void Register(std::string tag, ComponentCreator create, bool readsOwnChildren = false);
    // Same creator under several tags (aliases such as "knob" and "fader").
    void RegisterAliases(std::initializer_list<std::string_view> tags, const ComponentCreator& create,
                         bool readsOwnChildren = false);

    // The entry of exactly this tag, or null. Allocates nothing.
    const ComponentEntry* Find(std::string_view tag) const;
    // Every registered tag, sorted.
    std::vector<std::string> Tags() const;

private:
    absl::flat_hash_map<std::string, ComponentEntry> entries;
};

// Registers every widget tag of the UI library. A widget family adds its own registration
// function and one call here when it lands.
void RegisterLibraryComponents(ComponentFactory& factory);

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
