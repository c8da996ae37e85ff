#include "jucecorvanelib/src/widgets/VuMeterImages.h"

#include "basictools/CException.h"
#include "basictools/SourceFile.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"

#include <algorithm>
#include <cmath>

namespace Corvane::JuceCorvaneLib::VuMeterImages
{
namespace
{

// The default peak image of a strip of n frames: its last frame, "meter.png" giving "meter10.png".
std::string DefaultPeakText(const std::string& fg, int imageCount, bool stripPeakSuffix)
{
    if (imageCount < 2)
        return fg;
    const std::string count = std::to_string(imageCount);
    const auto dot = fg.rfind('.');
    const auto slash = fg.rfind('/');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string extension = hasExtension ? fg.substr(dot) : fg;
    if (stripPeakSuffix && extension == ".cvstr")
        return fg + "[" + count + "]";
    const std::string stem = hasExtension ? fg.substr(0, dot) : fg;
    return stem + count + extension;
}

// Draws the image into the destination from the matching part of the image, so that a single
// image is revealed rather than stretched.
void DrawRevealed(juce::Graphics& g, const juce::Image& image, const juce::Rectangle<int>& dest, int w, int h,
                  bool atLeastOne)
{
    if (w <= 0 || h <= 0)
        return;
    const int iw = image.getWidth();
    const int ih = image.getHeight();
    int sw = dest.getWidth() * iw / w;
    int sh = dest.getHeight() * ih / h;
    if (atLeastOne)
    {
        sw = std::max(sw, 1);
        sh = std::max(sh, 1);
    }
    g.drawImage(image, dest.getX(), dest.getY(), dest.getWidth(), dest.getHeight(), dest.getX() * iw / w,
                dest.getY() * ih / h, sw, sh);
}

} // namespace

int FrameIndex(int imageCount, float position)
{
    const float scaled = static_cast<float>(imageCount) * position;
    // NaN and huge values stay inside the strip.
    if (!(scaled >= 0.0f))
        return 0;
    if (scaled >= static_cast<float>(imageCount - 1))
        return std::max(0, imageCount - 1);
    return std::max(0, std::min(imageCount - 1, static_cast<int>(scaled)));
}

void BuildPeakBands(const DeclarativeUI::SmartComponent& meter, int imageCount, int overlap, bool vertical,
                    std::vector<PeakImageBand>& bands)
{
    bands.assign(static_cast<std::size_t>(std::max(0, imageCount - 1)), PeakImageBand{});
    float sum = 0.0f;
    for (int n = imageCount - 1; n >= 1; --n)
    {
        const juce::Image frame = meter.GetImageStrip("peak-image", n);
        const float s =
            frame.isValid() ? static_cast<float>(vertical ? frame.getHeight() : frame.getWidth()) : 0.0f;
        bands[static_cast<std::size_t>(n - 1)] = {frame, sum, s};
        // The highest frame is taken whole; each one below overlaps the one above it.
        sum += s - (n == imageCount - 1 ? 0.0f : static_cast<float>(overlap));
    }
    if (sum <= 0.0f)
    {
        // Frames without a size cannot be laid out: no band is drawn rather than NaN positions.
        for (PeakImageBand& band : bands)
            band.offset = band.size = 0.0f;
        return;
    }
    for (PeakImageBand& band : bands)
    {
        band.offset /= sum;
        band.size /= sum;
    }
}

void ResolveImages(DeclarativeUI::SmartComponent& meter, int imageCount, const std::string& fgText,
                   const std::string& peakText, bool stripPeakSuffix, int overlap, bool vertical,
                   std::vector<PeakImageBand>& bands)
{
    const std::string suffix = " for vumeter " + meter.GetTitle();
    if (!fgText.empty())
    {
        if (imageCount > 1)
        {
            if (!meter.SetImagePathIfFound("fg-image", fgText))
                throw CException("Can't find image strip " + fgText + suffix, SL_SOURCE_FILE, __LINE__);
        }
        else if (!meter.SetImagePath("fg-image", fgText, true))
            throw CException("Can't find image " + fgText + suffix, SL_SOURCE_FILE, __LINE__);
    }
    const std::string peak =
        peakText.empty() ? DefaultPeakText(fgText, imageCount, stripPeakSuffix) : peakText;
    if (peak.empty())
        return;
    if (meter.SetImagePath("peak-image", peak, false))
    {
        bands.clear();
        return;
    }
    if (imageCount <= 1 || !meter.SetImagePathIfFound("peak-image", peak))
        throw CException("Can't find image " + peak + suffix, SL_SOURCE_FILE, __LINE__);
    BuildPeakBands(meter, imageCount, overlap, vertical, bands);
}

void Paint(DeclarativeUI::SmartComponent& meter, juce::Graphics& g, const View& view)
{
    const int w = meter.getWidth();
    const int h = meter.getHeight();
    const float level = std::clamp(view.displayedLevel, 0.0f, 1.0f);
    juce::Image bar;
    juce::Rectangle<int> dest;
    int revealed = 0;
    if (view.imageCount > 1)
    {
        bar = meter.GetImageStrip("fg-image", view.fgFrame);
        dest = {0, 0, w, h};
    }
    else if (view.vertical)
    {
        revealed = static_cast<int>(level * static_cast<float>(h));
        dest = {0, view.invert ? 0 : h - revealed, w, revealed};
        bar = meter.GetImage("fg-image");
    }
    else
    {
        revealed = static_cast<int>(level * static_cast<float>(w));
        dest = {view.invert ? w - revealed : 0, 0, revealed, h};
        bar = meter.GetImage("fg-image");
    }

    const juce::Colour background = meter.GetBackground().GetColour();
    if (bar.isValid())
    {
        meter.SmartComponent::PaintContent(g);
        DrawRevealed(g, bar, dest, w, h, false);
    }
    else if (view.fillMissingImages)
    {
        g.setColour(background);
        g.fillRect(dest);
        if (view.edgeColour.getAlpha() != 0)
        {
            g.setColour(view.edgeColour);
            const int edge = view.edgePixels;
            g.fillRect(view.vertical
                           ? juce::Rectangle<int>(0, view.invert ? revealed - edge : h - revealed, w, edge)
                           : juce::Rectangle<int>(view.invert ? w - revealed : revealed - edge, 0, edge, h));
        }
    }

    const float peak = std::clamp(view.peakLevel, 0.0f, 1.0f);
    if (!view.showPeak || !(peak > view.displayedLevel))
        return;
    const std::vector<PeakImageBand>& bands = *view.peakBands;
    if (!bands.empty())
    {
        if (view.peakFrame < 0 || view.peakFrame >= static_cast<int>(bands.size()) ||
            view.fgFrame >= view.peakFrame + 2)
            return;
        const PeakImageBand& band = bands[static_cast<std::size_t>(view.peakFrame)];
        if (!band.image.isValid())
            return;
        const juce::Rectangle<int> area =
            view.vertical
                ? juce::Rectangle<int>(0, static_cast<int>(band.offset * static_cast<float>(h)), w,
                                       static_cast<int>(std::ceil(band.size * static_cast<float>(h))))
                : juce::Rectangle<int>(static_cast<int>(band.offset * static_cast<float>(w)), 0,
                                       static_cast<int>(std::ceil(band.size * static_cast<float>(w))), h);
        g.drawImage(band.image, area.toFloat());
        return;
    }
    juce::Rectangle<int> area;
    if (view.imageCount < 2)
    {
        const float ratio = view.peakCursorRatio;
        area = view.vertical
                   ? juce::Rectangle<int>(0, static_cast<int>((1.0f - peak) * static_cast<float>(h)), w,
                                          static_cast<int>(static_cast<float>(h) * ratio))
                   : juce::Rectangle<int>(
                         static_cast<int>(peak * static_cast<float>(w) - static_cast<float>(w) * ratio), 0,
                         static_cast<int>(static_cast<float>(w) * ratio), h);
    }
    else
    {
        if (view.peakFrame < 0 || view.fgFrame >= view.peakFrame + 2)
            return;
        const float step = 1.0f / static_cast<float>(view.imageCount - 1);
        const float index = static_cast<float>(view.peakFrame + 1);
        area = view.vertical
                   ? juce::Rectangle<int>(
                         0, static_cast<int>(std::ceil((1.0f - index * step) * static_cast<float>(h))), w,
                         static_cast<int>(std::ceil(step * static_cast<float>(h))))
                   : juce::Rectangle<int>(static_cast<int>(std::ceil(index * static_cast<float>(w) * step)),
                                          0, static_cast<int>(std::ceil(step * static_cast<float>(w))), h);
    }
    if (const juce::Image image = meter.GetImage("peak-image"); image.isValid())
        DrawRevealed(g, image, area, w, h, true);
    else if (view.fillMissingImages)
    {
        g.setColour(background);
        g.fillRect(area);
    }
}

} // namespace Corvane::JuceCorvaneLib::VuMeterImages
