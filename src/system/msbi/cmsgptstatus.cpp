#include "msbi/cmsgptstatus.h"

#include "bti/itypedwriter.h"
#include "msbi/imsghandler.h"
#include "symi/erunmodes.h"

namespace MSBI {

CMsgPTStatus::CMsgPTStatus(int32_t test, bool enabled, int32_t status)
    : enabled_(enabled), status_(status), test_(test) {}

const char* CMsgPTStatus::getName() const { return "MsgPTStatus"; }

int32_t CMsgPTStatus::getType() const { return TYPE; }

void CMsgPTStatus::accept(IMsgHandler* handler) { handler->onMsgPTStatus(this); }

BTI::ITypedWriter& CMsgPTStatus::streamFields(BTI::ITypedWriter& writer) const {
    writer << "Test: " << SYMI::getSubModeName(test_) << "  Enabled: " << (enabled_ ? "True" : "False") << "  Status: ";
    static const char* const kNames[] = {"eStatusNotYetDone", "eStatusPassed", "eStatusFailed"};
    if (status_ >= 0 && status_ < 3) writer << kNames[status_];
    return writer;
}

}  // namespace MSBI
