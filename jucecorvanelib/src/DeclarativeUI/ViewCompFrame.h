#pragma once

// Private parts of the root view's frame composition, shared by its sources: the frame buffers
// kept from frame to frame, the areas of the software painting to repaint, and the cached image
// on the view that records them.

#include "jucecorvanelib/src/DeclarativeUI/ViewComp.h"

#include <memory>
#include <mutex>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

struct ViewComp::Frame
{
    // The composed frame (render thread only).
    std::unique_ptr<juce::OpenGLFrameBuffer> composed;
    // The software painting of the base view and its tree (render thread only).
    std::unique_ptr<juce::OpenGLFrameBuffer> tree;
    // Areas of the base view to paint again, recorded on the message thread.
    std::mutex dirtyMutex;
    juce::RectangleList<int> dirty;
    bool allDirty = true;
};

// Records every area JUCE invalidates in the view. While OpenGL composes the frames the repaint
// stops here and a frame is asked for; without OpenGL it goes on to the base view and its window.
class ViewComp::DirtyRecorder : public juce::CachedComponentImage
{
public:
    explicit DirtyRecorder(ViewComp& view) : owner(view) {}

    void paint(juce::Graphics& g) override { owner.paintEntireComponent(g, false); }
    bool invalidateAll() override { return Note(owner.getLocalBounds()); }
    bool invalidate(const juce::Rectangle<int>& area) override { return Note(area); }
    void releaseResources() override {}

private:
    bool Note(const juce::Rectangle<int>& area)
    {
        {
            std::lock_guard<std::mutex> lock(owner.frame->dirtyMutex);
            owner.frame->dirty.add(area + owner.getPosition());
        }
        if (owner.openGLContext == nullptr)
            return true;
        owner.RequestFrame();
        return false;
    }

    ViewComp& owner;
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
