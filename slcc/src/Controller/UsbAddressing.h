#pragma once

// The USB addressing step of the parameter description loader: where on the device a parameter's
// value lives (audio-class control, clock, sample rate, memory-block item, HID report item, vendor
// request), read from a "param" element of the "usb" section and checked before the parameter is
// created.

#include "basictools/xml/xml_tools.h"
#include "slcc/src/Controller/USBParameterLoader.h"

#include <cstdint>
#include <string>

namespace Corvane
{

// Fills a description's address from the element and the inherited address and hands it to the
// loader's createParameterFromNode; a wrong address is logged and the parameter skipped. Number,
// bool and required-name errors throw.
void ReadUsbAddressing(USBParameterLoader& loader, const xml_tools::Node* element, const UsbIds& inherited,
                       USBParameterLoader::ParamTable& params, USBParameterLoader::BlockTable& blocks,
                       std::uint32_t& counter);

// Width * 256 + feature-unit control selector of a control name; 0 for any other name.
std::uint16_t ReadControlSelector(const std::string& name);

// The speed of the first "poll-frequency" attribute from `attribute` on: 8 when absent or unknown
// (unknown is logged with `nodeName`).
std::uint32_t ReadPollFrequency(const xml_tools::Attribute* attribute, const std::string& nodeName);

} // namespace Corvane
