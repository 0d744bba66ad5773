#include "msbi/cmsgsrcresponse.h"

#include "bti/itypedwriter.h"

namespace MSBI {

BTI::ITypedWriter& CMsgSrcResponse::streamFields(BTI::ITypedWriter& writer) const {
    static const char* const kNames[] = {"eTestNotYetStarted", "eTestRunning", "eTestStepping", "eTestPassed",
                                         "eTestFailed"};
    if (response_ < 5) return writer << kNames[response_];
    return writer << "invalid response!";
}

}  // namespace MSBI
