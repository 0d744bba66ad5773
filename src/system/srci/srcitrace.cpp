/*
 * Writes one info line for a sent message, turning the value into its table text where there is
 * one.
 */
#include "srci/srcitrace.h"

#include "msgi/imessage.h"
#include "msgi/imsgsender.h"
#include "tcsi/ctracesource.h"

namespace SRCI {

void traceSendValue(MSGI::IMessage& message, TCSI::CTraceSource& source, int64_t value, const char* const* texts,
                    int32_t count) {
    if (!source.isTraceEnabled(TCSI::TL_INFO)) return;
    MSGI::IMsgSender* sender = message.getSender();
    // Both bounds are checked before indexing: with count 2, value 1 gives texts[1], while 2 and
    // -1 are written as numbers.
    const std::string text = value >= 0 && value < count ? texts[value] : std::to_string(value);
    source.trace(TCSI::TL_INFO, std::to_string(message.getSerialNumber()) + " >>> " +
                                    (sender != nullptr ? sender->getName() : std::string()) + ": " + text);
}

}  // namespace SRCI
