#pragma once
// The package's trace source. While a CTraceFileScope lives, every record
// written on its thread starts with the name of the file being read
// ("ThreadOwnerData.xml: ..."); the innermost one counts.
#include <string>

#include "tcsi/cpackagetrace.h"

namespace SERI {

// "<file>: " of the innermost file scope on this thread, else empty.
std::string currentFilePrefix();

inline TCSI::CPackageTrace trace{"SERI", TCSI::TL_WARNING, &currentFilePrefix};

class CTraceFileScope {
public:
    explicit CTraceFileScope(const std::string& file);
    ~CTraceFileScope();
    CTraceFileScope(const CTraceFileScope&) = delete;
    CTraceFileScope& operator=(const CTraceFileScope&) = delete;
};

}  // namespace SERI
