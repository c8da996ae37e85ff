#include "jucecorvanelib/src/Preset/PresetTaxonomy.h"

#include "jucecorvanelib/src/Preset/InstrumentRegistry.h"

#include <initializer_list>

namespace Corvane::JuceCorvaneLib
{

namespace
{

using Row = std::pair<const char*, std::initializer_list<const char*>>;

// Inserted in the order given; a repeated key would keep its first list.
TaxonomyTable BuildTable(std::initializer_list<Row> rows)
{
    TaxonomyTable table;
    for (const auto& [name, values] : rows)
        table.emplace(name, std::vector<std::string>(values.begin(), values.end()));
    return table;
}

const std::vector<std::string>& GenresOfInstruments()
{
    static const std::vector<std::string> genres{"60s",
                                                 "70s",
                                                 "80s",
                                                 "90s",
                                                 "Ambient",
                                                 "Bass Music",
                                                 "Berlin",
                                                 "Breakbeat",
                                                 "Chiptune",
                                                 "Cinematic",
                                                 "Classical",
                                                 "Disco",
                                                 "Detroit",
                                                 "Downtempo",
                                                 "Drum & Bass",
                                                 "Dub/Reggae",
                                                 "Dubstep",
                                                 "Electro",
                                                 "Experimental",
                                                 "Footwork",
                                                 "Funk",
                                                 "Fusion",
                                                 "Future Bass",
                                                 "Game Audio",
                                                 "Grime",
                                                 "Hard Techno",
                                                 "Heavy Metal",
                                                 "Hip Hop/Trap",
                                                 "House",
                                                 "IDM",
                                                 "Industrial",
                                                 "Indie Dance",
                                                 "Jazz/Blues",
                                                 "Jungle",
                                                 "Latin",
                                                 "Lofi",
                                                 "Minimal",
                                                 "Modern",
                                                 "Pop",
                                                 "Psytrance",
                                                 "Reggaeton",
                                                 "Rock",
                                                 "Soundtrack",
                                                 "Soul/R&B",
                                                 "Synthwave",
                                                 "Techno",
                                                 "Trance",
                                                 "Trip Hop",
                                                 "Tropical House",
                                                 "UK Garage",
                                                 "World"};
    return genres;
}

const std::vector<std::string>& GenresOfEffects()
{
    static const std::vector<std::string> genres{"60s",
                                                 "70s",
                                                 "80s",
                                                 "90s",
                                                 "Ambient",
                                                 "Bass Music",
                                                 "Berlin",
                                                 "Breakbeat",
                                                 "Chiptune",
                                                 "Cinematic",
                                                 "Classical",
                                                 "Detroit",
                                                 "Disco",
                                                 "Downtempo",
                                                 "Drum & Bass",
                                                 "Dub / Reggae",
                                                 "Dubstep",
                                                 "Electro",
                                                 "Experimental",
                                                 "Footwork",
                                                 "Funk",
                                                 "Fusion",
                                                 "Future Bass",
                                                 "Game Audio",
                                                 "Grime",
                                                 "Hard Techno",
                                                 "Heavy Metal",
                                                 "Hip Hop / Trap",
                                                 "House",
                                                 "IDM",
                                                 "Indie Dance",
                                                 "Industrial",
                                                 "Jazz / Blues",
                                                 "Jungle",
                                                 "Lofi",
                                                 "Minimal",
                                                 "Modern",
                                                 "Neo-Classical",
                                                 "Pop",
                                                 "Psytrance",
                                                 "Reggaeton",
                                                 "Rock",
                                                 "Soul / R&B",
                                                 "Soundtrack",
                                                 "Synthwave",
                                                 "Techno",
                                                 "Trance",
                                                 "Trip Hop",
                                                 "Tropical House",
                                                 "UK Garage",
                                                 "World"};
    return genres;
}

struct TypeRemaps
{
    TypeRemapTable effect;
    TypeRemapTable instrument;
};

const TypeRemaps& GetTypeRemaps()
{
    static const TypeRemaps remaps = []
    {
        TypeRemaps built;
        built.effect = {{"Percussive", "Drums"}, {"Percussion", "Drums"},  {"Brass", "Brass & Winds"},
                        {"Synth Lead", "Lead"},  {"SFX", "Sound Effects"}, {"FX Chain", "Mix"}};
        built.instrument = built.effect;
        built.instrument.emplace("Guitar", "Keys");
        return built;
    }();
    return remaps;
}

struct SubtypeRemaps
{
    SubtypeRemapTable effect;
    SubtypeRemapTable instrument;
};

const SubtypeRemaps& GetSubtypeRemaps()
{
    static const SubtypeRemaps remaps = []
    {
        using Target = std::pair<std::string, std::string>;
        SubtypeRemaps built;
        built.instrument["Piano"] = {
            {"Grand Piano", Target("Piano", "Acoustic Grand")},
            {"Upright Piano", Target("Piano", "Acoustic Upright")},
            {"Cinematic Piano", Target("Piano", "Hybrid Piano")},
            {"Creative Piano", Target("Piano", "Hybrid Piano")},
            {"Hybrid", Target("Piano", "Hybrid Piano")},
        };
        built.instrument["Brass & Winds"] = {
            {"Orchestral Brass", Target("Brass & Winds", "Acoustic Brass")},
            {"Creative Brass", Target("Brass & Winds", "Hybrid Brass")},
            {"Wind Ensemble", Target("Brass & Winds", "Hybrid Winds")},
            {"Woodwind", Target("Brass & Winds", "Acoustic Winds")},
            {"Brass Acoustic", Target("Brass & Winds", "Acoustic Brass")},
            {"Brass Hybrid", Target("Brass & Winds", "Hybrid Brass")},
            {"Brass Synth", Target("Brass & Winds", "Synth Brass")},
            {"Winds Acoustic", Target("Brass & Winds", "Acoustic Winds")},
            {"Winds Hybrid", Target("Brass & Winds", "Hybrid Winds")},
            {"Winds Synth", Target("Brass & Winds", "Synth Winds")},
        };
        built.effect = built.instrument;
        built.effect.emplace("Other", std::map<std::string, Target>{
                                          {"Sub Bass", Target("EQ", "Sub Bass")},
                                          {"Surround", Target("EQ", "Surround")},
                                          {"Enhancer", Target("Dynamics", "Enhancer")},
                                          {"Exciter", Target("Dynamics", "Exciter")},
                                          {"Phase Shifter", Target("Modulation", "Phase Shifter")},
                                          {"Tape", Target("Distortion", "Tape")},
                                          {"Template", Target("Template", "")},
                                          {"Time Stretch", Target("Rhythmic", "Time Stretch")},
                                          {"Mechanical", Target("Texture", "Mechanical")},
                                          {"Vinyl", Target("Texture", "Vinyl")},
                                          {"Imaging", Target("Stereo", "Imaging")},
                                          {"Spectral FX", Target("Experimental", "Spectral FX")},
                                      });
        built.effect.emplace("Pitch",
                             std::map<std::string, Target>{{"Harmonizer", Target("Pitch", "Harmony")}});
        return built;
    }();
    return remaps;
}

bool CurrentInstrumentIsEffect()
{
    return CurrentInstrumentId != InstrumentRegistry::kNoInstrument &&
           InstrumentRegistry::IsEffect(CurrentInstrumentId);
}

bool IsRegisteredEffect(std::uint32_t instrumentId)
{
    return instrumentId != InstrumentRegistry::kNoInstrument && InstrumentRegistry::IsEffect(instrumentId);
}

const char* const kSoundDesignerEntries[] = {
#include "jucecorvanelib/src/Preset/AcceptedSoundDesigners.inc"
};

} // namespace

const TaxonomyTable& GetInstrumentTypeTable()
{
    static const TaxonomyTable table = BuildTable({
        {"Bass", {"Bass Line", "Hard Bass", "Plucked Bass", "Soft Bass", "Sub Bass"}},
        {"Brass & Winds",
         {"Acoustic Brass", "Hybrid Brass", "Synth Brass", "Acoustic Winds", "Hybrid Winds", "Synth Winds"}},
        {"Keys",
         {"Classic Synth Keys", "Lofi Keys", "Evolving Keys", "Percussive Keys", "Plucked Keys", "Bells",
          "Mallets"}},
        {"Lead",
         {"Solo Lead", "Poly Lead", "Big Lead", "Hard Lead", "Soft Lead", "Percussive Lead", "Plucked Lead",
          "Dirty Lead", "Synced Lead"}},
        {"Pad", {"Choir", "Atmosphere", "Classic Synth Pad", "Evolving Pad", "Bright Pad", "Strings Pad"}},
        {"Drums",
         {"Clap", "Cowbell", "Cymbal", "High Hat", "Kick", "Drum Kit", "Snare", "Tom", "Percussion",
          "Creative Drums", "Drum Loop"}},
        {"Sound Effects",
         {"Ambient SFX", "Nature Sounds", "Soundtrack", "Noise", "Creative SFX", "Machines", "Hit", "Sweeps",
          "Drone"}},
        {"Sequence", {"Arpeggio", "Rhythmic Sequence", "Noise Sequence", "Melodic Sequence"}},
        {"Strings", {"Bowed Strings", "Plucked Strings", "String Ensemble", "Guitar"}},
        {"Piano", {"Acoustic Grand", "Acoustic Upright", "Hybrid Piano", "Percussive"}},
        {"Electric Piano", {"Clavinet", "Classic EP", "Creative EP", "Digital Piano"}},
        {"Organ", {"Combo Organ", "Synth Organ", "Tonewheel Organ", "Pipe Organ"}},
        {"Vocal", {"Real Choir", "Synth Choir", "Vocoder"}},
        {"Template", {}},
        {"Custom", {}},
    });
    return table;
}

const TaxonomyTable& GetEffectTypeTable()
{
    static const TaxonomyTable table = BuildTable({
        {"EQ",
         {"Classic EQ", "Dynamic EQ", "Graphical EQ", "Loudness Curve", "M/S EQ", "Resonant EQ",
          "Telephone FX", "Tilt", "Vocal Presence", "Sub Bass", "Surround"}},
        {"Filter",
         {"Bandpass", "Comb Filter", "Envelope Filter", "Formant", "High pass", "Low pass",
          "Modulated Filter", "Multimode Filter", "Notch Filter", "Sequenced Filter", "Static Filter",
          "Wah FX"}},
        {"Dynamics",
         {"Clipper", "Compressor", "De-Esser", "Ducker", "Enhancer", "Exciter", "Expander", "Gate",
          "Glue Comp", "Limiter", "Multiband Comp", "Levelling", "Transient Shaper", "Wobble"}},
        {"Reverb",
         {"Ambience Reverb", "Chamber", "Church Reverb", "Early Reflections", "FX Reverb", "Gated Reverb",
          "Hall", "IR Reverb", "Non Linear", "Plate", "Reverse Reverb", "Room", "Spring", "Studio Reverb"}},
        {"Delay",
         {"Analog Delay", "Creative Delay", "Digital Delay", "Doubler", "Looper", "M/S Delay",
          "Modulated Delay", "Multi-tap Delay", "Ping-Pong Delay", "Slap Delay", "Tape Delay"}},
        {"Modulation",
         {"Chorus", "Flanger", "Rotator", "Panner", "Phaser", "Ring Mod", "Sequenced Modulation", "Tremolo",
          "Vibrato", "Frequency Shifter", "Phase Shifter"}},
        {"Distortion",
         {"Bass Amp", "Bitcrusher", "Cabinet & Speaker", "Feedback", "Fuzz", "Guitar Amp",
          "Multiband Distortion", "Overdrive", "Preamp", "Saturation", "Tube Distortion", "Waveshaper",
          "Tape"}},
        {"Pitch",
         {"Arpeggiator", "Pitch Shifter", "Doubler", "Granular", "Harmony", "MicroShift", "Pitch Correction",
          "Octaver", "Unison/Spread", "Vocoder", "Tape Stop", "Formant Shifter"}},
        {"Utilities",
         {"Audio Repair", "Dithering", "Gain", "Metering", "Noise Reduction", "Signal Generator", "Tuner",
          "Modulator", "Phase Correction"}},
        {"Mix", {"Bus Processing", "Channel Strip", "Mastering", "Mixing", "Multi FX"}},
        {"Rhythmic",
         {"Gated Rhythm", "Stutter", "Beat Repeat", "Groove & Swing", "Sequenced", "Time Stretch"}},
        {"Transition", {"Sweeps", "Risers"}},
        {"Texture", {"Crackles", "Ambiance", "Slow Movement", "Reverse", "Mechanical", "Vinyl"}},
        {"Stereo", {"Enhancer", "Imaging", "Modulated Stereo"}},
        {"Experimental", {"Glitches", "Sci-Fi", "Spectral FX"}},
        {"Drums", {"Kick", "Snare", "Tom", "Clap", "Natural Drums", "Processed Drums", "Creative Drums"}},
        {"Template", {}},
        {"Custom", {}},
    });
    return table;
}

const TaxonomyTable& GetInstrumentCharacteristicsTable()
{
    static const TaxonomyTable table = []
    {
        TaxonomyTable built = BuildTable({
            {"Characteristics",
             {"Acoustic",    "Additive",    " Ad Libs", "Amp",       "Analog",       "Arpeggiated",
              "Chord",       "Delay",       "Digital",  "Distorted", "Dry",          "Ensemble",
              "Evolving",    "Filtered",    "FM",       "Gated",     "Glide",        "Glitch",
              "Granular",    "Hoover",      "Hybrid",   "Layered",   "Leslie",       "Long",
              "Multi/Split", "Natural",     "Noise",    "Phrases",   "Processed",    "Random",
              "Reese",       "Reverb",      "Reversed", "Rise",      "Sample-based", "Sequence/Loop",
              "Short",       "Slow Attack", "Solo",     "Stab",      "Synced",       "Synth",
              "Transient",   "Tribute",     "Vibrato",  "Wah"}},
            {"Styles", {"Acid",    "Airy",       "Atmospheric", "Bizarre", "Bright", "Classic", "Clean",
                        "Complex", "Dark",       "Deep",        "Dirty",   "Funky",  "Hard",    "Harsh",
                        "Huge",    "Mellow",     "Melodic",     "Punchy",  "Sad",    "Sharp",   "Simple",
                        "Soft",    "Soundscape", "Thin",        "Warm"}},
        });
        built.emplace("Genres", GenresOfInstruments());
        return built;
    }();
    return table;
}

const TaxonomyTable& GetEffectCharacteristicsTable()
{
    static const TaxonomyTable table = []
    {
        TaxonomyTable built = BuildTable({
            {"Characteristics", {"Acoustic",      "Bass",         "Digital",
                                 "Distorted",     "Drums",        "Envelope Follower",
                                 "Evolving",      "Feedback",     "Filtered",
                                 "Gated",         "Guitar",       "Keys",
                                 "LFO",           "Long Release", "Mechanical",
                                 "Mono",          "Noise",        "Orchestral",
                                 "Parallel",      "Piano",        "Plucks",
                                 "Random",        "Resonant",     "Reverse",
                                 "Rhythmic",      "Rotating",     "Sequenced",
                                 "Short Tail",    "Side Chain",   "Solid State",
                                 "Sound Effects", "Synth",        "Tempo-Synced",
                                 "Threshold",     "Transformer",  "Transient",
                                 "Triggered",     "Tube",         "Vocals"}},
            {"Styles", {"Airy",   "Atmospheric", "Bizarre",  "Bright",    "Chaotic",  "Dark",    "Dusty",
                        "Fast",   "Glitchy",     "Harsh",    "Hissy",     "Hypnotic", "Loud",    "Lush",
                        "Mellow", "Metallic",    "Piercing", "Pulsating", "Sci-Fi",   "Shimmer", "Slammed",
                        "Slow",   "Subtle",      "Thick",    "Thin",      "Warm",     "Wide"}},
        });
        built.emplace("Genres", GenresOfEffects());
        return built;
    }();
    return table;
}

const TypeRemapTable& GetTypeRemapTable()
{
    const TypeRemaps& remaps = GetTypeRemaps();
    return CurrentInstrumentIsEffect() ? remaps.effect : remaps.instrument;
}

const SubtypeRemapTable& GetSubtypeRemapTable()
{
    const SubtypeRemaps& remaps = GetSubtypeRemaps();
    return CurrentInstrumentIsEffect() ? remaps.effect : remaps.instrument;
}

const TaxonomyTable& GetTypeTableFor(std::uint32_t instrumentId)
{
    return IsRegisteredEffect(instrumentId) ? GetEffectTypeTable() : GetInstrumentTypeTable();
}

const TaxonomyTable& GetCharacteristicsTableFor(std::uint32_t instrumentId)
{
    return IsRegisteredEffect(instrumentId) ? GetEffectCharacteristicsTable()
                                            : GetInstrumentCharacteristicsTable();
}

const std::map<std::string, std::string> LegacyCharacteristicRenames{
    {"Soundscapes", "Soundscape"},
    {"Sequence", "Sequence/Loop"},
    {"Overdrive", "Distorted"},
    {"Pop/Rock", "Pop"},
    {"Hip Hop / Trap", "Hip Hop/Trap"},
    {"Aggressive", ""},
    {"Arpeggio", ""},
    {"Kick", ""},
    {"Synth Choir", ""},
    {"Woodwind", ""},
    {"Initial", ""},
    {"Long", ""},
    {"Phase", ""},
    {"Quiet", ""},
};

const std::unordered_set<std::string> AcceptedSoundDesigners(std::begin(kSoundDesignerEntries),
                                                             std::end(kSoundDesignerEntries));

} // namespace Corvane::JuceCorvaneLib
