#pragma once

#include "logging/CLog.h"

#include <spdlog/sinks/base_sink.h>

#include <string>

namespace Corvane
{

// Hands every formatted line to a CLog::Output (the GUI's log view). Detaching sets the target
// to null, so loggers that still hold this sink stop reaching the old receiver.
template <typename Mutex> class CustomOutputSink : public spdlog::sinks::base_sink<Mutex>
{
public:
    explicit CustomOutputSink(CLog::Output* target) : m_target(target) {}

    void setTarget(CLog::Output* target)
    {
        std::lock_guard<Mutex> lock(this->mutex_);
        m_target = target;
    }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override
    {
        if (m_target == nullptr)
            return;
        spdlog::memory_buf_t buffer;
        this->formatter_->format(msg, buffer);
        m_target->Write(std::string(buffer.data(), buffer.size()));
    }

    void flush_() override {}

private:
    CLog::Output* m_target;
};

} // namespace Corvane
