/*
 * Writes one trace line when a block is entered and one with the elapsed time when it is left,
 * indented by the source's nesting depth.
 */
#include "tcsi/ctracescopetimer.h"

#include <string>

#include "bti/itypedwriter.h"
#include "platform/clock.h"
#include "tcsi/ctracesource.h"

namespace TCSI {

namespace {

// One dot per open timer, at most 99.
std::string indent(int32_t depth) {
    if (depth < 0) depth = 0;
    if (depth > 99) depth = 99;
    return std::string(static_cast<size_t>(depth), '.');
}

}  // namespace

// The text is kept as a pointer, so it has to stay valid until the destructor has run.
CTraceScopeTimer::CTraceScopeTimer(CTraceSource& source, int32_t level, int32_t category, const char* text)
    : start_(platform::clock::counter()),
      text_(text != nullptr ? text : ""),
      level_(level),
      category_(category),
      source_(source) {
    if (source_.isTraceEnabled(level_)) {
        CTraceWriterPtr writer = source_.getTraceWriter(level_, category_);
        *writer << "Time: " << indent(source_.getNestingDepth()) << text_ << "...";
    }
    // Called after the entry line, so that line's indent does not count this timer, and called
    // even when the level is off.
    source_.enterScope();
}

CTraceScopeTimer::~CTraceScopeTimer() {
    // Outside the level check, so each enterScope gets its leaveScope even if the threshold
    // changes within the block.
    const int32_t depth = source_.leaveScope();
    if (source_.isTraceEnabled(level_)) {
        const int32_t elapsed = static_cast<int32_t>(platform::clock::counter() - start_);
        CTraceWriterPtr writer = source_.getTraceWriter(level_, category_);
        *writer << "Time: " << indent(depth) << text_ << " delayed " << elapsed << " us";
    }
}

}  // namespace TCSI
