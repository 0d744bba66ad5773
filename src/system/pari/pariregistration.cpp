#include "pari/pariregistration.h"

#include "pari/ccmdparchangeparameter.h"
#include "pari/ccmdparvariabletoparameter.h"
#include "pari/ccmdparchangeparameterconfirmed.h"
#include "pari/ccmdparvariabletoparameterconfirmed.h"
#include "pari/ccmdparpushpopparameter.h"
#include "pari/ccmdparvariabletoparameterchanged.h"
#include "pari/ccmdpartexttoparameterchanged.h"
#include "pari/ccmdparsendparamset.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparclearparameterlayer.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cmsgparresetparametertofactory.h"
#include "pari/cmsgparsaveparametersettings.h"

namespace PARI {

void registerCreators() {
    MSGI::registerMessageClasses<CMsgPARChangeParameter, CMsgPARResetParameterToFactory, CMsgPARSaveParameterSettings,
                                 CMsgPARClearParameterLayer, CMsgPARParameterChanged>();
    CCmdPARChangeParameter::registerCreator();
    CCmdPARVariableToParameter::registerCreator();
    CCmdPARChangeParameterConfirmed::registerCreator();
    CCmdPARVariableToParameterConfirmed::registerCreator();
    CCmdPARPushPopParameter::registerCreator();
    CCmdPARVariableToParameterChanged::registerCreator();
    CCmdPARTextToParameterChanged::registerCreator();
    CCmdPARSendParamSet::registerCreator();
}

}  // namespace PARI
