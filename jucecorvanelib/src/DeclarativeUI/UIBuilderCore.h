#pragma once

// The GUI-free half of the UI builder: reads layout, style and template files, keeps the file
// being read and the documents that hold registered styles and templates, and builds the
// constants, predefined-styles and templates nodes into the shared state. The UI builder
// derives from it and answers the hooks that need the application (stored settings, parameters,
// resolutions, look and feel).

#include "basictools/xml/XmlDocument.h"
#include "basictools/xml/xml_tools.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

class BasicShared;

class UIBuilderCore
{
public:
    struct CurrentFile
    {
        std::string path;
        std::int32_t stamp = 0;
    };

    // What a constant that follows a discrete parameter needs to know of it.
    struct DiscreteParameter
    {
        std::string name;
        int valueCount = 0;
        int currentIndex = 0;
    };

    explicit UIBuilderCore(BasicShared& shared);
    virtual ~UIBuilderCore();
    UIBuilderCore(const UIBuilderCore&) = delete;
    UIBuilderCore& operator=(const UIBuilderCore&) = delete;

    // Start of a build: the clock restarts and the styles and templates of earlier builds go.
    void BeginBuild(const std::string& mainLayoutFile);
    std::int32_t MicrosecondsSinceBuildStart() const;

    bool BuildConstantsAndMacrosNode(const xml_tools::Node* node, bool defineMacros);
    void BuildPredefinedStylesNode(const xml_tools::Node* node);
    void ReadPredefinedStyleFile(const xml_tools::Node* element);
    void AddPredefinedStyle(const xml_tools::Node* element);
    bool IsNewPredefinedStyle(const std::string& name);
    void BuildTemplatesNode(const xml_tools::Node* node);
    void ReadTemplateFile(const xml_tools::Node* element);
    bool IsNewTemplate(const std::string& name);

    // Layout files: parsed, with a root node, of the build's syntax version.
    std::unique_ptr<XmlDocument> ReadLayoutFileChecked(const std::string& path);
    std::unique_ptr<XmlDocument> LoadIncludedLayoutFile(const std::string& name);
    void BuildFromIncludedFile(const std::string& name,
                               const std::function<void(xml_tools::Node* root)>& callback);
    // Reads a layout file with a reading stamp of its own, so that a second reading of the same
    // file is told apart from the first; what it defines names it `recordedAs`.
    void ReadIncludedFile(const std::string& recordedAs, const std::string& path,
                          const std::function<void(xml_tools::Node* root)>& build);

    // Marks a file as being read for the lifetime of the returned object; a file reached again
    // while it is being read (an include cycle) is refused.
    class FileReading
    {
    public:
        FileReading(UIBuilderCore& builder, const std::string& path);
        ~FileReading();
        FileReading(const FileReading&) = delete;
        FileReading& operator=(const FileReading&) = delete;

    private:
        UIBuilderCore& builder;
    };

    BasicShared& GetShared() { return shared; }

    std::string layoutFile;
    CurrentFile currentFile;
    std::int32_t constantsTimeUs = 0;
    std::string resourcesFolder;

protected:
    virtual std::string GetProductName();
    virtual bool GetStoredString(const std::string& key, std::string& value);
    virtual void StoreString(const std::string& key, const std::string& value);
    virtual bool IsSoundDesignMode();
    // Macros that come from the preset manager's instrument list; none without one.
    virtual void AddInstrumentMacros();
    // "__LANGUAGE__": the base defines it as the translation's current language.
    virtual void DefineLanguageConstant(const xml_tools::Node* node, bool ignoreIfExists);
    // "__SIZE__" records the size parameter; nothing without parameters.
    virtual void DefineSizeConstant(const xml_tools::Node* node);
    // The parameter named by a constant's "param"; the base has no parameters and refuses.
    virtual DiscreteParameter ReadDiscreteParameter(const xml_tools::Node* node,
                                                    const std::string& constantName);
    virtual void ReadResolutionsNode(const xml_tools::Node* node);
    virtual bool InitLookAndFeel(const xml_tools::Node* node);
    // An "xmlfile" element of a constants or resolutions node: the constants, resolutions and
    // look and feel of the file it names.
    void ReadConstantsFile(const xml_tools::Node* element);
    std::string RelativeToResources(const std::string& path) const;
    // The file-name case check of layout files that are read (none in the base).
    virtual void CheckFileNameCase(const std::string& path);

private:
    void DefineConstant(const xml_tools::Node* node, bool& result);
    void DefineStringConstant(const xml_tools::Node* node, const std::string& name, bool ignoreIfExists);
    const xml_tools::Node* ChooseParameterValue(const xml_tools::Node* node, const std::string& name);
    std::string ResolveIncludedFile(const std::string& name);
    std::int32_t FreshStamp();
    xml_tools::Node* AppendCopy(std::unique_ptr<XmlDocument>& document, const xml_tools::Node* source);

    BasicShared& shared;
    std::unique_ptr<XmlDocument> styleDocument;
    std::unique_ptr<XmlDocument> templateDocument;
    std::chrono::steady_clock::time_point buildStart = std::chrono::steady_clock::now();
    std::int32_t lastStamp = -1;
    std::vector<std::string> filesBeingRead;
};

// Reads a layout file; none when it cannot be opened or is empty. keepMarkup keeps the
// declaration and processing instructions as nodes.
std::unique_ptr<XmlDocument> ParseLayoutFile(const std::string& path, bool keepMarkup);
// Parses without markup and requires a root node; gives the root's "syntax_version" (default 1).
std::unique_ptr<XmlDocument> ReadLayoutFile(const std::string& path, std::int32_t& syntaxVersion);

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
