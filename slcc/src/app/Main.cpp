// The control center's process entry.
#include "slcc/src/app/SonicloomApplication.h"

int main(int argc, char* argv[])
{
    juce::JUCEApplicationBase::createInstance = &Corvane::SonicLoom::CreateApplicationInstance;
    juce::JUCEApplicationBase::main(argc, const_cast<const char**>(argv));
    return 0;
}
