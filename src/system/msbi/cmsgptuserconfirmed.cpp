#include "msbi/cmsgptuserconfirmed.h"

#include "bti/itypedwriter.h"

namespace MSBI {

BTI::ITypedWriter& CMsgPTUserConfirmed::streamFields(BTI::ITypedWriter& writer) const {
    writer << " Confirmation: ";
    if (confirmation_ == 0)
        writer << "eConfirmedOK";
    else if (confirmation_ == 1)
        writer << "eConfirmedCancelled";
    return writer;
}

}  // namespace MSBI
