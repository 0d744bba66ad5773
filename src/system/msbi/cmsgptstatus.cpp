#include "msbi/cmsgptstatus.h"

#include "bti/itypedwriter.h"
#include "symi/erunmodes.h"

namespace MSBI {

BTI::ITypedWriter& CMsgPTStatus::streamFields(BTI::ITypedWriter& writer) const {
    writer << "Test: " << SYMI::getSubModeName(test_) << "  Enabled: " << (enabled_ ? "True" : "False") << "  Status: ";
    static const char* const kNames[] = {"eStatusNotYetDone", "eStatusPassed", "eStatusFailed"};
    if (status_ >= 0 && status_ < 3) writer << kNames[status_];
    return writer;
}

}  // namespace MSBI
