/*
 * Stores the fields of one log record, moving the strings in, and joins three of them for display.
 */
#include "tcsi/ctracelogentry.h"

#include <utility>

namespace TCSI {

CTraceLogEntry::CTraceLogEntry(std::string sourceName, int32_t level, std::string text, std::string threadName,
                               int32_t category)
    : sourceName_(std::move(sourceName)),
      level_(level),
      text_(std::move(text)),
      threadName_(std::move(threadName)),
      category_(category) {}

// Source "PLA", thread "main" and text "ok" give "PLA/main>ok".
std::string CTraceLogEntry::toString() const { return sourceName_ + "/" + threadName_ + ">" + text_; }

}  // namespace TCSI
