#include "msbi/cmsgsrccommand.h"

#include "bti/itypedwriter.h"

namespace MSBI {

BTI::ITypedWriter& CMsgSrcCommand::streamFields(BTI::ITypedWriter& writer) const {
    switch (command_) {
        case 0:
            return writer << "eStart";
        case 1:
            return writer << "eStep";
        case 2:
            return writer << "eStop";
        default:
            return writer << "invalid command";
    }
}

}  // namespace MSBI
