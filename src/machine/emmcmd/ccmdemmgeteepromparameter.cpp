/*
 * Turns the parameter name, a base class member, into a read request on the EEPROM parameters
 * object given by the caller; the bool from requestRead() goes back unchanged as the result of
 * request().
 */
#include "emmcmd/ccmdemmgeteepromparameter.h"

#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"

namespace EMMCmd {

void CCmdEMMGetEepromParameter::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdEMMGetEepromParameter(); });
}

void CCmdEMMGetEepromParameter::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "ParamName", paramName_);
}

bool CCmdEMMGetEepromParameter::request(IModuleEepromParameters& parameters) {
    return parameters.requestRead(paramName_);
}

}  // namespace EMMCmd
