#pragma once

#include <exception>
#include <string>

namespace Corvane
{

// The exception the system's own code throws for logic, parsing and format errors.
// It carries one finished text, "message(location:line)", so it stays small and copyable;
// catch sites take it by reference and log what().
class CException : public std::exception
{
public:
    CException(const std::string& message, const char* location, int line);
    ~CException() override;

    const char* what() const noexcept override;

private:
    std::string m_text;
};

} // namespace Corvane
