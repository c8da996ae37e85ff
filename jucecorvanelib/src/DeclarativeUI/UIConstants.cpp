#include "jucecorvanelib/src/DeclarativeUI/UIConstants.h"

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

// Function-local statics: built once, on first use, safely across threads.
#define DUI_SHARED_TEXT(function, expression)                                                                \
    const std::string& UIConstants::function()                                                               \
    {                                                                                                        \
        static const std::string text = expression;                                                          \
        return text;                                                                                         \
    }
#define DUI_SHARED_LIST(function, ...)                                                                       \
    const std::vector<std::string>& UIConstants::function()                                                  \
    {                                                                                                        \
        static const std::vector<std::string> list = {__VA_ARGS__};                                          \
        return list;                                                                                         \
    }

DUI_SHARED_TEXT(DropPrefix, "drop-")
DUI_SHARED_TEXT(InnerPrefix, "inner-")
DUI_SHARED_TEXT(UseCache, "use-cache")
DUI_SHARED_TEXT(On, "on")
DUI_SHARED_TEXT(DropShadow, DropPrefix() + "shadow")
DUI_SHARED_TEXT(DropShadowAllowApproximation, DropShadow() + "-allow-approximation")
DUI_SHARED_TEXT(InnerShadow, InnerPrefix() + "shadow")
DUI_SHARED_TEXT(InnerShadowOverChildren, InnerShadow() + "-over-children")
DUI_SHARED_TEXT(InnerShadowAllowApproximation, InnerShadow() + "-allow-approximation")
DUI_SHARED_TEXT(DualInnerShadow, "dual-" + InnerPrefix() + "shadow")
DUI_SHARED_TEXT(DualInnerShadowOverChildren, DualInnerShadow() + "-over-children")
DUI_SHARED_TEXT(DualInnerShadowAllowApproximation, DualInnerShadow() + "-allow-approximation")

DUI_SHARED_TEXT(RizoviNoise, std::string("rizovi-") + "noise")
DUI_SHARED_TEXT(RizoviNoiseTexture, std::string("rizovi-") + "noise-texture")
DUI_SHARED_TEXT(RizoviNoiseAlpha, std::string("rizovi-") + "noise-alpha")

DUI_SHARED_TEXT(StartTutoOnLaunch, "StartTutoOnLaunch")
DUI_SHARED_TEXT(StartNewsTuto, "StartNewsTuto")
DUI_SHARED_TEXT(UpdateCounter, "UpdateCounter")
DUI_SHARED_TEXT(SoundDesignExportFolderPath, "SoundDesign_export_folder_path")
DUI_SHARED_TEXT(SoundStorePacksViewedCount, "Pref_SoundStore_PacksViewedCount")
DUI_SHARED_TEXT(ResultListColumn2Type, "Pref_presetbrowserresultlist_column2_type")
DUI_SHARED_TEXT(ResultListFavorites, "Pref_presetbrowserresultlist_favorites")
DUI_SHARED_TEXT(ResultListFeatured, "Pref_presetbrowserresultlist_featured")
DUI_SHARED_TEXT(Liked, "Liked")
DUI_SHARED_TEXT(SelectedItem, "selected-item")
DUI_SHARED_TEXT(ViewComponentName, "View Component")

DUI_SHARED_LIST(NoteNames, "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B")
DUI_SHARED_LIST(FunctionEditorAttributes, "horizontal-grid", "vertical-grid", "snap-to-grid", "sustain-point",
                "loopstart-point", "tension-mode", "feedback-phase", "feedback-next-segment-index",
                "feedback-phase-additional", "feedback-next-segment-index-additional", "bipolar", "draw-mode",
                "current-preset-path")
DUI_SHARED_LIST(FunctionEditorData, "function-data")
DUI_SHARED_LIST(RollStateNames, "IsRunning", "CurentPosition", "Data", "TrackLength", "Scale", "ScaleMode")
DUI_SHARED_LIST(ShortRollStateNames, "IsRunning", "CurentPosition", "TrackLength")

DUI_SHARED_TEXT(NoWidgetMessage, "No widget to show")

#undef DUI_SHARED_TEXT
#undef DUI_SHARED_LIST

namespace
{
constexpr std::string_view LayoutHead = R"(<components title="GUI" x="0" y="0" w="PW" h="PH">)";
constexpr std::string_view LayoutTail =
    R"(<smartcomponent title="Toolbar_bottom_BG" x="0" y="0" w="PW" h="PH" hide="1" /> </components>)";
// The centring attributes are the ones the placement reader knows; with any
// other name the message element has no "x" and can never be placed.
constexpr std::string_view MessageHead = R"(<smartcomponent title="message" rizovi-x="PW/2" rizovi-y="PH/2" )"
                                         R"(w="FILL" h="20" text-color="BABABA" font-size="20" )";
constexpr std::string_view ElementEnd = "/>";
constexpr std::string_view MessageTextAttribute = R"(text="No widget to show")";
} // namespace

std::string UIConstants::PreviewLayout(std::string_view widgetElement)
{
    std::string layout(LayoutHead);
    if (widgetElement.empty())
    {
        layout.append(MessageHead).append(MessageTextAttribute).append(ElementEnd);
    }
    else
    {
        layout.append(widgetElement);
    }
    layout.append(LayoutTail);
    return layout;
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
