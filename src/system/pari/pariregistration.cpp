#include "pari/pariregistration.h"

#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparclearparameterlayer.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cmsgparresetparametertofactory.h"
#include "pari/cmsgparsaveparametersettings.h"

namespace PARI {

void registerCreators() {
    MSGI::registerMessageClasses<CMsgPARChangeParameter, CMsgPARResetParameterToFactory, CMsgPARSaveParameterSettings,
                                 CMsgPARClearParameterLayer, CMsgPARParameterChanged>();
}

}  // namespace PARI
