#include "corvaneusblib/src/DescriptorBase.h"

namespace Corvane::USB
{

void DescriptorBase::CopyExtra(const unsigned char* bytes, int length)
{
    if (bytes == nullptr || length <= 0)
        extra.clear();
    else
        extra.assign(bytes, bytes + length);
}

} // namespace Corvane::USB
