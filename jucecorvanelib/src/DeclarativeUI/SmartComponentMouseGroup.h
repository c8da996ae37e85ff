#pragma once

#include "jucecorvanelib/src/DeclarativeUI/MouseEnterGroup.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"

#include <boost/signals2/signal.hpp>

#include <memory>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

// A smart component whose whole area, children included, is one hover zone: it signals when the
// pointer enters and leaves the group, not when it moves between the children.
class SmartComponentMouseGroup : public SmartComponent, public MouseEnterGroup
{
public:
    explicit SmartComponentMouseGroup(const std::string& name);
    ~SmartComponentMouseGroup() override;

    bool RegisterSignalImpl(const std::string& name) override;
    bool RegisterSlotImpl(const std::string& name) override;
    void InitAfterAllGUILoaded(SShared& shared) override;
    void OnMouseEnterGroup(const juce::MouseEvent& e) override;
    void OnMouseExitGroup(const juce::MouseEvent& e) override;

    bool AreMouseEventsEnabled() const { return mouseEventsEnabled; }

private:
    void EmitOverGroup(int value);

    bool mouseEventsEnabled = true;
    std::unique_ptr<boost::signals2::signal<void()>> mouseEnterVoid;
    std::unique_ptr<boost::signals2::signal<void()>> mouseExitVoid;
    std::unique_ptr<boost::signals2::signal<void(int)>> mouseIsOverGroup;
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
