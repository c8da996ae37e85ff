#pragma once

#include "jucecorvanelib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"

#include <cstdint>
#include <string>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

class UIBuilder;

// The flex-box container of the layouts ("flex-horizontal", "flex-vertical"): it places its
// children with JUCE's flex-box from their own flex-item values instead of their recorded places,
// and can make its own length along one axis follow its content, at once or eased.
class Flex : public SmartComponent, public ISmartComponentListener, public juce::Timer
{
public:
    explicit Flex(const std::string& name);
    ~Flex() override;

    // Reads the container's settings from its layout element (then its style element); an
    // unknown enumerated value throws CException "<attribute>: '<value>' doesn't exist.".
    static void ApplyFlexAttributes(Flex& flex, const xml_tools::Node* node, SShared& shared,
                                    const xml_tools::Node* style, bool horizontal);

    void UpdateLayout();

    // The builder whose resolution changes make adapted lengths change at once; null outside a
    // build.
    void SetBuilder(const UIBuilder* owner) { builder = owner; }

    // ---- SmartComponent ----
    void InitAfterAllGUILoaded(SShared& shared) override;
    void UpdateAfterChildrenLoading() override { UpdateLayout(); }
    void InitAsynchronouslyAtTheEnd() override { UpdateLayout(); }
    void ApplyChildLayout() override { UpdateLayout(); }
    void RefreshLayout() override;
    void setVisible(bool shouldBeVisible) override;
    void UpdateShowingState(bool showing) override;
    SmartComponent* AddSmartChild(std::unique_ptr<SmartComponent> child) override;
    std::unique_ptr<SmartComponent> ReleaseSmartChild(const std::string& name) override;
    std::unique_ptr<SmartComponent> ReleaseSmartChild(SmartComponent* child) override;
    void DeleteSmartChild(SmartComponent* child) override;
    void DeleteAllSmartChildren() override;
    const AttributesMap& GetAttributesMap() const override;

    // ---- ISmartComponentListener ----
    void onSmartComponentResized(SmartComponent*) override { Relayout(); }
    void onSmartComponentDeleted(SmartComponent*) override { Relayout(); }
    void onSmartComponentShowingChanged(SmartComponent* child, bool showing) override;

    // ---- juce::Timer ----
    void timerCallback() override { AnimationTick(); }

    // The steady clock in milliseconds; tests replace it to step an animation.
    std::function<std::int64_t()> clock;

    juce::FlexBox flexBox;
    bool ignoreVisibleState = false;
    bool ignoreOwnVisibleState = false;
    bool forceChildScaleResize = true;
    bool adaptToChildrenLength = false;
    int adaptExtent = 100000;
    bool animateResize = false;
    int animationDuration = 500;
    int framesPerSecond = 1000;
    int easingType = 2;
    bool fillWidth = false;
    bool fillHeight = false;

    bool IsBuilt() const { return built; }
    bool IsAnimating() const { return animating; }
    bool FarItemIsLast() const { return farItemIsLast; }
    bool AdaptsHeight() const { return adaptHeight; }
    // Recomputes which item lies at the far end of the adapted axis and which axis that is.
    void UpdateAdaptedAxis();
    void AnimationTick();

private:
    void Relayout();
    void StopAnimation();
    int ChildLength(const SmartComponent& child, const ChildEntry& entry, bool height) const;
    int NeededLength() const;
    void ApplyLength(int length);

    bool built = false;
    bool farItemIsLast = true;
    bool adaptHeight = false;
    bool animating = false;
    double progress = 0.0;
    double step = 0.0;
    int target = 0, start = 0, delta = 0;
    std::int64_t lastTick = 0;
    bool growing = false;
    bool inLayout = false;
    SmartComponent* owningView = nullptr;
    const UIBuilder* builder = nullptr;
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
