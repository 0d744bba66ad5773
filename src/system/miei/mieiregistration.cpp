#include "miei/mieiregistration.h"

#include "miei/cmsgmieencodervaluechanged.h"

namespace MIEI {

void registerCreators() { MSGI::registerMessageClasses<CMsgMIEEncoderValueChanged>(); }

}  // namespace MIEI
