/*
 * Connects the names of the package's classes with code that creates them, so that strategies,
 * messages and script commands can be made without their users knowing the concrete class. Ramp
 * strategies go to the global factory under their kClassName through the template below; messages
 * and commands go through registration functions of their own. Nothing is created here apart from
 * the creators themselves; an object comes into being when a factory runs its creator.
 */
#include "iopi/iopiregistration.h"

#include <string>

#include "iopi/ccmdiopsteppermove.h"
#include "iopi/ccmdiopsteppermovetosensor.h"
#include "iopi/ccmdiopstepperexecutemotion.h"
#include "iopi/ccmdiopsteppersetmotionstrategy.h"
#include "iopi/ccmdiopdigitalinputcheckvalue.h"
#include "iopi/ccmdiopdigitaloutputsetvalue.h"
#include "iopi/ccmdiopanalogoutputsetvalue.h"
#include "iopi/ccmdiopvariabletodigitaloutput.h"
#include "iopi/ccmdiopvariabletoanalogoutput.h"
#include "iopi/ccmdiopdigitalinputtovariable.h"
#include "iopi/ccmdiopdigitalinputtovariableex.h"
#include "iopi/ccmdiopanaloginputtovariable.h"
#include "iopi/ccmdiopmachinepositiontovariable.h"
#include "iopi/ccmdioprangestovariables.h"
#include "iopi/ccmdiopinputoroutputpointexists.h"
#include "iopi/ccmdiopinputtovariablepermanently.h"
#include "iopi/ccmdiopinputtiesvariablepermanently.h"
#include "iopi/ccmdiopiicdeviceread.h"
#include "iopi/ccmdiopiicdevicewrite.h"
#include "iopi/ccmdioptestcommunicationchannel.h"
#include "iopi/ccmdioptestuart.h"
#include "iopi/ccmdiopuartdevicesetbaudrate.h"
#include "iopi/ccmdiopuartreadandanalysethreadtension.h"
#include "iopi/ccmdiopuartreadnumericvalue.h"
#include "iopi/ccmdiopuartwriteasciistring.h"
#include "iopi/cmsgiopbobbinrecognition.h"
#include "iopi/cmsgiopsteppertiming.h"
#include "iopi/cstepperrampstrategyaslateaspossible.h"
#include "iopi/cstepperrampstrategybestspeed.h"
#include "iopi/cstepperrampstrategycalculatedramp.h"
#include "iopi/cstepperrampstrategydelay.h"
#include "iopi/cstepperrampstrategydynamicsymetric.h"
#include "iopi/cstepperrampstrategyproxy.h"
#include "iopi/cstepperrampstrategyrepeatableramp.h"
#include "iopi/cstepperrampstrategyroot.h"
#include "iopi/cstepperrampstrategysetcalculatedcurrenttable.h"
#include "iopi/cstepperrampstrategysetcurrenttable.h"
#include "iopi/cstepperrampstrategysetcurrenttableom2.h"
#include "iopi/cstepperrampstrategysetpatterntablelindar.h"
#include "iopi/cstepperrampstrategysimpleramp.h"
#include "iopi/cstepperrampstrategysimplerampinverteddirection.h"
#include "iopi/cstepperrampstrategysteprange.h"
#include "iopi/cstepperrampstrategyusecurrenttable.h"
#include "iopi/cstepperrampstrategyusecurrenttableitemindex.h"
#include "iopi/cstepperrampstrategyusestepdivisor.h"
#include "iopi/cstepperrampstrategywithchildren.h"
#include "msgi/tmessage.h"
#include "seri/cglobalfactory.h"

namespace IOPI {

namespace {

// The fold over the comma operator makes one registerCreator call per class, from left to right,
// each with a lambda of its own that captures nothing. A class in the list needs a kClassName that
// converts to std::string, a default constructor and IComplexType as a base. A created strategy
// starts with a reference count of 0 and is deleted by the release that takes the count from 1 to
// 0, so its receiver has to take a reference.
template <class... Strategies>
void registerStrategies() {
    (SERI::CGlobalFactory::registerCreator(SERI::CGlobalFactory::getInstance(), std::string(Strategies::kClassName),
                                           []() -> SERI::IComplexType* { return new Strategies(); }),
     ...);
}

}  // namespace

// The function keeps no record of having run, so each call repeats all registrations; it has to
// run before the first object is requested by name.
void registerCreators() {
    // A strategy class left out of this list gets no creator here, even if its header is included
    // above. A new class needs both the include and an entry.
    registerStrategies<CStepperRampStrategyRoot, CStepperRampStrategyRepeatableRamp,
                       CStepperRampStrategyAsLateAsPossible, CStepperRampStrategyBestSpeed, CStepperRampStrategyProxy,
                       CStepperRampStrategyStepRange, CStepperRampStrategyDynamicSymetric,
                       CStepperRampStrategySimpleRamp, CStepperRampStrategySimpleRampInvertedDirection,
                       CStepperRampStrategyCalculatedRamp, CStepperRampStrategyDelay,
                       CStepperRampStrategySetCurrentTable, CStepperRampStrategySetPatternTableLindar,
                       CStepperRampStrategySetCurrentTableOM2, CStepperRampStrategySetCalculatedCurrentTable,
                       CStepperRampStrategyUseCurrentTable, CStepperRampStrategyUseCurrentTableItemIndex,
                       CStepperRampStrategyUseStepDivisor>();
    // The message classes are passed as one list, so a further one is added as a template argument
    // and not as another call.
    MSGI::registerMessageClasses<CMsgIOPBobbinRecognition, CMsgIOPStepperTiming>();
    // From here on each command class registers itself through its static registerCreator, which
    // leaves the details of its creator with the class. A new command needs its include and one
    // line in this block.
    CCmdIOPStepperMove::registerCreator();
    CCmdIOPStepperMoveToSensor::registerCreator();
    CCmdIOPStepperExecuteMotion::registerCreator();
    CCmdIOPStepperSetMotionStrategy::registerCreator();
    CCmdIOPDigitalInputCheckValue::registerCreator();
    CCmdIOPDigitalOutputSetValue::registerCreator();
    CCmdIOPAnalogOutputSetValue::registerCreator();
    CCmdIOPVariableToDigitalOutput::registerCreator();
    CCmdIOPVariableToAnalogOutput::registerCreator();
    CCmdIOPDigitalInputToVariable::registerCreator();
    CCmdIOPDigitalInputToVariableEx::registerCreator();
    CCmdIOPAnalogInputToVariable::registerCreator();
    CCmdIOPMachinePositionToVariable::registerCreator();
    CCmdIOPRangesToVariables::registerCreator();
    CCmdIOPInputOrOutputPointExists::registerCreator();
    CCmdIOPInputToVariablePermanently::registerCreator();
    CCmdIOPInputTiesVariablePermanently::registerCreator();
    CCmdIOPUartWriteAsciiString::registerCreator();
    CCmdIOPUartReadNumericValue::registerCreator();
    CCmdIOPTestUART::registerCreator();
    CCmdIOPUartDeviceSetBaudrate::registerCreator();
    CCmdIOPIicDeviceWrite::registerCreator();
    CCmdIOPIicDeviceRead::registerCreator();
    CCmdIOPTestCommunicationChannel::registerCreator();
    CCmdIOPUartReadAndAnalyseThreadTension::registerCreator();
}

}  // namespace IOPI
