#include "corvaneusblib/src/DescriptorCursor.h"

#include <stdexcept>

namespace Corvane::USB
{

void DescriptorCursor::Advance()
{
    if (remaining == 0)
        throw std::out_of_range("dereferenced past-the-end iterator");
    const size_t length = position[0];
    // A zero length would never move the cursor: a walk over it would not end.
    if (length == 0 || remaining < length)
        throw std::out_of_range("bad descriptor length");
    position += length;
    remaining -= length;
}

} // namespace Corvane::USB
