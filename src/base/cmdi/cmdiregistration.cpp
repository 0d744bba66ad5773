#include "cmdi/cmdiregistration.h"

#include "cmdi/ccmdabortsession.h"
#include "cmdi/ccmdmsg.h"
#include "cmdi/ccmdreceivemsg.h"
#include "cmdi/ccmdreceivemsgtovariable.h"
#include "cmdi/ccmdtrace.h"
#include "cmdi/ccmdtracevariable.h"
#include "cmdi/ccmdtracevariables.h"
#include "cmdi/ccmdcopyfile.h"
#include "cmdi/ccmdlogvariables.h"
#include "cmdi/cmsgcmdoutput.h"
#include "cmdi/ccmdsetvariable.h"
#include "cmdi/ccmdincrementvariable.h"
#include "cmdi/ccmdcalculatevariable.h"
#include "cmdi/ccmdcalculatevariablepermanent.h"
#include "cmdi/ccmdcomparevariable.h"
#include "cmdi/ccmdcomparevariableisinrange.h"
#include "cmdi/ccmdcheckvariable.h"
#include "cmdi/ccmdwaitvariable.h"
#include "cmdi/ccmdobservevariable.h"
#include "cmdi/ccmdmapvariablevalues.h"
#include "cmdi/ccmdvaluemapping.h"
#include "cmdi/ccmdtimetovariable.h"
#include "cmdi/ccmdsendvariable.h"
#include "cmdi/ccmdgetfreememsize.h"
#include "cmdi/ccmdcomposite.h"
#include "cmdi/ccmdconditional.h"
#include "cmdi/ccmdfail.h"
#include "cmdi/ccmdfromfile.h"
#include "cmdi/ccmdfunctiondefine.h"
#include "cmdi/ccmdfunctionexecute.h"
#include "cmdi/ccmdlock.h"
#include "cmdi/ccmdparallel.h"
#include "cmdi/ccmdrepeat.h"
#include "cmdi/ccmdtrycatch.h"
#include "cmdi/ccmdwait.h"
#include "cmdi/ccmdxxxyyy.h"

namespace CMDI {

void registerCreators() {
    CCmdComposite::registerCreator();
    CCmdParallel::registerCreator();
    CCmdRepeat::registerCreator();
    CCmdConditional::registerCreator();
    CCmdTryCatch::registerCreator();
    CCmdWait::registerCreator();
    CCmdFail::registerCreator();
    CCmdAbortSession::registerCreator();
    CCmdLock::registerCreator();
    CCmdFunctionDefine::registerCreator();
    CCmdFunctionExecute::registerCreator();
    CCmdFromFile::registerCreator();
    CCmdXXXYYY::registerCreator();
    CCmdSetVariable::registerCreator();
    CCmdIncrementVariable::registerCreator();
    CCmdCalculateVariable::registerCreator();
    CCmdCalculateVariablePermanent::registerCreator();
    CCmdCompareVariable::registerCreator();
    CCmdCompareVariableIsInRange::registerCreator();
    CCmdCheckVariable::registerCreator();
    CCmdWaitVariable::registerCreator();
    CCmdObserveVariable::registerCreator();
    CCmdMapVariableValues::registerCreator();
    CCmdValueMapping::registerCreator();
    CCmdTimeToVariable::registerCreator();
    CCmdSendVariable::registerCreator();
    CCmdGetFreeMemSize::registerCreator();
    CCmdMsg::registerCreator();
    CCmdReceiveMsg::registerCreator();
    CCmdReceiveMsgToVariable::registerCreator();
    CCmdTrace::registerCreator();
    CCmdTraceVariable::registerCreator();
    CCmdTraceVariables::registerCreator();
    CCmdLogVariables::registerCreator();
    CCmdCopyFile::registerCreator();
    MSGI::registerMessageClasses<CMsgCMDOutput>();
}

}  // namespace CMDI
