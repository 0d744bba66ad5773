/*
 * Describes the message's file name to the serialisation context as Filename.
 */
#include "mrpi/cmsgmrprecordstart.h"

namespace MRPI {

void CMsgMRPRecordStart::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "Filename", fileName_);
}

}  // namespace MRPI
