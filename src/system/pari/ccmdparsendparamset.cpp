#include "pari/ccmdparsendparamset.h"

#include "cmdi/icmdfactory.h"
#include "pari/cparamsetpacker.h"
#include "pari/crwparamset.h"
#include "plai/ipersistencemgr.h"
#include "seri/attributes.h"

namespace PARI {

void CCmdPARSendParamSet::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdPARSendParamSet(); });
}

void CCmdPARSendParamSet::describeAttributes(SERI::ISerContext& context) { SERI::addAttribute(context, "Name", name_); }

void CCmdPARSendParamSet::execute() {
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    CParamSetPacker packer(name_);
    if (persistence == nullptr || !persistence->loadObject(packer)) {
        fail();
        return;
    }
    sendAll(packer.getParameterSet());
    succeed();
}

}  // namespace PARI
