#include "pari/pariregistration.h"

#include "pari/ccmdparchangeparameter.h"
#include "pari/ccmdparvariabletoparameter.h"
#include "pari/ccmdparchangeparameterconfirmed.h"
#include "pari/ccmdparvariabletoparameterconfirmed.h"
#include "pari/ccmdparpushpopparameter.h"
#include "pari/ccmdparvariabletoparameterchanged.h"
#include "pari/ccmdpartexttoparameterchanged.h"
#include "pari/ccmdparsendparamset.h"
#include "pari/ccmdparparametertovariable.h"
#include "pari/ccmdparcheckparametertovariable.h"
#include "pari/ccmdparchangeparameterrequesttovariable.h"
#include "pari/ccmdparcompareparameter.h"
#include "pari/ccmdparcheckparameter.h"
#include "pari/ccmdparcheckchangeparameter.h"
#include "pari/ccmdparinrangevector.h"
#include "pari/ccmdparparameterchanged.h"
#include "pari/ccmdpartraceparameter.h"
#include "pari/ccmdparvariabletotraceparameter.h"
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
    CCmdPARParameterToVariable::registerCreator();
    CCmdPARCheckParameterToVariable::registerCreator();
    CCmdPARChangeParameterRequestToVariable::registerCreator();
    CCmdPARCompareParameter::registerCreator();
    CCmdPARCheckParameter::registerCreator();
    CCmdPARCheckChangeParameter::registerCreator();
    CCmdPARInRangeVector::registerCreator();
    CCmdPARParameterChanged::registerCreator();
    CCmdPARTraceParameter::registerCreator();
    CCmdPARVariableToTraceParameter::registerCreator();
}

}  // namespace PARI
