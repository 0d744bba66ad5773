#include "cmdi/cmdiregistration.h"

#include "cmdi/ccmdabortsession.h"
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
}

}  // namespace CMDI
