#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Testing
{

// The log lines written since this capture was made (or last cleared), every category and level,
// so that a test can check what the code reported. Logging is turned on and one receiver installed
// the first time a capture is made, for the rest of the program: loggers keep the sinks they were
// made with, so a receiver installed later would miss their lines.
class LogCapture
{
public:
    LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Each line as formatted, with its final newline.
    std::vector<std::string> Lines();
    // The lines one after the other.
    std::string Text();
    // How many lines hold the text.
    int Count(std::string_view text);
    // Whether the text was logged; it may run over several lines.
    bool Contains(std::string_view text);
    void Clear();
};

} // namespace Corvane::Testing
