#include "jucecorvanelib/src/graphics/DrawableShape.h"

namespace Corvane::JuceCorvaneLib
{

bool DrawableShape::DiffersFromDefault(const DrawableShape& shape)
{
    static const DrawableShape defaultShape;
    if (shape.kind != defaultShape.kind)
        return true;
    if (shape.kind == Kind::Path)
        return shape.path != defaultShape.path;
    return shape.rect.getX() != defaultShape.rect.getX() || shape.rect.getY() != defaultShape.rect.getY() ||
           shape.rect.getWidth() != defaultShape.rect.getWidth() ||
           shape.rect.getHeight() != defaultShape.rect.getHeight();
}

} // namespace Corvane::JuceCorvaneLib
