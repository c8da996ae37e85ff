#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

// Texts shared by many widgets, browsers and tools: attribute names, preference
// and data keys, lists of names, and the preview layout that shows one widget.
// Each shared text exists once in the program and is built on first use.
class UIConstants
{
public:
    // Component-effect attribute names.
    static const std::string& DropPrefix();
    static const std::string& InnerPrefix();
    static const std::string& UseCache();
    static const std::string& On();
    static const std::string& DropShadow();
    static const std::string& DropShadowAllowApproximation();
    static const std::string& InnerShadow();
    static const std::string& InnerShadowOverChildren();
    static const std::string& InnerShadowAllowApproximation();
    static const std::string& DualInnerShadow();
    static const std::string& DualInnerShadowOverChildren();
    static const std::string& DualInnerShadowAllowApproximation();

    // Background-noise attribute names of knobs.
    static const std::string& RizoviNoise();
    static const std::string& RizoviNoiseTexture();
    static const std::string& RizoviNoiseAlpha();

    // Preference and data keys.
    static const std::string& StartTutoOnLaunch();
    static const std::string& StartNewsTuto();
    static const std::string& UpdateCounter();
    static const std::string& SoundDesignExportFolderPath();
    static const std::string& SoundStorePacksViewedCount();
    static const std::string& ResultListColumn2Type();
    static const std::string& ResultListFavorites();
    static const std::string& ResultListFeatured();
    static const std::string& Liked();
    static const std::string& SelectedItem();
    static const std::string& ViewComponentName();

    static const std::vector<std::string>& NoteNames();
    static const std::vector<std::string>& FunctionEditorAttributes();
    static const std::vector<std::string>& FunctionEditorData();
    static const std::vector<std::string>& RollStateNames();
    static const std::vector<std::string>& ShortRollStateNames();

    // The preview layout of one widget element; with an empty element, a layout
    // that shows the no-widget message instead.
    static std::string PreviewLayout(std::string_view widgetElement);
    static const std::string& NoWidgetMessage();
};

// Names of the selection attributes of browsers, kept together.
struct SelectionAttributeNames
{
    std::string_view selectedItem = "selected-item";
    std::string_view preSelectedItem = "pre-selected-item";
    std::string_view selectedItemName = "selected-item-name";
    std::string_view preSelectedItemName = "pre-selected-item-name";
};

// Plain constants, one copy per unit that uses them.
namespace TagNames
{
constexpr std::string_view Legacy = "##LEGACY";
constexpr std::string_view Root = "##ROOT";
constexpr std::string_view Version = "version";
constexpr std::string_view Name = "name";
constexpr std::string_view DisplayName = "display_name";
constexpr std::string_view Path = "path";
constexpr std::string_view Index = "idx";
constexpr std::string_view Uuid = "uuid";
constexpr std::string_view Color = "color";
constexpr std::string_view ShowInMenu = "show_in_menu";
constexpr std::string_view DateAdded = "date_added";
constexpr std::string_view Instrument = "instrument";
constexpr std::string_view Presets = "presets";
constexpr std::string_view Songs = "songs";
constexpr std::string_view IsPreview = "is_preview";
} // namespace TagNames

// Position keywords of layout expressions.
namespace LayoutKeywords
{
constexpr std::string_view PW = "PW";
constexpr std::string_view PH = "PH";
constexpr std::string_view PXB = "PXB";
constexpr std::string_view PXE = "PXE";
constexpr std::string_view PYB = "PYB";
constexpr std::string_view PYE = "PYE";
constexpr std::string_view PXC = "PXC";
constexpr std::string_view PYC = "PYC";
constexpr std::string_view FILL = "FILL";
} // namespace LayoutKeywords

namespace MiscKeys
{
constexpr std::string_view DBUpdate = "DBUpdate";
constexpr std::string_view PackRename = "packRename";
constexpr std::string_view ParamIdx = "PARAM_IDX";
constexpr std::string_view ParamMin = "PARAM_MIN";
constexpr std::string_view ParamMax = "PARAM_MAX";
} // namespace MiscKeys

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
