#pragma once

// Reports file references whose letter case differs from the names on disk: walks a found
// path from the root and compares each component with the directory entry. A base of the
// image manager and the font manager; checking is off unless switched on.

#include <absl/container/flat_hash_set.h>

#include <string>

namespace Corvane::JuceCorvaneLib
{

class CaseChecker
{
public:
    CaseChecker();
    virtual ~CaseChecker();

    // Checks a path once per process while enabled; a failed check is tried again next time.
    void Check(const std::string& path);
    // Throws CException when a component is missing or spelled with other case.
    void CheckCase(const std::string& path);
    virtual void Clear();

    void SetEnabled(bool on) { enabled = on; }
    bool enabled = false;

private:
    absl::flat_hash_set<std::string> m_checked;
};

} // namespace Corvane::JuceCorvaneLib
