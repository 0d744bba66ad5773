/*
 * Makes the package's three message classes and six script commands known at start-up through a
 * single call.
 */
#include "mssi/mssiregistration.h"

#include "mssi/ccmdmsscalibrationslider.h"
#include "mssi/ccmdmssget.h"
#include "mssi/ccmdmssgetstatechangetovariable.h"
#include "mssi/ccmdmssresult.h"
#include "mssi/ccmdmsstest.h"
#include "mssi/ccmdmsswait.h"
#include "mssi/cmsgmssresult.h"
#include "mssi/cmsgmssset.h"
#include "mssi/cmsgmsstogglestopposition.h"

namespace MSSI {

void registerCreators() {
    MSGI::registerMessageClasses<CMsgMSSSet, CMsgMSSResult, CMsgMSSToggleStopPosition>();
    // A new script command needs its own line here, since registerCreator() is what gives the
    // factory its class name and creator function.
    CCmdMSSResult::registerCreator();
    CCmdMSSTest::registerCreator();
    CCmdMSSGet::registerCreator();
    CCmdMSSCalibrationSlider::registerCreator();
    CCmdMSSWait::registerCreator();
    CCmdMSSGetStateChangeToVariable::registerCreator();
}

}  // namespace MSSI
