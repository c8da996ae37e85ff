#include "updater/src/UpdaterLookAndFeel.h"

#include "updater/src/UpdaterCloseButton.h"

#include <cmath>

namespace Corvane::Updater
{
namespace
{
constexpr juce::uint32 kBarColour = 0xff00bcfa;
// Highlighted and pressed buttons move two sevenths of the way toward white.
constexpr double kBrighten = 0.71428573;

juce::uint8 Brightened(juce::uint8 c)
{
    return static_cast<juce::uint8>(255.0 - (255.0 - c) * kBrighten);
}
} // namespace

UpdaterLookAndFeel::UpdaterLookAndFeel()
{
    setColour(juce::ProgressBar::foregroundColourId, juce::Colour(kBarColour));
}

juce::Font UpdaterLookAndFeel::TitleFont(int titleBarHeight)
{
    return juce::Font(juce::jlimit(0.1f, 10000.0f, static_cast<float>(titleBarHeight) * 0.4f),
                      juce::Font::bold);
}

void UpdaterLookAndFeel::drawButtonBackground(juce::Graphics& g, juce::Button& button,
                                              const juce::Colour& backgroundColour, bool highlighted,
                                              bool pressed)
{
    juce::Colour colour = backgroundColour;
    if (highlighted || pressed)
        colour = juce::Colour(Brightened(colour.getRed()), Brightened(colour.getGreen()),
                              Brightened(colour.getBlue()), colour.getAlpha());
    const float width = static_cast<float>(button.getWidth()) - 1.0f;
    const float height = static_cast<float>(button.getHeight()) - 1.0f;
    if (width <= 0.0f || height <= 0.0f)
        return;
    const bool left = button.isConnectedOnLeft();
    const bool right = button.isConnectedOnRight();
    const bool top = button.isConnectedOnTop();
    const bool bottom = button.isConnectedOnBottom();
    juce::Path shape;
    shape.addRoundedRectangle(0.5f, 0.5f, width, height, 4.0f, 4.0f, !(left || top), !(right || top),
                              !(left || bottom), !(right || bottom));
    g.setColour(colour);
    g.fillPath(shape);
}

void UpdaterLookAndFeel::drawProgressBar(juce::Graphics& g, juce::ProgressBar& bar, int width, int height,
                                         double progress, const juce::String& text)
{
    const juce::Colour background = bar.findColour(juce::ProgressBar::backgroundColourId);
    const juce::Colour foreground = bar.findColour(juce::ProgressBar::foregroundColourId);
    g.fillAll(background);
    if (!(progress >= 0.0 && progress <= 1.0))
    {
        const int stripe = 2 * height;
        if (stripe <= 0 || width <= 0)
            return;
        const int shift =
            static_cast<int>((juce::Time::getMillisecondCounter() / 15) % static_cast<juce::uint32>(stripe));
        juce::Path stripes;
        const float s = static_cast<float>(stripe);
        const float h = static_cast<float>(height);
        for (float x = static_cast<float>(-shift); x < static_cast<float>(width) + s; x += s)
            stripes.addQuadrilateral(x, 0.0f, x + s / 2.0f, 0.0f, x, h, x - s / 2.0f, h);
        juce::Image tile(juce::Image::ARGB, width, height, true);
        tile.clear(tile.getBounds(), foreground);
        juce::FillType fill(tile, juce::AffineTransform()); // tiled from (0, 0)
        fill.setOpacity(0.85f);
        g.setFillType(fill);
        g.fillPath(stripes);
        return;
    }
    if (text.isEmpty())
        return;
    const int done = static_cast<int>(width * progress);
    g.setColour(foreground);
    g.fillRect(0, 0, done, height);
    g.setFont(juce::Font(juce::jlimit(0.1f, 10000.0f, static_cast<float>(height) * 0.45f), juce::Font::bold));
    {
        juce::Graphics::ScopedSaveState state(g);
        g.excludeClipRegion({0, 0, done, height});
        g.setColour(juce::Colour(0xff000000));
        g.drawText(text, 0, 0, width, height, juce::Justification::centred, false);
    }
    {
        juce::Graphics::ScopedSaveState state(g);
        g.excludeClipRegion({done, 0, static_cast<int>((1.0 - progress) * width), height});
        g.setColour(juce::Colour(0xffffffff));
        g.drawText(text, 0, 0, width, height, juce::Justification::centred, false);
    }
}

void UpdaterLookAndFeel::drawDocumentWindowTitleBar(juce::DocumentWindow& window, juce::Graphics& g,
                                                    int /*width*/, int height, int /*titleSpaceX*/,
                                                    int titleSpaceWidth, const juce::Image* icon,
                                                    bool /*textOnLeft*/)
{
    const bool active = window.isActiveWindow();
    g.setColour(window.getBackgroundColour().contrasting(active ? 0.05f : 0.02f));
    g.fillRect(g.getClipBounds());
    const juce::Font font = TitleFont(height);
    g.setFont(font);
    int textWidth = static_cast<int>(std::ceil(font.getStringWidthFloat(window.getName())));
    if (icon != nullptr && icon->getHeight() > 0)
    {
        const int iconHeight = static_cast<int>(font.getHeight());
        const int iconWidth = icon->getWidth() * iconHeight / icon->getHeight();
        textWidth = juce::jmin(textWidth + iconWidth + 4, titleSpaceWidth);
        g.setOpacity(active ? 1.0f : 0.6f);
        g.drawImageWithin(*icon, 25, (height - iconHeight) / 2, iconWidth + 4, iconHeight,
                          juce::RectanglePlacement::centred, false);
        textWidth -= iconWidth + 4;
    }
    else
    {
        textWidth = juce::jmin(textWidth, titleSpaceWidth);
    }
    if (window.isColourSpecified(juce::DocumentWindow::textColourId) ||
        isColourSpecified(juce::DocumentWindow::textColourId))
        g.setColour(window.findColour(juce::DocumentWindow::textColourId));
    else
        g.setColour(window.getBackgroundColour().contrasting(active ? 0.7f : 0.4f));
    // Always centred on the whole window, whatever space the buttons leave.
    g.drawText(window.getName(), (window.getWidth() - textWidth) / 2, 0, textWidth, height,
               juce::Justification::centredLeft, true);
}

juce::Button* UpdaterLookAndFeel::createDocumentWindowButton(int buttonType)
{
    if (buttonType != juce::DocumentWindow::closeButton)
        return juce::LookAndFeel_V3::createDocumentWindowButton(buttonType);
    juce::Path shape;
    shape.addLineSegment({0.0f, 0.0f, 1.0f, 1.0f}, 0.168f);
    shape.addLineSegment({1.0f, 0.0f, 0.0f, 1.0f}, 0.168f);
    return new UpdaterCloseButton("close", shape);
}

} // namespace Corvane::Updater
