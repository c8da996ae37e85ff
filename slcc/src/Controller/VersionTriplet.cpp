#include "slcc/src/Controller/VersionTriplet.h"

#include <sstream>

namespace Corvane::SonicLoom
{

void ParseVersionTriplet(int (&version)[3], const std::string& text)
{
    // A failed extraction would store 0 over the caller's value; stop before it instead.
    std::istringstream stream(text);
    int number = 0;
    for (int i = 0; i < 3; ++i)
    {
        if (i > 0)
            stream.ignore(1);
        if (!(stream >> number))
            return;
        version[i] = number;
    }
}

} // namespace Corvane::SonicLoom
