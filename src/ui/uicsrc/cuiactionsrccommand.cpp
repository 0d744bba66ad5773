#include "uicsrc/cuiactionsrccommand.h"

#include "msbi/cmsgsrccommand.h"

namespace UICSrc {

void CUIActionSrcCommand::performWithValue(float) { sendOnBus(new MSBI::CMsgSrcCommand(argument())); }

}  // namespace UICSrc
