#include "jucecorvanelib/src/graphics/ShadowRenderer.h"

#include <algorithm>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

const std::uint16_t ShadowRenderer::kStackBlurMul[255] = {
    512, 512, 456, 512, 328, 456, 335, 512, 405, 328, 271, 456, 388, 335, 292, 512, 454, 405, 364, 328,
    298, 271, 496, 456, 420, 388, 360, 335, 312, 292, 273, 512, 482, 454, 428, 405, 383, 364, 345, 328,
    312, 298, 284, 271, 259, 496, 475, 456, 437, 420, 404, 388, 374, 360, 347, 335, 323, 312, 302, 292,
    282, 273, 265, 512, 497, 482, 468, 454, 441, 428, 417, 405, 394, 383, 373, 364, 354, 345, 337, 328,
    320, 312, 305, 298, 291, 284, 278, 271, 265, 259, 507, 496, 485, 475, 465, 456, 446, 437, 428, 420,
    412, 404, 396, 388, 381, 374, 367, 360, 354, 347, 341, 335, 329, 323, 318, 312, 307, 302, 297, 292,
    287, 282, 278, 273, 269, 265, 261, 512, 505, 497, 489, 482, 475, 468, 461, 454, 447, 441, 435, 428,
    422, 417, 411, 405, 399, 394, 389, 383, 378, 373, 368, 364, 359, 354, 350, 345, 341, 337, 332, 328,
    324, 320, 316, 312, 309, 305, 301, 298, 294, 291, 287, 284, 281, 278, 274, 271, 268, 265, 262, 259,
    257, 507, 501, 496, 491, 485, 480, 475, 470, 465, 460, 456, 451, 446, 442, 437, 433, 428, 424, 420,
    416, 412, 408, 404, 400, 396, 392, 388, 385, 381, 377, 374, 370, 367, 363, 360, 357, 354, 350, 347,
    344, 341, 338, 335, 332, 329, 326, 323, 320, 318, 315, 312, 310, 307, 304, 302, 299, 297, 294, 292,
    289, 287, 285, 282, 280, 278, 275, 273, 271, 269, 267, 265, 263, 261, 259};

const std::uint8_t ShadowRenderer::kStackBlurShr[255] = {
    9,  11, 12, 13, 13, 14, 14, 15, 15, 15, 15, 16, 16, 16, 16, 17, 17, 17, 17, 17, 17, 17, 18, 18, 18, 18,
    18, 18, 18, 18, 18, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 20, 20, 20, 20, 20, 20, 20,
    20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21,
    21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22,
    22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 23, 23, 23,
    23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23,
    23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 24,
    24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24,
    24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24,
    24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24};

namespace
{

// One row or column of the blur, in place: the running sums keep the triangular window of 2r + 1
// values, so the cost per pixel does not depend on r. Pixels beyond either end repeat the end one.
void BlurLine(std::uint8_t* data, int count, int step, int r, std::uint32_t* stack)
{
    const int div = 2 * r + 1;
    const std::uint64_t mul = ShadowRenderer::kStackBlurMul[r];
    const int shr = ShadowRenderer::kStackBlurShr[r];
    const int last = count - 1;
    std::uint64_t sum = 0;
    std::uint64_t sumIn = 0;
    std::uint64_t sumOut = 0;

    const std::uint32_t first = data[0];
    for (int i = 0; i <= r; ++i)
    {
        stack[i] = first;
        sum += first * static_cast<std::uint64_t>(i + 1);
        sumOut += first;
    }
    for (int i = 1; i <= r; ++i)
    {
        const std::uint32_t pixel = data[std::min(i, last) * step];
        stack[i + r] = pixel;
        sum += pixel * static_cast<std::uint64_t>(r + 1 - i);
        sumIn += pixel;
    }

    int sp = r;
    int xp = std::min(r, last);
    for (int x = 0; x < count; ++x)
    {
        data[x * step] = static_cast<std::uint8_t>((sum * mul) >> shr);
        sum -= sumOut;
        int start = sp + div - r;
        if (start >= div)
            start -= div;
        sumOut -= stack[start];
        if (xp < last)
            ++xp;
        const std::uint32_t pixel = data[xp * step];
        stack[start] = pixel;
        sumIn += pixel;
        sum += sumIn;
        if (++sp >= div)
            sp = 0;
        sumOut += stack[sp];
        sumIn -= stack[sp];
    }
}

// The blurred mask as an image of the shadow's opaque colour with the mask as its coverage; drawn
// with the shadow colour as the brush, whose alpha JUCE applies to the whole image. Painting the mask
// through the brush as an alpha clip gives the same pixels, but JUCE turns every coverage step of
// such a clip into an edge, and past a radius of about 100 the edge tables it then regrows cost
// twenty times the blur.
juce::Image Shade(const juce::Image& mask, juce::Colour colour)
{
    const int width = mask.getWidth();
    const int height = mask.getHeight();
    juce::Image shade(juce::Image::ARGB, width, height, false);
    const juce::Image::BitmapData source(mask, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData target(shade, juce::Image::BitmapData::writeOnly);
    const juce::PixelARGB opaque = colour.withAlpha(static_cast<std::uint8_t>(255)).getPixelARGB();
    for (int y = 0; y < height; ++y)
    {
        const std::uint8_t* coverage = source.getLinePointer(y);
        auto* pixels = reinterpret_cast<juce::PixelARGB*>(target.getLinePointer(y));
        for (int x = 0; x < width; ++x)
        {
            pixels[x] = opaque;
            pixels[x].multiplyAlpha(coverage[x * source.pixelStride]);
        }
    }
    return shade;
}

juce::ColourGradient RectangleShadowGradient(juce::Colour colour)
{
    juce::ColourGradient gradient;
    gradient.addColour(0.0, colour);
    gradient.addColour(1.0, colour.withAlpha(static_cast<std::uint8_t>(0)));
    for (float i = 0.05f; i < 1.0f; i += 0.1f)
        gradient.addColour(1.0 - i, colour.withMultipliedAlpha(i * i));
    return gradient;
}

juce::Rectangle<int> Rounded(const juce::Rectangle<float>& r)
{
    return {juce::roundToInt(r.getX()), juce::roundToInt(r.getY()), juce::roundToInt(r.getWidth()),
            juce::roundToInt(r.getHeight())};
}

// A section of a signed extent is painted as the same area with positive extents.
juce::Rectangle<float> Normalised(const juce::Rectangle<float>& r)
{
    float x = r.getX();
    float y = r.getY();
    float w = r.getWidth();
    float h = r.getHeight();
    if (w < 0.0f)
    {
        x += w;
        w = -w;
    }
    if (h < 0.0f)
    {
        y += h;
        h = -h;
    }
    return {x, y, w, h};
}

void FillSection(juce::Graphics& g, juce::ColourGradient gradient, const juce::Rectangle<float>& section,
                 bool radial, float fx1, float fy1, float fx2, float fy2)
{
    const auto at = [&section](float fx, float fy)
    {
        return juce::Point<float>(section.getX() + section.getWidth() * fx,
                                  section.getY() + section.getHeight() * fy);
    };
    gradient.isRadial = radial;
    gradient.point1 = at(fx1, fy1);
    gradient.point2 = at(fx2, fy2);
    g.setGradientFill(gradient);
    g.fillRect(Normalised(section));
}

} // namespace

void ShadowRenderer::StackBlur(juce::Image& mask, int radius)
{
    const int r = std::clamp(radius, 2, 254);
    const int width = mask.getWidth();
    const int height = mask.getHeight();
    if (width <= 0 || height <= 0)
        return;
    juce::Image::BitmapData pixels(mask, juce::Image::BitmapData::readWrite);
    std::vector<std::uint32_t> stack(static_cast<std::size_t>(2 * r + 1));
    for (int y = 0; y < height; ++y)
        BlurLine(pixels.getLinePointer(y), width, pixels.pixelStride, r, stack.data());
    for (int x = 0; x < width; ++x)
        BlurLine(pixels.getPixelPointer(x, 0), height, pixels.lineStride, r, stack.data());
}

void ShadowRenderer::DrawForPath(const juce::DropShadow& shadow, juce::Graphics& g, const juce::Path& path,
                                 bool inner)
{
    const juce::Rectangle<int> bounds = path.getBounds().getSmallestIntegerContainer();
    const int grow = shadow.radius + 1;
    juce::Rectangle<int> area = bounds.translated(shadow.offset.x, shadow.offset.y)
                                    .expanded(grow)
                                    .getIntersection(g.getClipBounds().expanded(grow));
    if (inner && bounds.getWidth() > 0 && bounds.getHeight() > 0)
        area = area.isEmpty() ? bounds : area.getUnion(bounds);
    if (area.getWidth() <= 2 || area.getHeight() <= 2)
        return;

    juce::Image mask(juce::Image::SingleChannel, area.getWidth(), area.getHeight(), true);
    {
        juce::Graphics maskGraphics(mask);
        maskGraphics.setColour(juce::Colours::white);
        juce::Path moved(path);
        moved.applyTransform(
            juce::AffineTransform::translation(static_cast<float>(shadow.offset.x - area.getX()),
                                               static_cast<float>(shadow.offset.y - area.getY())));
        if (inner)
        {
            juce::Path outside;
            outside.addRectangle(0.0f, 0.0f, static_cast<float>(area.getWidth()),
                                 static_cast<float>(area.getHeight()));
            outside.addPath(moved);
            outside.setUsingNonZeroWinding(false);
            maskGraphics.reduceClipRegion(outside);
            maskGraphics.fillAll();
        }
        else
            maskGraphics.fillPath(moved);
    }
    StackBlur(mask, shadow.radius);
    const juce::Image shade = Shade(mask, shadow.colour);

    g.saveState();
    g.setColour(shadow.colour);
    if (inner)
        g.reduceClipRegion(path);
    else
    {
        juce::Path around;
        around.addRectangle(area.toFloat());
        around.addPath(path);
        around.setUsingNonZeroWinding(false);
        g.reduceClipRegion(around);
    }
    g.drawImageAt(shade, area.getX(), area.getY());
    g.restoreState();
}

void ShadowRenderer::DrawForRectangle(const juce::DropShadow& shadow, juce::Graphics& g,
                                      const juce::Rectangle<float>& rectangle, bool inner)
{
    const juce::ColourGradient gradient = RectangleShadowGradient(shadow.colour);
    const float s = inner ? -static_cast<float>(shadow.radius) : static_cast<float>(shadow.radius);
    const float e = 1.5f * s;

    g.saveState();
    const juce::Rectangle<int> rounded = Rounded(rectangle);
    if (inner)
        g.reduceClipRegion(rounded);
    else
        g.excludeClipRegion(rounded);

    const juce::Rectangle<float> area(rectangle.getX() + s / 2.0f + static_cast<float>(shadow.offset.x),
                                      rectangle.getY() + s / 2.0f + static_cast<float>(shadow.offset.y),
                                      std::max(0.0f, rectangle.getWidth() - s),
                                      std::max(0.0f, rectangle.getHeight() - s));
    juce::Rectangle<float> rest(area.getX() - e, area.getY() - e, std::max(0.0f, area.getWidth() + 2.0f * e),
                                std::max(0.0f, area.getHeight() + 2.0f * e));

    juce::Rectangle<float> top = rest.removeFromTop(e);
    juce::Rectangle<float> bottom = rest.removeFromBottom(e);
    const juce::Rectangle<float> topLeft = top.removeFromLeft(e);
    const juce::Rectangle<float> topRight = top.removeFromRight(e);
    const juce::Rectangle<float> bottomLeft = bottom.removeFromLeft(e);
    const juce::Rectangle<float> bottomRight = bottom.removeFromRight(e);
    const juce::Rectangle<float> left = rest.removeFromLeft(e);
    const juce::Rectangle<float> right = rest.removeFromRight(e);

    FillSection(g, gradient, topLeft, true, 1, 1, 0, 1);
    FillSection(g, gradient, topRight, true, 0, 1, 1, 1);
    FillSection(g, gradient, top, false, 0, 1, 0, 0);
    FillSection(g, gradient, bottomLeft, true, 1, 0, 0, 0);
    FillSection(g, gradient, bottomRight, true, 0, 0, 1, 0);
    FillSection(g, gradient, bottom, false, 0, 0, 0, 1);
    FillSection(g, gradient, left, false, 1, 0, 0, 0);
    FillSection(g, gradient, right, false, 0, 0, 1, 0);

    g.setColour(shadow.colour);
    if (inner)
    {
        g.excludeClipRegion(Rounded(rest));
        g.fillRect(rectangle);
    }
    else
        g.fillRect(area);
    g.restoreState();
}

void ShadowRenderer::DrawForEllipse(const juce::DropShadow& shadow, juce::Graphics& g,
                                    const juce::Rectangle<float>& bounds, bool inner)
{
    const float f = inner ? -1.0f : 1.0f;
    const float s = f * static_cast<float>(shadow.radius);
    const float lw = std::max(0.0f, bounds.getWidth() - s);
    const float lh = std::max(0.0f, bounds.getHeight() - s);
    const juce::Point<float> m(bounds.getX() + static_cast<float>(shadow.offset.x) + s / 2.0f,
                               bounds.getY() + static_cast<float>(shadow.offset.y) + s / 2.0f);
    const juce::Point<float> o(m.x - 1.5f * s, m.y - 1.5f * s);
    const float kw = std::max(0.0f, lw + 3.0f * s);
    const float kh = std::max(0.0f, lh + 3.0f * s);
    const juce::Rectangle<float> outer(o.x, o.y, kw, kh);
    const juce::Rectangle<float> box = inner ? juce::Rectangle<float>(m.x, m.y, lw, lh) : outer;
    if (box.getWidth() <= 0.0f || box.getHeight() <= 0.0f)
        return;

    juce::ColourGradient gradient;
    gradient.isRadial = true;
    gradient.point1 = {box.getX() + box.getWidth() / 2.0f, box.getY() + box.getHeight() / 2.0f};
    gradient.point2 = {box.getX() + box.getWidth() / 2.0f, box.getY() + box.getHeight()};
    const float a = static_cast<float>(shadow.colour.getAlpha());
    // JUCE clamps stop positions to 0 … 1 itself; clamping here keeps its assertion quiet when the
    // radius is large beside the ellipse.
    const auto at = [](double position) { return std::clamp(position, 0.0, 1.0); };
    const auto withAlpha = [&shadow](float alpha)
    { return shadow.colour.withAlpha(static_cast<std::uint8_t>(std::min(255, juce::roundToInt(alpha)))); };
    gradient.addColour(0.0, withAlpha(inner ? 0.0f : a));
    gradient.addColour(1.0, withAlpha(inner ? a : 0.0f));
    const double spacing = 3.0 * shadow.radius / static_cast<double>(box.getWidth());
    for (float i = 0.05f; i < 1.0f; i += 0.1f)
        gradient.addColour(at(1.0 - i * spacing), withAlpha(inner ? a * (1.0f - i * i) : a * i * i));
    gradient.addColour(at(1.0 - spacing), withAlpha(inner ? 0.0f : a));

    g.saveState();
    juce::Path clip;
    if (inner)
        clip.addEllipse(bounds);
    else
    {
        clip.addRectangle(outer);
        clip.addEllipse(bounds);
        clip.setUsingNonZeroWinding(false);
    }
    g.reduceClipRegion(clip);
    g.setGradientFill(gradient);
    g.fillRect(inner ? bounds : outer);
    g.restoreState();
}

} // namespace Corvane::JuceCorvaneLib
