#include "uicsrc/cuiactionptmode.h"

#include "msbi/cmsgenterproductiontestmode.h"

namespace UICSrc {

void CUIActionPTMode::performWithValue(float) { sendOnBus(new MSBI::CMsgEnterProductionTestMode(argument())); }

}  // namespace UICSrc
