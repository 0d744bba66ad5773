/*
 * Streams the port number as a plain attribute, then the variant through a streamer working on
 * message_ itself.
 */
#include "spds/cmsgspdsend.h"

#include "seri/ccomplexattribute.h"

namespace SPDS {

void CMsgSPDSend::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "Channel", channel_);
    PARI::CVariant::CStreamer streamer(&message_);
    SERI::CComplexAttribute message("Message", &streamer);
    context.addComplexAttribute(message);
}

}  // namespace SPDS
