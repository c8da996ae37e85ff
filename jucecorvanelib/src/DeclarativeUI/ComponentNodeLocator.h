#pragma once

// Finds, for the debug tools, the layout element that defined a component or predefined style
// known by its title: in a section of a layout file on disk, in the passes of its loops, and in
// the files it includes through "xmlfile_component".

#include "basictools/xml/XmlDocument.h"
#include "jucecorvanelib/src/DeclarativeUI/SComponentLocation.h"

#include <memory>
#include <string>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

class BasicShared;

// `folder` + `file` is read (no separator added) and parsed into `document`, which keeps the
// returned element alive. An empty `section` searches the file's first section. Loop variables
// are constants only while their loop is searched. Parse and loop errors throw CException.
SComponentLocation LocateComponentNode(const std::string& folder, const std::string& file,
                                       const std::string& title, const std::string& section,
                                       std::unique_ptr<XmlDocument>& document, BasicShared& shared,
                                       bool skipSearch, bool followIncludes);

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
