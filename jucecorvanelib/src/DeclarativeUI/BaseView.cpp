#include "jucecorvanelib/src/DeclarativeUI/BaseView.h"

#include "basictools/AtomicFile.h"
#include "basictools/ConfinedPath.h"
#include "basictools/Resources.h"
#include "jucecorvanelib/src/DeclarativeUI/IUIBuilder.h"
#include "jucecorvanelib/src/DeclarativeUI/ViewComp.h"
#include "logging/Log.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

namespace fs = std::filesystem;

std::string ResourcesFolder()
{
    std::string folder = CSingleton<Resources>::getInstance()->GetResourcesFolder();
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

// Replaces the destination by the source's content. The destination is never deleted before
// the copy exists: the copy is written beside it and renamed over it.
void ReplaceByCopy(const std::string& source, const std::string& destination)
{
    std::ifstream in(source, std::ios::binary);
    if (!in || fs::is_directory(source))
        throw std::runtime_error("cannot read the source");
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad())
        throw std::runtime_error("cannot read the source");
    std::error_code error;
    // An empty folder in the way goes; a folder with content stays, and the copy fails.
    if (fs::is_directory(fs::symlink_status(destination, error)) && fs::is_empty(destination, error))
        fs::remove(destination, error);
    if (fs::is_directory(fs::symlink_status(destination, error)))
        throw std::runtime_error("the destination is a folder that is not empty");
    if (!WriteFileAtomically(destination, content.str()))
        throw std::runtime_error("cannot write the destination");
}

} // namespace

BaseView::BaseView(IUIBuilder* uiBuilder, ViewComp* viewComp, bool valid)
    : SmartComponent("JUCE_BASE_VIEW"), view(viewComp), guiValid(valid)
{
    WriteLog("gui", ELogLevel::Notice, "CTOR BaseView");
    if (uiBuilder != nullptr)
    {
        builder = uiBuilder;
        builder->SetBaseView(this);
    }
    ReadFileList();
}

BaseView::~BaseView()
{
    // The context never outlives the component it is attached to.
    if (view != nullptr)
    {
        view->DestroyOpenGLContext();
        view->SetBaseView(nullptr);
    }
    WriteLog("gui", ELogLevel::Notice, "DTOR BaseView");
    rebuildHelper.stopTimer();
    rebuildHelper.SetOwner(nullptr);
}

void BaseView::ReadFileList()
{
    const std::string folder = ResourcesFolder();
    const std::string path = folder + "/tmp/xml_files.txt";
    std::error_code error;
    if (!fs::exists(path, error))
        return;
    try
    {
        std::ifstream in(path);
        if (!in)
            throw std::runtime_error("cannot open " + path);
        in.exceptions(std::ios::badbit);
        std::string line;
        while (std::getline(in, line))
        {
            const std::size_t split = line.find(';');
            if (split == std::string::npos)
                continue;
            const std::string source = line.substr(0, split);
            const std::string destination = line.substr(split + 1);
            if (!ConfinePathUnder(folder, source) || !ConfinePathUnder(folder, destination))
            {
                WriteLog("gui", ELogLevel::Error,
                         "Refused xml_files.txt line outside the resources folder: ", line);
                continue;
            }
            if (fileList.empty())
                fileList.max_load_factor(1.0f);
            fileList[source].insert(destination);
        }
    }
    catch (const std::exception& e)
    {
        WriteLog("gui", ELogLevel::Error, "Error while reading xml_files.txt ", e.what());
    }
}

void BaseView::DeleteListedFiles()
{
    const std::string folder = ResourcesFolder();
    for (const auto& [source, destinations] : fileList)
    {
        for (const std::string& destination : destinations)
        {
            try
            {
                // Checked again: a link may have been planted since the list was read.
                const auto from = ConfinePathUnder(folder, source);
                const auto to = ConfinePathUnder(folder, destination);
                if (!from || !to)
                    throw std::runtime_error("path outside the resources folder or through a link");
                ReplaceByCopy(*from, *to);
            }
            catch (const std::exception& e)
            {
                WriteLog("gui", ELogLevel::Error, "Error while copying xml file ", source, " to ",
                         destination, " ", e.what());
            }
        }
    }
}

void BaseView::RequestRebuild(int milliseconds)
{
    rebuildHelper.SetOwner(this);
    rebuildHelper.startTimer(milliseconds);
}

void BaseView::SetGuiValid(bool valid)
{
    guiValid = valid;
    repaint();
    if (view != nullptr)
        view->InvalidateComposedTree();
}

bool BaseView::ShouldPaintInSoftware() const
{
    return view == nullptr || !view->HasRenderedFirstFrame();
}

void BaseView::paint(juce::Graphics& g)
{
    UpdateBeforePaint();
    SmartComponent::paint(g);
}

void BaseView::PaintDebugOverlay(juce::Graphics& g)
{
    if (guiValid)
        return;
    const int w = getWidth();
    const int h = getHeight();
    g.setColour(juce::Colour(0x80000000u));
    g.fillRect(g.getClipBounds());
    const juce::Rectangle<int> box(w / 4, h / 4, w / 2, h / 2);
    g.setColour(juce::Colours::black);
    g.fillRect(box);
    g.setColour(juce::Colours::white);
    g.drawRect(box.toFloat(), 1.0f);
    g.drawText("Unexpected error on gui loading", juce::Rectangle<int>(w / 4, h / 4, w / 2, h / 8),
               juce::Justification::centred, false);
    const std::string text = builder != nullptr ? builder->GetErrorText() : std::string("Unknown error");
    g.drawMultiLineText(juce::String(text), w / 4 + w / 16, h / 4 + h / 8, w / 2 - w / 8,
                        juce::Justification::left, 0.0f);
}

void BaseView::RefreshLayout()
{
    SmartComponent::RefreshLayout();
    if (builder == nullptr)
        return;
    builder->UpdateResolution();
    if (view != nullptr)
    {
        view->RefreshLayout();
        view->repaint(view->GetPaintingBounds() - view->getPosition());
    }
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
