#pragma once

#include <spdlog/sinks/base_sink.h>

#include <mutex>
#include <string>
#include <vector>

// A sink that keeps the formatted lines, for tests of the back end and the facade.
class CapturingSink : public spdlog::sinks::base_sink<std::mutex>
{
public:
    std::vector<std::string> lines()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return m_lines;
    }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override
    {
        spdlog::memory_buf_t buffer;
        formatter_->format(msg, buffer);
        m_lines.emplace_back(buffer.data(), buffer.size());
    }
    void flush_() override {}

private:
    std::vector<std::string> m_lines;
};
