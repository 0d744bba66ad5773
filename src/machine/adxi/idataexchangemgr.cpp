/*
 * Keeps the data exchange's manager pointer in one named holder, to which get, set and clear are
 * passed straight on.
 */
#include "adxi/idataexchangemgr.h"

#include "symi/cmanagerinstance.h"

namespace ADXI {

namespace {
SYMI::CManagerInstance<IDataExchangeMGR> gManager("adxi\\idataexchangemgr");
}

IDataExchangeMGR* IDataExchangeMGR::getInstance() { return gManager.getAndRelate(); }
void IDataExchangeMGR::setInstance(IDataExchangeMGR* manager) { gManager.set(manager); }
void IDataExchangeMGR::clearInstance() { gManager.clear(); }

}  // namespace ADXI
