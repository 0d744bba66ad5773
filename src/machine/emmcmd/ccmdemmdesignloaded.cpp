/*
 * Checks at once, with no attributes to read and no reply to wait for, whether there is anything
 * to stitch: a missing design and a stitch count of zero both end in fail().
 */
#include "emmcmd/ccmdemmdesignloaded.h"

#include "cmdi/icmdfactory.h"
#include "ebyi/iebydesign.h"
#include "seri/attributes.h"

namespace EMMCmd {

void CCmdEMMDesignLoaded::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdEMMDesignLoaded(); });
}

void CCmdEMMDesignLoaded::describeAttributes(SERI::ISerContext&) {}

void CCmdEMMDesignLoaded::execute() {
    EBYI::IEbyDesign* design = EBYI::IEbyDesign::getInstance();
    if (design != nullptr && design->getStitchCount() > 0) {
        succeed();
    } else {
        fail();
    }
}

}  // namespace EMMCmd
