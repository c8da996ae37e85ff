#pragma once

#include <string>
#include <vector>

namespace Corvane::Testing
{

// What a program run by a test said and how it ended.
struct ProgramRun
{
    int status = -1; // the exit status; -1 when it could not start or did not exit
    std::string out;
    std::string err;
};

// Runs the program (arguments[0], an absolute path) with the arguments and no shell, in this
// process's environment, collecting both outputs as they come, so that neither can fill its pipe
// while the other is read.
ProgramRun RunProgram(std::vector<std::string> arguments);

} // namespace Corvane::Testing
