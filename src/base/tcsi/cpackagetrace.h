#pragma once
// A package's trace source and the one way to write into it. Each package
// declares one in its <pkg>trace.h:
//
//   inline constinit TCSI::CPackageTrace trace{"PLA", TCSI::TL_WARNING};
//
// and writes `trace(TCSI::TL_ERROR, "text")`, `trace(level, category, text)`,
// or streams several values into `trace.writer(level).get()` when not null.
// The source is made and registered on first use, so the object is safe to
// use from static initialisation on.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string_view>

#include "tcsi/ctracesource.h"

namespace TCSI {

class CPackageTrace {
public:
    constexpr CPackageTrace(const char* name, int32_t defaultThreshold)
        : name_(name), defaultThreshold_(defaultThreshold) {}
    CPackageTrace(const CPackageTrace&) = delete;
    CPackageTrace& operator=(const CPackageTrace&) = delete;

    CTraceSource& source() const {
        CTraceSource* s = source_.load(std::memory_order_acquire);
        return s != nullptr ? *s : make();
    }
    const char* name() const { return name_; }
    bool isEnabled(int32_t level) const { return source().isTraceEnabled(level); }

    // The writer of one record, or null when the level is off for the source.
    CTraceWriterPtr writer(int32_t level, int32_t category = TC_DEFAULT) const;

    // One record holding the text, when the level is on.
    void operator()(int32_t level, std::string_view text) const { (*this)(level, TC_DEFAULT, text); }
    void operator()(int32_t level, int32_t category, std::string_view text) const;

private:
    CTraceSource& make() const;

    const char* name_;
    int32_t defaultThreshold_;
    mutable std::atomic<CTraceSource*> source_{nullptr};
    mutable std::once_flag once_;
};

}  // namespace TCSI
