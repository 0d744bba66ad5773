/*
 * Builds and writes the single trace line shared by the messages that carry a mode.
 */
#include "maci/modetrace.h"

#include <string>

#include "msgi/imessage.h"
#include "msgi/imsgsender.h"
#include "symi/erunmodes.h"
#include "tcsi/ctracesource.h"
#include "tcsi/ctracewriter.h"

namespace MACI {

void traceModeMessage(TCSI::CTraceSource& source, MSGI::IMessage* message, int32_t runMode, int32_t subMode) {
    // Leaves before any string is built when the level is off, so untraced sends stay cheap.
    if (!source.isTraceEnabled(TCSI::TL_INFO)) return;
    std::string line = std::to_string(message->getSerialNumber()) + " >>> ";
    // A message may have no sender; number 17 then gives "17 >>> : " followed by the mode.
    if (MSGI::IMsgSender* sender = message->getSender()) line += sender->getName();
    line += ": ";
    line += SYMI::getSystemModeName(runMode, subMode);
    TCSI::CTraceWriterPtr writer = source.getTraceWriter(TCSI::TL_INFO, TCSI::TC_DEFAULT);
    if (!writer.isNull()) *writer << line;
}

}  // namespace MACI
