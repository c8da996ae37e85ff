#pragma once

#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"

#include <boost/signals2/signal.hpp>

#include <memory>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

// A smart component that signals when a dragged item comes over it and when it leaves, so that a
// layout can highlight a drop zone; dropping does nothing here.
class DropComponentMouseGroup : public SmartComponent, public juce::DragAndDropTarget
{
public:
    explicit DropComponentMouseGroup(const std::string& name);
    ~DropComponentMouseGroup() override;

    bool RegisterSignalImpl(const std::string& name) override;
    void InitAfterAllGUILoaded(SShared& shared) override;

    bool isInterestedInDragSource(const SourceDetails&) override { return true; }
    void itemDropped(const SourceDetails&) override {}
    void itemDragEnter(const SourceDetails& details) override;
    void itemDragExit(const SourceDetails& details) override;

    bool IsDragOver() const { return dragOver; }

private:
    void EmitOverGroup(int value);

    bool dragOver = false;
    std::unique_ptr<boost::signals2::signal<void()>> itemDragEnterVoid;
    std::unique_ptr<boost::signals2::signal<void()>> itemDragExitVoid;
    std::unique_ptr<boost::signals2::signal<void(int)>> itemDragIsOverGroup;
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
