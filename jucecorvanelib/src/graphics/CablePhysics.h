#pragma once

namespace Corvane::JuceCorvaneLib
{

// The simulation settings of one cable manager, shared by all its cables, which only read them;
// the manager moves the finger (the mouse) position.
struct CablePhysics
{
    double gravity = 500.0;
    double springDamping = 2.0;
    double airDamping = 0.04;
    double springStrength = 15.0;
    double timeStep = 0.01;
    double mass = 0.01;
    bool fingerActive = true;
    double fingerX = -40.0;
    double fingerY = -40.0;
    double fingerStrength = 50.0;
    double fingerSize = 20.0;
    double cableTension = 1.3;
    double scale = 0.0;
    double centreX = 0.0;
    double centreY = 0.0;
};

} // namespace Corvane::JuceCorvaneLib
