/*
 * Turns name and value into a write request on the EEPROM parameters object given by the caller;
 * the bool from requestWrite() is returned unchanged. The name is a base class member, the value
 * its own.
 */
#include "emmcmd/ccmdemmseteepromparameter.h"

#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"

namespace EMMCmd {

void CCmdEMMSetEepromParameter::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdEMMSetEepromParameter(); });
}

void CCmdEMMSetEepromParameter::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "ParamName", paramName_);
    SERI::addAttribute(context, "ParamValue", paramValue_);
}

bool CCmdEMMSetEepromParameter::request(IModuleEepromParameters& parameters) {
    return parameters.requestWrite(paramName_, paramValue_);
}

}  // namespace EMMCmd
