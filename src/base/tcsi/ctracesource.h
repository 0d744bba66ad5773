#pragma once
// A named trace source with a threshold level. Callers test isTraceEnabled for
// a record's level first and only then take a writer, stream the values into it
// and drop it; one writer makes one record.
#include <atomic>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "bti/itypedwriter.h"
#include "mmu/cgenericrcptr.h"

namespace TCSI {

// Record levels and thresholds.
enum ETraceLevel : int32_t {
    TL_OFF = 0,
    TL_FATAL_ERROR = 1,
    TL_ERROR = 2,
    TL_WARNING = 3,
    TL_INFO = 4,
};

// Record categories: single bits, one per record.
enum ETraceCategory : int32_t {
    TC_DEFAULT = 1,
    TC_IN = 2,
    TC_OUT = 4,
    TC_PROCESSING = 8,
    TC_MASTER = 16,
    TC_SLAVE = 32,
    TC_MANUAL = 64,
    TC_HARDWARE = 128,
};

using CTraceWriterPtr = MMU::CGenericRcPtr<BTI::ITypedWriter>;

// "Off", "FatalError", "Error", "Warning", "Info"; "Off" for any other value.
const char* getLevelName(int32_t level);
// The category's name; "Undefined" for any value that is not one category bit.
const char* getCategoryName(int32_t category);

class CTraceSource {
public:
    // name must outlive the source; it is not copied.
    CTraceSource(const char* name, int32_t defaultThreshold);
    ~CTraceSource();
    CTraceSource(const CTraceSource&) = delete;
    CTraceSource& operator=(const CTraceSource&) = delete;

    bool isTraceEnabled(int32_t level) const {
        return level > 0 && level <= threshold_.load(std::memory_order_relaxed);
    }
    // The writer of one record: a null writer before a trace controller exists,
    // a console writer with the prefix while no host is connected, else a
    // trace-record writer. Does not test the threshold.
    CTraceWriterPtr getTraceWriter(int32_t level, int32_t category) const;
    // One record holding the text, when the level is on.
    void trace(int32_t level, std::string_view text) const { trace(level, TC_DEFAULT, text); }
    void trace(int32_t level, int32_t category, std::string_view text) const;

    int32_t getThreshold() const { return threshold_.load(std::memory_order_relaxed); }
    void setThreshold(int32_t level);
    void resetThreshold();
    int32_t getDefaultThreshold() const { return defaultThreshold_; }
    const char* getName() const { return name_; }
    uint32_t getId() const { return id_; }

    static CTraceWriterPtr getLogToFileWriter(const char* fileName);
    static bool isLogToFileEnabled();

    // The source id: the 32-bit hash lookup2 of the name with initial value 1.
    static uint32_t computeId(const char* name);

    // Walks the source list in registration order under the trace source lock.
    using Visitor = void (*)(CTraceSource& source, void* context);
    static void forEachSource(Visitor visit, void* context);
    template <typename F>
    static void forEachSource(F&& visit) {
        using Fn = std::remove_reference_t<F>;
        forEachSource([](CTraceSource& source, void* context) { (*static_cast<Fn*>(context))(source); }, &visit);
    }
    // Sets the threshold of the first source with that id; false when none has it.
    static bool setThresholdById(uint32_t id, int32_t level);
    // Sets the threshold of every source now and of every one made later.
    static void setAllThresholds(int32_t level);
    // Sets the threshold of the source of that name now and of every one made later.
    static void presetThreshold(const char* name, int32_t level);
    // Every source back to its default: its start-up threshold where one was given.
    static void resetAllThresholds();
    // The threshold the source of that name ("*": every source; "NAME*": every source whose name
    // begins with NAME) has from now on and returns to at every reset, also when made later;
    // later calls win.
    static void setStartupThreshold(const char* name, int32_t level);

    // Open scope timers of this source.
    int32_t getNestingDepth() const { return nestingDepth_.load(); }
    int32_t enterScope() { return nestingDepth_.fetch_add(1); }
    int32_t leaveScope() { return nestingDepth_.fetch_sub(1) - 1; }

private:
    std::atomic<int32_t> nestingDepth_{0};
    int32_t defaultThreshold_;
    uint32_t id_;
    const char* name_;
    std::atomic<int32_t> threshold_;
};

}  // namespace TCSI
