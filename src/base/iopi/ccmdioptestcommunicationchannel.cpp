/*
 * Does its whole work in prepare, which looks up a channel and initialises it, so execute has
 * nothing left to do but succeed.
 */
#include "iopi/ccmdioptestcommunicationchannel.h"

#include "cmdi/icmdfactory.h"
#include "iopi/icommunicationchannel.h"
#include "iopi/iopcmdsupport.h"
#include "seri/attributes.h"

namespace IOPI {

void CCmdIOPTestCommunicationChannel::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdIOPTestCommunicationChannel(); });
}

void CCmdIOPTestCommunicationChannel::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Name", name_);
    SERI::addAttribute(context, "Text", text_);
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_);
}

void CCmdIOPTestCommunicationChannel::prepare() {
    // The lookup fills a local, so when nothing is found channel_ keeps its earlier value and
    // nothing is initialised.
    ICommunicationChannel* found = nullptr;
    lookUpPoint(name_, found, false);
    if (found != nullptr) {
        channel_ = found;
        channel_->initialize();
    }
}

}  // namespace IOPI
