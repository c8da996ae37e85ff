// The widget registry of the layout builder: exact tags only, no tag claimed twice, and no tag
// that is not one of the library's widget vocabulary (a misspelt tag would silently never match
// a layout).

#include "jucecorvanelib/src/DeclarativeUI/ComponentFactory.h"
#include "basictools/CException.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponentOver.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"
#include "jucecorvanelib/tests/LayoutTestSupport.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <sstream>
#include <string>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

// Every tag the library's widget factory may know.
constexpr const char* kLibraryVocabulary =
    "MCBBrowserlistcontainer MCBBrowsertextitem MCBDispatcher MCBFileBrowser MCBItemseparator "
    "MCBToolbarPresetBrowser aboutpanel activefilterscomponent adsrenvelope autoscroll-label "
    "basiccurveeditor blurable-component browsablevelocityeditor browser_toolbar_preset "
    "browsercombobox button buttoncontrolled cableinput cablemanager cableoutput "
    "circular-bands-view circularbutton circularstatusbar codebox colorpicker combobox "
    "combobox-custom combobox-popup confirmationbutton copyblockcomp copyicon cpumeter "
    "creative-sampler-visualizer cursor curve-editor curve-small-view custom-shaped-component "
    "data_message_textbox destination-editor-with-matrix destination-editor-with-slots dialog "
    "discretesampleviewer dispersion_panel distortion-screen double_fader double_knob "
    "draggable_modulation_container draggable_slot draggable_slot_container "
    "dropcomponentmousegroup droppresetcomponent dynalist editablebutton "
    "editablesmartfilledcomponent effect-pedals eight-positions-keyboard env-follower-visualizer "
    "envelopeeditor envelopemixer eq-icon-visualizer eq_spectrum fader feedbacktracer "
    "file_navigator filebrowser filedroptarget filterscreen_cluster filterscreen_comb "
    "filterscreen_dravo filterscreen_formant filterscreen_lofi filterscreen_multimode "
    "filterscreen_phaser filterscreen_rage filterscreen_reverb filterscreen_ripple "
    "filterscreen_surgeon filterscreen_tolm flex-horizontal flex-vertical freepianoroll "
    "freepianoroll-rangedisplay freevelocityroll glanimatedimage glower graduation "
    "grainshapescreen highlight_overlay highlightcontainer highlightmenu histogram hoverable_knob "
    "ibutton icon-button icon-buttoncontrolled imagevumeter joystick joystick-path keyboard "
    "keyboardselector knob label led lfoscreen liveclock liveplaylistcomponent liveplaylistpanel "
    "localpresetcombobrowser localpresetcombobrowser_controlled logger_output "
    "loopablemultisegment matrixhighlight matrixline message-popup midiassignmentresultlist "
    "midiassignmentresultlistheader modbutton modulation-curve modulation-drag-target "
    "modulation_drag_dest modulation_drag_source modulation_drag_source_display modulemanager "
    "msegpresetbrowser multibandeq multisegment newplaylistbutton newsamplebanklist "
    "newsamplebrowser newsamplelist notecurveeditor okcanceldialog opengl-smartcomponent "
    "opengl_knob opengl_oscilloscope oscilloscope pack-info-viewer param-eq param-label "
    "paramdata-functioneditor paramtext partialselector pianoroll pianoruler playlistcomponent "
    "playlistsmenu preset-save-popup preset-viewer presetbrowser presetbrowserresultlist "
    "presetbrowserresultlistheader presetloader presetmultiloader progressbar progressbar-popup "
    "purchasablepacksfilter rangeselector regen-drawing_loopablemultisegment "
    "regen-drawing_multisegment remanence-oscilloscope resizablecornercomponent reverb-screen "
    "rhythmic-pattern-editor ribbon sample-missing-popup samplebanklist samplebrowser "
    "samplefolderexplorer samplelist sampleloader samplemarker sampleviewer samplewaveformviewer "
    "scalecornercomponent scales sclist search-result-dialog shadower "
    "simple_browser_toolbar_preset simplefilledcomponent smartcomponent smartcomponentmousegroup "
    "smartcomponentover smartfilledbankimage smartfilledbanklist smartfilledcomponent "
    "smartfilledicon smartfilledtypes smartfilledwithimage smartsearchbar "
    "smartsearchbarpresetbrowser soft-keyboard softvumeter soundstore source-editor-with-matrix "
    "source-editor-with-slots spectrum spinner stackable_cableinput stackable_cableoutput "
    "statusbar step-sequencer stomp-cable stomps storeresultlist storeresultlistheader "
    "streamfeedbacktracer syncedtimeruler tagslistcomponent text-input-popup text-layout textbox "
    "timeruler toolbar_midiconfig toplevel trance-gate-sequencer-editor trancegateshapescreen "
    "tuto-list tuto_focus_component tuto_text_display tuto_title tuto_zones_selection "
    "undosystemdisplay undosystemdisplaylist velmora-wavedrawer velocitycurveeditor velocityroll "
    "velocityviewer vocalfilter voicemodulator vudi_file_browser vumeter vumeterclip vumeterpeak "
    "waveformdisplay webbrowser window windowresizerbutton windowresizerbuttoncontrolled xypad "
    "xyparameterpin zoomablecomponent zoomableheader zoomruler ";

std::set<std::string> Vocabulary()
{
    std::istringstream words(kLibraryVocabulary);
    return {std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
}

TEST(ComponentFactory, EveryRegisteredTagBelongsToTheVocabulary)
{
    ComponentFactory factory;
    RegisterLibraryComponents(factory);
    const std::set<std::string> vocabulary = Vocabulary();
    ASSERT_EQ(vocabulary.size(), 244u);
    for (const std::string& tag : factory.Tags())
        EXPECT_TRUE(vocabulary.count(tag)) << tag << " is not a tag of the widget vocabulary";
}

TEST(ComponentFactory, LookupIsExactAndAliasesMakeTheSameWidget)
{
    ComponentFactory factory;
    RegisterLibraryComponents(factory);

    for (const char* near : {"Label", "label ", "labe", "smartcomponentOver", "", "component"})
        EXPECT_EQ(factory.Find(near), nullptr) << '"' << near << '"';

    const auto document = Testing::Parse("<label/>");
    SShared shared;
    for (const char* tag : {"label", "smartcomponent", "tuto_title", "smartcomponentover"})
    {
        const ComponentEntry* entry = factory.Find(tag);
        ASSERT_NE(entry, nullptr) << tag;
        EXPECT_FALSE(entry->readsOwnChildren) << tag;
        const std::string name = std::string("made by ") + tag;
        const std::unique_ptr<SmartComponent> widget = entry->create({*document->root, name, shared});
        ASSERT_NE(widget, nullptr) << tag;
        EXPECT_EQ(widget->GetTitle(), name);
        EXPECT_EQ(dynamic_cast<SmartComponentOver*>(widget.get()) != nullptr,
                  std::string(tag) == "smartcomponentover");
    }
}

TEST(ComponentFactory, ATagClaimedTwiceOrWithoutCreatorIsRefused)
{
    ComponentFactory factory;
    const ComponentCreator make = [](const ComponentRequest&) { return std::unique_ptr<SmartComponent>(); };
    factory.Register("led", make);
    EXPECT_THROW(factory.Register("led", make), CException);
    EXPECT_THROW(factory.RegisterAliases({"spinner", "led"}, make), CException);
    EXPECT_NE(factory.Find("spinner"), nullptr);
    EXPECT_THROW(factory.Register("", make), CException);
    EXPECT_THROW(factory.Register("copyicon", ComponentCreator()), CException);
    EXPECT_EQ(factory.Find("copyicon"), nullptr);
}

} // namespace
} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
