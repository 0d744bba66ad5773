/*
 * Turns message bytes into hex text and writes it as one info record. traceBytes checks the trace
 * level first, so the formatting cost arises only when the record is wanted, and formatBytes caps
 * the listing so that a long message gives a bounded line.
 */
#include "ebyi/bytetrace.h"

#include <algorithm>
#include <cstdio>

#include "msgi/imessage.h"
#include "msgi/imsgsender.h"
#include "tcsi/ctracesource.h"
#include "tcsi/ctracewriter.h"

namespace EBYI {

namespace {
constexpr std::size_t kShownBytes = 34;
}  // namespace

std::string formatBytes(const std::string& bytes) {
    std::string text;
    text.reserve(std::min(bytes.size(), kShownBytes) * 5 + 16);
    char hex[8];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Without the cast, a byte such as 0x9C would be sign-extended where char is signed and no
        // longer print as two digits.
        std::snprintf(hex, sizeof(hex), "0x%02X", static_cast<unsigned char>(bytes[i]));
        text += hex;
        text += ' ';
        // A 40-byte message shows 34 bytes and then " ...40 "; one of exactly 34 bytes gets the
        // tail too.
        if (i + 1 == kShownBytes) {
            text += " ...";
            text += std::to_string(bytes.size());
            text += ' ';
            break;
        }
    }
    return text;
}

void traceBytes(TCSI::CTraceSource& source, MSGI::IMessage* message, const char* label, const std::string& bytes,
                const int32_t* responseSize) {
    if (!source.isTraceEnabled(TCSI::TL_INFO)) return;
    std::string line = std::to_string(message->getSerialNumber()) + " >>> ";
    if (MSGI::IMsgSender* sender = message->getSender()) line += sender->getName();
    line += ": ";
    line += label;
    line += formatBytes(bytes);
    if (responseSize != nullptr) {
        line += "ResponseSize: ";
        line += std::to_string(*responseSize);
    }
    TCSI::CTraceWriterPtr writer = source.getTraceWriter(TCSI::TL_INFO, TCSI::TC_DEFAULT);
    if (!writer.isNull()) *writer << line;
}

}  // namespace EBYI
