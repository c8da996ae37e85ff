#!/usr/bin/env python3
"""Writes the rack model's parameter description file (resources/devices/Zentor/param.xml).

Every parameter of the file comes from the one table below (ROWS): a name (with "{}" where a
family's number goes), the numbers of the family, and a kind that gives the parameter's value type,
options or range. Run it again after changing the table:

    scripts/generate-rack-params.py [output path]
"""

import sys
from pathlib import Path
from xml.sax.saxutils import quoteattr

SOURCES = (["MainMixL", "MainMixR"] + [f"AuxSend{n}" for n in range(1, 5)] +
           [f"Analog{n}" for n in range(1, 17)] + [f"ADAT{n}" for n in range(1, 17)] +
           [f"USB{n}" for n in range(1, 33)])
SOURCE_CODES = dict(zip(SOURCES, [192, 193, 194, 195, 196, 197] + list(range(64, 80)) + list(range(80, 96)) +
                        list(range(128, 160))))
DESTINATIONS = (["SpeakersL", "SpeakersR"] + [f"Analog{n}" for n in range(1, 9)] + ["PhonesL", "PhonesR"] +
                [f"ADAT{n}" for n in range(1, 17)] + [f"USB{n}" for n in range(1, 33)])
# The immersive source parameter counts positions in this list, "None" first.
IMMERSIVE_SOURCES = (["None"] + [f"USB{n}" for n in range(1, 33)] + [f"Analog{n}" for n in range(1, 17)] +
                     [f"ADAT{n}" for n in range(1, 17)] + ["MainMixL", "MainMixR"] +
                     [f"AuxSend{n}" for n in range(1, 5)])
MIDI_KINDS = {f"STRIP{n}": ["FADER", "PAN", "MUTE", "SOLO", "AUX1", "AUX2", "AUX3", "AUX4"] for n in range(8)}
MIDI_KINDS["MASTER"] = ["FADER", "AUX1", "AUX2", "AUX3", "AUX4"]
MIDI_KINDS["CONFIG"] = ["INCRBANK", "DECRBANK"]
STRIP_CONTROLS = ["FADER", "PAN", "MUTE", "SOLO", "AUX1", "AUX2", "AUX3", "AUX4"]
MIDI_MIX_SUFFIXES = ([f"STRIP{c}_{i}" for i in range(8) for c in STRIP_CONTROLS] +
                     ["MASTERFADER", "MASTERAUX1", "MASTERAUX2", "MASTERAUX3", "MASTERAUX4", "CONFIGINCRBANK",
                      "CONFIGDECRBANK"])


def output_sources():
    # Indexed by the source code the firmware uses; 240 switches the output off.
    names = {code: name for name, code in SOURCE_CODES.items()}
    return [names.get(code, "-") for code in range(240)] + ["None"]


ITEM_LISTS = {
    "OnOff": ["Off", "On"],
    # A MIDI destination's source: its DIN-jack bit plus twice its USB-host-jack bit.
    "MidiSources": ["None", "DIN", "USB Host", "DIN + USB Host"],
    "OutputSources": output_sources(),
    "ImmersiveSources": IMMERSIVE_SOURCES,
    "ImmersiveDestinations": ["None"] + DESTINATIONS,
    "ClockSources": ["Internal", "ADAT", "Word Clock"],
    "MidiCables": [str(n) for n in range(1, 17)],
    "ChannelsPerBank": [str(n) for n in range(1, 9)],
    "ImmersiveChannelTypes": ["Off", "Speaker", "Subwoofer"],
    "BassManagementModes": ["Off", "On", "Bypass"],
    "LfeCutoff": ["80 Hz", "100 Hz", "120 Hz"],
    "FrontOutputModes": ["Line", "Phones"],
    "MidiModes": ["USB", "DIN"],
    "MidiChannels": [str(n) for n in range(1, 17)],
    "MidiMessageTypes": ["CC", "Note", "Program", "Pitch"],
    "PresetSlots": ["None"] + [f"Preset {n}" for n in range(1, 9)] + ["Edited"],
    "SampleRateGroups": ["44.1-48 kHz", "88.2-96 kHz", "176.4-192 kHz"],
    "ClockFrequencies": ["-", "44.1 kHz", "48 kHz", "88.2 kHz", "96 kHz", "176.4 kHz", "192 kHz"],
}

# Kind: (value type, extra attributes). Items come from ITEM_LISTS by name.
KINDS = {
    "bit": ("bitfield", {"item_list": "OnOff"}),
    "switch": ("value", {"item_list": "OnOff"}),
    # The first four MIDI sources sit on a bit of the DIN-jack field; the fifth has a word of its own.
    "midisourcebit": ("bitfield", {"item_list": "MidiSources"}),
    "midisource": ("value", {"item_list": "MidiSources"}),
    "gain": ("level", {"mapping-min": "-128", "mapping-max": "12", "mapping-precision": "1", "unit": "dB"}),
    "inputgain": ("level", {"mapping-min": "0", "mapping-max": "60", "mapping-precision": "1", "unit": "dB"}),
    "trim": ("level", {"mapping-min": "-24", "mapping-max": "24", "mapping-precision": "1", "unit": "dB"}),
    "pan": ("value", {"mapping-min": "-100", "mapping-max": "100", "mapping-precision": "0"}),
    "dim": ("value", {"mapping-min": "0", "mapping-max": "60", "mapping-precision": "0", "unit": "dB"}),
    "delay": ("level", {"mapping-min": "0", "mapping-max": "50", "mapping-precision": "2", "unit": "ms"}),
    "frequency": ("value", {"mapping-min": "20", "mapping-max": "250", "mapping-precision": "0", "unit": "Hz"}),
    "word": ("value", {"mapping-min": "0", "mapping-max": "65535", "mapping-precision": "0"}),
    "clockfreq": ("enum", {"item_list": "ClockFrequencies"}),
    "rategroup": ("enum", {"item_list": "SampleRateGroups", "exportableparam": "false"}),
    "outputsource": ("enum", {"item_list": "OutputSources"}),
    "immsource": ("enum", {"item_list": "ImmersiveSources"}),
    "immdest": ("enum", {"item_list": "ImmersiveDestinations"}),
    "clocksource": ("enum", {"item_list": "ClockSources"}),
    "cable": ("enum", {"item_list": "MidiCables"}),
    "perbank": ("enum", {"item_list": "ChannelsPerBank"}),
    "chantype": ("enum", {"item_list": "ImmersiveChannelTypes"}),
    "bassmode": ("enum", {"item_list": "BassManagementModes"}),
    "lfe": ("enum", {"item_list": "LfeCutoff"}),
    "frontmode": ("enum", {"item_list": "FrontOutputModes"}),
    "midimode": ("enum", {"item_list": "MidiModes"}),
    "midichannel": ("enum", {"item_list": "MidiChannels"}),
    "miditype": ("enum", {"item_list": "MidiMessageTypes"}),
    "presetslot": ("enum", {"item_list": "PresetSlots"}),
    "name": ("string", {"data-size": "12"}),
    "devicename": ("string", {"data-size": "14"}),
    # The serial pairs the rack's two USB devices: neither it nor its editor is ever part of a preset file.
    "serial": ("string", {"data-size": "16", "exportableparam": "false"}),
    "text": ("string", {"data-size": "64"}),
    # What the unit runs, never part of a preset file.
    "version": ("string", {"data-size": "64", "exportableparam": "false"}),
    "meter": ("level", {"exportableparam": "false"}),
    "indicator": ("value", {"exportableparam": "false"}),
    "button": ("value", {"exportableparam": "false", "resetable": "0"}),
}

R = range
# (name, numbers or None, kind)
ROWS = [
    # Main state block: inputs.
    ("ForceRearInput_{}", R(4), "bit"),
    ("ConsumerModeFrontMic_{}", R(2), "bit"),
    ("ConsumerModeFrontLine_{}", R(4), "bit"),
    ("InstLineMode_{}", R(2), "bit"),
    ("PhaseFrontMic_{}", R(2), "bit"),
    ("PhaseFrontLine_{}", R(4), "bit"),
    ("HpfFrontMic_{}", R(2), "bit"),
    ("HpfFrontLine_{}", R(2), "bit"),
    ("InputGainFrontMic_{}", R(2), "inputgain"),
    ("InputGainComboFrontLine_{}", R(2), "inputgain"),
    ("InputGainVudiFrontLine_{}", R(2), "inputgain"),
    ("ConsumerModeBackLine_{}", R(16), "bit"),
    ("InputGainBackLine_{}", R(16), "inputgain"),
    ("PhaseBackLine_{}", R(16), "bit"),
    ("HpfBackLine_{}", R(16), "bit"),
    ("InputLinkFrontLine", None, "switch"),
    ("InputLinkFrontMic", None, "switch"),
    ("InputLinkBack_{}", R(8), "bit"),
    # Main and cue mixes, aux sends.
    ("MainMixMuteChannel_{}", R(64), "bit"),
    ("MainMixSoloChannel_{}", R(64), "bit"),
    ("MainMixLevelChannel_{}", R(64), "gain"),
    ("MainMixPanChannel_{}", R(64), "pan"),
    ("MainMixChanShow_{}", R(64), "bit"),
    ("CueMixMuteChannel_{}", R(64), "bit"),
    ("CueMixSoloChannel_{}", R(64), "bit"),
    ("CueMixLevelChannel_{}", R(64), "gain"),
    ("CueMixPanChannel_{}", R(64), "pan"),
    ("CueMixChanShow_{}", R(64), "bit"),
] + [(f"SendChannelAux{a}_{{}}", R(64), "gain") for a in R(1, 5)] + [
    (f"MuteChannelAux{a}_{{}}", R(64), "bit") for a in R(1, 5)] + [
    ("MainMixChanStereoShow_{}", R(32), "bit"),
    ("CueMixChanStereoShow_{}", R(32), "bit"),
    ("MasterLevelMainMix", None, "gain"),
    ("MasterLevelCueMix", None, "gain"),
    ("LinkStereoAux_{}", R(4), "bit"),
    ("PrePostChannelAux_{}", R(4), "bit"),
    ("MasterLevelAux{}", R(1, 5), "gain"),
    ("AuxBusMute_{}", R(4), "bit"),
    # Monitoring and outputs.
    ("MonoSpeakers", None, "switch"),
    ("DimSpeakers", None, "switch"),
    ("DimValSpeakers", None, "dim"),
    ("DimValPhones", None, "dim"),
    ("AltSpkEnable", None, "switch"),
    ("AltSpkFeatureEnable", None, "switch"),
    ("AltSpkTrim", None, "trim"),
    ("AltSpkDest", None, "word"),
    ("GroundLiftOutputs", None, "switch"),
    ("FrontOutputMode", None, "frontmode"),
    ("OutputGain_{}", R(8), "gain"),
    ("OutputLink_{}", R(4), "bit"),
    ("OutputSourceSelection_{}", R(60), "outputsource"),
    ("CueSelectionL_{}", R(60), "bit"),
    ("CueSelectionR_{}", R(60), "bit"),
    ("CueModeEnabled", None, "switch"),
    # Routing matrix: one button per output and source, and the cue buttons.
] + [(f"Matrix_{d}_{s}", None, "switch") for d in DESTINATIONS for s in SOURCES] + [
    (f"Matrix_{d}_{cue}", None, "switch") for d in DESTINATIONS for cue in ("CueL", "CueR")] + [
    # MIDI sources and modes.
    ("MidiSource_{}", R(4), "midisourcebit"),
    ("MidiSource_4", None, "midisource"),
    ("MidiSourceDinJack1_{}", R(16), "bit"),
    ("MidiSourceUsbHostJack1_{}", R(16), "bit"),
    ("MidiPreferredMode", None, "midimode"),
    ("MidiUsbHostCableNumberDiscrete", None, "cable"),
    ("MidiDinClockMode", None, "switch"),
    ("MonitoringButtonMode", None, "switch"),
    ("ImpedanceWordClock", None, "switch"),
    ("ForceDoubleSmux", None, "switch"),
    ("PassThruWordClock", None, "switch"),
    ("ClockSrcSelected", None, "clocksource"),
    # Immersive.
    ("ImmersiveControls_{}", R(6), "bit"),
    ("ImmersiveGroupsControls_{}", R(12), "bit"),
    ("BassManagementMixLevel", None, "gain"),
    ("ImmersiveLfeCutoffFrequency", None, "lfe"),
    ("ImmersiveAvDelay", None, "delay"),
    ("ImmersiveChannelType_{}", R(16), "chantype"),
    ("ImmersiveChannelDestination_{}", R(16), "word"),
    ("ImDst{}", R(16), "immdest"),
    ("ImSrc{}", R(16), "immsource"),
    ("ImmersiveChannelTrim_{}", R(16), "trim"),
    ("ImmersiveChannelDelay_{}", R(16), "delay"),
    ("ImmersiveChannelDelayMeters_{}", R(16), "indicator"),
    ("ImmersiveBassManagementMode_{}", R(16), "bassmode"),
    ("ImmersiveBassManagementFrequency_{}", R(16), "frequency"),
    ("AdatOutputGain_{}", R(16), "gain"),
    ("MonitorLevelLock", None, "switch"),
    ("MonitorReferenceLevel", None, "gain"),
    # Volatile block.
    ("ClockFreqInternal", None, "clockfreq"),
    ("ClockFreqADAT", None, "clockfreq"),
    ("ClockFreqWCLK", None, "clockfreq"),
    ("SampleRateGroup", None, "rategroup"),
    ("Act48VFrontMic_{}", R(4), "bit"),
    ("MuteSpeakers", None, "switch"),
    ("DetectsStatus", None, "indicator"),
    ("TrimPhones", None, "gain"),
    ("MidiActivity", None, "indicator"),
    ("ClippingStates_{}", R(102), "bit"),
    ("MidiLearn", None, "switch"),
    ("ImmersiveSpeakersLevelLimit", None, "gain"),
    ("ImmersiveEnableReference", None, "switch"),
    ("ImmersiveClippingStates_{}", R(16), "bit"),
    ("ImmersiveChannelTest_{}", R(16), "bit"),
    # Global block.
    ("LevelSpeakers", None, "gain"),
    ("DeviceName", None, "devicename"),
    ("SerialNumber", None, "serial"),
    ("CurrentPreset", None, "presetslot"),
    ("PresetHasChanged", None, "switch"),
    ("PresetName{}", R(1, 9), "name"),
    ("ClippingReset", None, "switch"),
    ("Clipping Reset", None, "button"),
    ("PeakmeterOrangeThreshold", None, "word"),
] + [(f"MIDIMIXCTLSTRIP{c}_{{}}", R(8), "word") for c in STRIP_CONTROLS] + [
    ("MIDIMIXCTLMASTERFADER", None, "word"),
    ("MIDIMIXCTLMASTERAUX{}", R(1, 5), "word"),
    ("MIDIMIXCTLCONFIGINCRBANK", None, "word"),
    ("MIDIMIXCTLCONFIGDECRBANK", None, "word"),
    ("MidiMixCtlBankIndex", None, "word"),
    ("MidiMixCtlChannelsPerBank", None, "word"),
    ("MidiMixCtlChannelsPerBankDiscrete", None, "perbank"),
    ("MuteButtonMode", None, "switch"),
    ("AfterPowerCut", None, "switch"),
    ("ImmersiveSpeakersLevel", None, "gain"),
    ("ImmersiveMuteSpeakers", None, "switch"),
    ("DeviceOptions_{}", R(16), "bit"),
    # Name block.
    ("AnalogInName{}", R(1, 17), "name"),
    ("ADATInName{}", R(1, 17), "name"),
    ("ADATOutName{}", R(1, 17), "name"),
    ("ImmersiveChannelName{}", R(1, 17), "name"),
    ("AnalogOutName{}", R(1, 13), "name"),
    # Input detection and the current input types derived from it.
    ("FrontInput0_Detect", None, "indicator"),
    ("FrontInput1_Detect", None, "indicator"),
    ("FrontInput23_Detect", None, "indicator"),
    ("OutReamp0_Detect", None, "indicator"),
    ("OutReamp1_Detect", None, "indicator"),
    ("CurrentInputLink_12", None, "indicator"),
    ("CurrentInputType_0", None, "indicator"),
    ("CurrentInputType_1", None, "indicator"),
    ("CurrentInputType_23", None, "indicator"),
    # MIDI activity.
] + [(f"MidiOutActivity_{n}", None, "indicator")
     for n in ("UsbDevice", "UsbHost", "Din1", "Din2", "ClkSync", "SlZentorMix")] + [
    (f"MidiInActivity_{n}", None, "indicator") for n in ("UsbDevice", "UsbHost", "Din1", "SlZentorMix")] + [
    # Level meters.
    ("Input {} Vu", R(64), "meter"),
    ("Analog Output {} Vu", R(8), "meter"),
    ("Speakers Left Vu", None, "meter"),
    ("Speakers Right Vu", None, "meter"),
    ("Phones Left Vu", None, "meter"),
    ("Phones Right Vu", None, "meter"),
    ("ADAT Output {} Vu", R(16), "meter"),
    ("Mixer Output Main Vu L", None, "meter"),
    ("Mixer Output Main Vu R", None, "meter"),
    ("Mixer Aux Bus {} Vu", R(4), "meter"),
    ("Mixer Output Cue Vu L", None, "meter"),
    ("Mixer Output Cue Vu R", None, "meter"),
    ("Loopback Left Vu", None, "meter"),
    ("Loopback Right Vu", None, "meter"),
    ("Immersive Channel {} Vu", R(16), "meter"),
    # MIDI learn and MIDI mix control.
    ("MidiLearnEnable", None, "switch"),
] + [(f"MidiLearn_{k}_{t}", None, "switch") for k, targets in MIDI_KINDS.items() for t in targets] + [
    (f"MidiMixCtl{field}_{s}", None, kind) for s in MIDI_MIX_SUFFIXES
    for field, kind in (("Channel", "midichannel"), ("Type", "miditype"), ("Value", "word"),
                        ("Warning", "indicator"))] + [
    ("MidiMixCtlEnabled", None, "switch"),
    ("ShowMidiMixCtlWarning", None, "indicator"),
    # Presets: the ids of Save1..Save8 and of Load0..Load8 are consecutive.
    ("Save{}", R(1, 9), "button"),
    ("Load{}", R(9), "button"),
    ("SaveCurrent", None, "button"),
    ("CurrentPresetName", None, "name"),
    # Texts and commands.
    ("SN Edit Text", None, "serial"),
    ("Take Screenshot", None, "button"),
    ("Firmware Version", None, "version"),
    ("Last Shown Firmware Version", None, "version"),
    ("Currently Upgrading", None, "indicator"),
    ("IsInit", None, "indicator"),
]


def names():
    for template, numbers, kind in ROWS:
        for n in ([None] if numbers is None else numbers):
            yield (template if n is None else template.format(n)), kind


# Preset marks by name prefix: the clock settings go first in a device preset (the rates follow them)
# and the clock source is applied even when unchanged; the import categories let the user leave out
# audio, MIDI or clock settings; the main mix is what the software mixer's presets hold.
FIRST_IN_DEVICE_PRESETS = ("ClockSrcSelected", "ClockFreq")
ALWAYS_APPLIED = ("ClockSrcSelected",)
AUDIO_IMPORT = ("ForceRearInput", "ConsumerMode", "InstLineMode", "Phase", "Hpf", "InputGain", "InputLink")
MIDI_IMPORT = ("Midi", "MIDI")
CLOCK_IMPORT = ("Clock", "ImpedanceWordClock", "PassThruWordClock")
IN_MIXER_PRESETS = ("MainMix",)


def preset_marks(name):
    marks = {}
    if name.startswith(FIRST_IN_DEVICE_PRESETS):
        marks["cascadupdateparam"] = "true"
    if name.startswith(ALWAYS_APPLIED):
        marks["forcedimport"] = "true"
    if name.startswith(AUDIO_IMPORT):
        marks["optional-audio-import"] = "true"
    elif name.startswith(MIDI_IMPORT):
        marks["optional-midi-import"] = "true"
    elif name.startswith(CLOCK_IMPORT):
        marks["optional-clock-import"] = "true"
    if name.startswith(IN_MIXER_PRESETS):
        marks["savedinpreset"] = "true"
    return marks


def element(name, kind):
    valtype, extra = KINDS[kind]
    attributes = {"name": name, "paramid": "next", "valtype": valtype}
    attributes.update({k: v for k, v in extra.items() if k != "item_list"})
    if attributes.get("exportableparam") != "false":
        attributes.update(preset_marks(name))
    text = "".join(f" {k}={quoteattr(v)}" for k, v in attributes.items())
    if "item_list" in extra:
        return f'    <param{text}><item_list name="{extra["item_list"]}"/></param>\n'
    return f"    <param{text}/>\n"


def document():
    seen = set()
    out = ['<?xml version="1.0" encoding="UTF-8"?>\n',
           "<!-- Generated by scripts/generate-rack-params.py from its table; edit the table, not this file. -->\n",
           "<rootnode>\n",
           '  <usb vendor-id="0x2F1C" product-id="0xAF20" sku="SL-ZENTOR" corvane-product-id="32">\n',
           '    <interface type="audio-control" interface-id="0">\n',
           '      <param name="Sample Rate" paramid="next" type="sample-rate" entity-id="40" exportableparam="true">\n']
    out += [f'        <item text="{rate}"/>\n' for rate in (44100, 48000, 88200, 96000, 176400, 192000)]
    out += ['      </param>\n',
            '      <param name="Clock Source" paramid="next" type="clock" entity-id="40" clock-ids="0x28,0x29,0x2A"'
            ' exportableparam="true" optional-clock-import="true">\n']
    out += [f'        <item text="{source}"/>\n' for source in ITEM_LISTS["ClockSources"]]
    out += ["      </param>\n", "    </interface>\n",
            '    <interface type="ASIO" interface-id="1">\n']
    out += [f'      <param name="{n}" paramid="next"/>\n'
            for n in ("ASIO Enabled", "ASIO Safe Mode", "SetCurrentAsioDevice")]
    out += ['      <param name="Buffer Size" paramid="next">\n']
    out += [f'        <item text="{size}"/>\n' for size in ("Auto", 32, 64, 128, 256, 512, 1024)]
    out += ["      </param>\n", "    </interface>\n", "  </usb>\n", "  <internal>\n"]
    for name, kind in names():
        if name in seen:
            raise SystemExit(f"duplicate parameter name in the table: {name}")
        seen.add(name)
        out.append(element(name, kind))
    # Asks the controller for the device preset import (its file chooser); never sent to the device.
    out.append('    <param name="LaunchImport" paramid="next" send-to-device="false" exportableparam="false"/>\n')
    out.append("  </internal>\n")
    for list_name, items in ITEM_LISTS.items():
        out.append(f'  <item_list name="{list_name}">\n')
        out += [f"    <item text={quoteattr(item)}/>\n" for item in items]
        out.append("  </item_list>\n")
    out.append("</rootnode>\n")
    return "".join(out), len(seen)


def main():
    root = Path(__file__).resolve().parent.parent
    target = Path(sys.argv[1]) if len(sys.argv) > 1 else root / "resources/devices/Zentor/param.xml"
    text, count = document()
    target.parent.mkdir(parents=True, exist_ok=True)
    temporary = target.with_suffix(".tmp")
    temporary.write_text(text, encoding="utf-8")
    temporary.replace(target)
    print(f"{target}: {count} parameters")


if __name__ == "__main__":
    main()
