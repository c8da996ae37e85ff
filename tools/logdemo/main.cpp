// Logs a few lines through the logging facade with the configuration file given on the command
// line, the way a program of the suite does at start-up and shutdown.
//
//   logdemo [-v] <log.conf> [message ...]

#include "logging/CLog.h"
#include "logging/Log.h"

#include <cstring>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    bool verbose = false;
    int first = 1;
    if (argc > first && std::strcmp(argv[first], "-v") == 0)
    {
        verbose = true;
        ++first;
    }
    if (argc <= first)
    {
        std::cerr << "usage: logdemo [-v] <log.conf> [message ...]\n";
        return 2;
    }

    try
    {
        CLog* log = CSingleton<CLog>::getInstance();
        log->Init(argv[first], "", verbose, true);
        WriteLog("init", ELogLevel::Info, "logdemo started with ", argv[first]);
        for (int i = first + 1; i < argc; ++i)
            WriteLog("demo", ELogLevel::Warning, argv[i]);
        WriteLog("demo", ELogLevel::Debug, "a debug line, shown when the configuration lets it pass");
        WriteLog("demo", ELogLevel::Error, "an error line");
        WriteLog("exit", ELogLevel::Info, "Shutdown called");
        CLog::Flush();
        CSingleton<CLog>::deleteInstance();
    }
    catch (const std::exception& error)
    {
        std::cerr << "logdemo: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
