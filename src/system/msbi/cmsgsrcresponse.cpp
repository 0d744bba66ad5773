#include "msbi/cmsgsrcresponse.h"

#include "bti/itypedwriter.h"
#include "msbi/imsghandler.h"

namespace MSBI {

CMsgSrcResponse::CMsgSrcResponse(uint32_t response) : response_(response) {}

const char* CMsgSrcResponse::getName() const { return "MsgSrcResponse"; }

int32_t CMsgSrcResponse::getType() const { return TYPE; }

void CMsgSrcResponse::accept(IMsgHandler* handler) { handler->onMsgSrcResponse(this); }

BTI::ITypedWriter& CMsgSrcResponse::streamFields(BTI::ITypedWriter& writer) const {
    static const char* const kNames[] = {"eTestNotYetStarted", "eTestRunning", "eTestStepping", "eTestPassed",
                                         "eTestFailed"};
    if (response_ < 5) return writer << kNames[response_];
    return writer << "invalid response!";
}

}  // namespace MSBI
