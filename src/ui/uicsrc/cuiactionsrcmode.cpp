#include "uicsrc/cuiactionsrcmode.h"

#include "msbi/cmsgenterservicemode.h"

namespace UICSrc {

void CUIActionSrcMode::performWithValue(float) { sendOnBus(new MSBI::CMsgEnterServiceMode(argument())); }

}  // namespace UICSrc
