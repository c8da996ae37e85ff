#pragma once

// The part of a layout build's shared state that the layout language needs and that carries no
// GUI type: the constant tables and syntax, styles, templates, skins and the parameter lookup.
// The UI builder's full build state derives from it; the parameter-description loader uses it
// on its own, without any GUI.

#include "basictools/stlutils/ConstantExpansion.h"
#include "basictools/xml/xml_tools.h"
#include "jucecorvanelib/src/DeclarativeUI/ComponentTemplate.h"

#include <absl/container/flat_hash_map.h>
#include <absl/container/node_hash_map.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

struct PredefinedStyleEntry
{
    std::string file;
    std::int32_t readingStamp = 0;
    xml_tools::Node* node = nullptr;
};

struct SkinEntry
{
    std::string name;
    std::string displayName;
    std::string subskinFile;
};

class Signals;
class Slots;

class BasicShared
{
public:
    using StringConstants = stlutils::ConstantTable;
    using ColourConstants = std::map<std::string, std::uint32_t, std::less<>>;
    using NumericConstants = absl::flat_hash_map<std::string, double>;

    BasicShared();
    virtual ~BasicShared();
    BasicShared(const BasicShared&) = delete;
    BasicShared& operator=(const BasicShared&) = delete;

    // Sets the version and the ${name} syntax flag (version 2 and later).
    void SetSyntaxVersion(std::int32_t version);

    // Constants resolved and "Tr{key}" translated; "item_list(P)" becomes the items of the
    // discrete parameter P joined by ",".
    virtual std::string ResolveText(std::string_view text);
    // The colour a colour text names (a colour constant, a literal, an alpha or mix form). The
    // look and feel reads colour texts; without it (the base) every colour text is refused.
    virtual std::uint32_t GetColour(std::string_view text);
    // The signals and slots of what a name names; the base names nothing and throws
    // "'<name>' not found in components and actions.".
    virtual Signals* FindSignals(const std::string& name);
    virtual Slots* FindSlots(const std::string& name);

    StringConstants stringConstants;
    ColourConstants colourConstants;
    NumericConstants numericConstants;
    std::int32_t syntaxVersion = 1;
    bool isSyntaxV2 = false;

    std::vector<SkinEntry> skins;
    std::string currentSkin;
    bool hosted = false;

    absl::flat_hash_map<std::string, PredefinedStyleEntry> predefinedStyles;
    // Node-based so that a template stays in place while its content is expanded.
    absl::node_hash_map<std::string, TemplateRecord> templates;
    bool expandingTemplate = false;
    // Names of the templates whose content is being expanded, outermost first: a template
    // reached again through its own content is refused instead of recursing without end.
    std::vector<std::string> templatesInUse;

    std::function<std::optional<std::uint32_t>(const std::string&)> findParameterId;

protected:
    // Items of the discrete parameter named P, for "item_list(P)"; none when this state has no
    // parameters, and then the text stays as resolved.
    virtual std::optional<std::vector<std::string>> GetParameterItems(const std::string& parameterName);
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
