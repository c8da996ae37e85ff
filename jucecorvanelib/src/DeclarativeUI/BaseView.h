#pragma once

#include "jucecorvanelib/src/DeclarativeUI/RebuildHelper.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"

#include <set>
#include <string>
#include <unordered_map>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

class IUIBuilder;
class ViewComp;

// The window's content component that a built GUI lives in: it holds the root view, to which the
// OpenGL context is attached, links the GUI to its UI builder, paints an error screen when the
// GUI failed to load, refreshes the listed layout files on a skin change and rebuilds the GUI
// 200 ms after a request. The application's main view derives from it and supplies the rebuild.
class BaseView : public SmartComponent
{
public:
    // Source path -> destination paths, as read from "tmp/xml_files.txt" of the resources.
    using FileList = std::unordered_map<std::string, std::set<std::string>>;

    BaseView(IUIBuilder* builder, ViewComp* view, bool guiValid);
    ~BaseView() override;

    // True until the root view has rendered an OpenGL frame (and again once its context closes).
    bool ShouldPaintInSoftware() const override;
    // The error screen while the GUI is not valid.
    void PaintDebugOverlay(juce::Graphics& g) override;
    void RefreshLayout() override;
    // The tree's pre-paint step runs before each software paint.
    void paint(juce::Graphics& g) override;

    virtual bool IsReadyToRender() const { return true; }
    // Whether a rebuild was started; the application's main view builds its GUI again.
    virtual bool Rebuild() { return false; }

    // Reads the layout-file list; lines naming paths outside the resources folder are refused.
    void ReadFileList();
    // Replaces every listed destination by a fresh copy of its source.
    void DeleteListedFiles();
    const FileList& GetFileList() const { return fileList; }

    // Starts (or restarts) the delayed rebuild.
    void RequestRebuild(int milliseconds = 200);
    RebuildHelper& GetRebuildHelper() { return rebuildHelper; }

    IUIBuilder* GetUIBuilder() const { return builder; }
    void SetUIBuilder(IUIBuilder* value) { builder = value; }
    ViewComp* GetViewComp() const { return view; }
    void SetViewComp(ViewComp* value) { view = value; }
    bool IsGuiValid() const { return guiValid; }
    void SetGuiValid(bool valid);
    const std::string& GetOpenGLVersion() const { return openGLVersion; }
    void SetOpenGLVersion(const std::string& version) { openGLVersion = version; }

private:
    FileList fileList;
    ViewComp* view = nullptr;
    IUIBuilder* builder = nullptr;
    bool guiValid = true;
    std::string openGLVersion;
    RebuildHelper rebuildHelper;
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
