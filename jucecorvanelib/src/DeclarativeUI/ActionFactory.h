#pragma once

// The tag → action registry of the layout builder's "actions" element. Each action family
// registers its own tags and creators (see RegisterLibraryActions); dispatch looks the exact
// tag text up, so a tag that only resembles a registered one is never accepted.

#include "basictools/xml/xml_tools.h"

#include <absl/container/flat_hash_map.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

class ISmartComponentListener;
class SShared;
class UIBuilder;

// What every action creator receives: the action's element, its name (the resolved "title"),
// the build's shared state and the builder (null outside a build); the preset manager is reached
// through the builder.
struct ActionRequest
{
    const xml_tools::Node& node;
    const std::string& title;
    SShared& shared;
    UIBuilder* builder = nullptr;
};

using ActionCreator = std::function<std::unique_ptr<ISmartComponentListener>(const ActionRequest&)>;

class ActionFactory
{
public:
    // Throws CException when the tag is empty, has no creator or is already registered.
    void Register(std::string tag, ActionCreator create);
    void RegisterAliases(std::initializer_list<std::string_view> tags, const ActionCreator& create);
    // Puts a creator in place of the registered one (or adds it): for builders, and tests, that
    // make an action of their own under a library tag.
    void Replace(const std::string& tag, ActionCreator create);

    // The creator of exactly this tag, or null.
    const ActionCreator* Find(std::string_view tag) const;
    // Every registered tag, sorted.
    std::vector<std::string> Tags() const;

private:
    absl::flat_hash_map<std::string, ActionCreator> entries;
};

// Registers every action tag of the UI library. An action family adds its own registration
// function and one call here when it lands.
void RegisterLibraryActions(ActionFactory& factory);

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
