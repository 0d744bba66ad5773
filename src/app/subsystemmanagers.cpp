#include "app/subsystemmanagers.h"

#include "adx/cdataexchangemgr.h"
#include "ccv/cccvmgr.h"
#include "csi/ccommandscriptinterpretermgr.h"
#include "eby/cembroiderymgr.h"
#include "emm/cebymodulemgr.h"
#include "esp/cembroiderystitchprocessormgr.h"
#include "exm/cexmmgr.h"
#include "ffxng2/cfabricfeedxmgr.h"
#include "ffyom2/cfabricfeedymgr.h"
#include "iopi/iiopointmgr.h"
#include "kics/ckeyinputcontrolmgr.h"
#include "kwl/ckwlmgr.h"
#include "lmsfum/clengthmeasurementsystemmgr.h"
#include "ltong1/clowerthreadobservermgr.h"
#include "mac/cmachinecontrollermgr.h"
#include "mgc/cmessagecontrollermgr.h"
#include "mrp/cmessagerecordplayermgr.h"
#include "msb/cmsgbusmgr.h"
#include "mssom2/cmanualspeedsensormgr.h"
#include "nbcom3/cneedlebarclutchmgr.h"
#include "npxom2/cneedlepositionxmgr.h"
#include "pac/cparametercontrollermgr.h"
#include "pdoom2/cpowerdownobservermgr.h"
#include "pfe/clistenermgr.h"
#include "pfpng1/cpresserfootpressuremgr.h"
#include "pfrkelto2/cpfrecognitionmgr.h"
#include "pla/cpersistencemgr.h"
#include "spdi/iserialprotokollmgr.h"
#include "spds/cserialprotokollmgr.h"
#include "swc/csewingcontrollermgr.h"
#include "sym/symtrace.h"
#include "tcs/ctracecontrolmgr.h"
#include "tcsi/ctracesource.h"
#include "ttang1/cthreadingregulationmgr.h"
#include "ums/cuppermainshaftmgr.h"
#include "ussom2/cuppershaftsecuritymgr.h"

namespace APP {

namespace {

template <typename Manager>
SYMI::ISubSystemMGR* make() {
    return new Manager();
}

template <typename Function>
struct PublishedBy;
template <typename Result, typename Manager>
struct PublishedBy<Result (*)(Manager*)> {
    using type = Manager;
};

// Publishes the manager through the package's static setter (setInstance,
// registerInstance), as the type that setter takes.
template <auto Set>
void publish(SYMI::ISubSystemMGR* manager) {
    Set(static_cast<typename PublishedBy<decltype(Set)>::type*>(manager));
}

// The power-down observer needs its detection input, which the emulated
// machine provides; without it the observer is left out, noted at level Info.
bool powerDownInputExists() {
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    if (points != nullptr && points->existsIOPoint("diPowerDownDetection")) return true;
    SYM::trace(TCSI::TL_INFO, TCSI::TC_DEFAULT,
               "Power-down observer not started: no digital input diPowerDownDetection");
    return false;
}

// One line per subsystem manager, in the system's order (add-on device link,
// script interpreter, exceptions, message controller, recorder, message bus,
// parameter controller, emulator listeners, trace control, serial protocol,
// data exchange, condition checks, embroidery, embroidery stitch processor,
// machine controller, sewing controller, persistence, ... UI Win32 host).
// The order is the start-up order, which the package list (layers lowest
// first, folders by name) does not give: the table is kept here, and a package
// adds its manager at its place once it exists.
const CSubSystemEntry kEntries[] = {
    // 1: add-on device link
    {"KWL", make<KWL::CKWLMGR>, publish<&KWL::CKWLMGR::setInstance>, nullptr},
    // 2: remote script interpreter
    {"CSI", make<CSI::CCommandScriptInterpreterMGR>, publish<&CSI::CCommandScriptInterpreterMGR::setInstance>, nullptr},
    // 3: exceptions
    {"EXM", make<EXM::CExmMGR>, publish<&EXMI::IExmMGR::registerInstance>, nullptr},
    // 4: message controller
    {"MGC", make<MGC::CMessageControllerMGR>, publish<&MGC::CMessageControllerMGR::registerInstance>, nullptr},
    // 5: message recorder
    {"MRP", make<MRP::CMessageRecordPlayerMGR>, publish<&MRP::CMessageRecordPlayerMGR::registerInstance>, nullptr},
    // 6: message bus
    {"MSB", make<MSB::CMsgBusMGR>, publish<&MSBI::IMsgBusMGR::registerInstance>, nullptr},
    // 7: parameter controller
    {"PAC", make<PAC::CParameterControllerMGR>, publish<&PAC::CParameterControllerMGR::setInstance>, nullptr},
    // 8: emulator listeners
    {"PFE", make<PFE::CListenerMGR>, publish<&PFE::CListenerMGR::setInstance>, nullptr},
    // 9: trace control
    {"TCS", make<TCS::CTraceControlMGR>, publish<&TCS::CTraceControlMGR::registerInstance>, nullptr},
    // 10: serial protocol
    {"SPD", make<SPDS::CSerialProtokollMGR>, publish<&SPDI::ISerialProtokollMGR::setInstance>, nullptr},
    // 11: data exchange with the host PC
    {"ADX", make<ADX::CDataExchangeMGR>, publish<&ADXI::IDataExchangeMGR::setInstance>, nullptr},
    // 12: condition checks
    {"CCV", make<CCV::CCCVMGR>, publish<&CCVI::ICCVMGR::setInstance>, nullptr},
    // 13: embroidery
    {"EBY", make<EBY::CEmbroideryMGR>, publish<&EBYI::IEmbroideryMGR::setInstance>, nullptr},
    // 14: embroidery stitch processor
    {"ESP", make<ESP::CEmbroideryStitchProcessorMGR>, publish<&ESPI::IEmbroideryStitchProcessorMGR::setInstance>,
     nullptr},
    // 15: machine controller
    {"MAC", make<MAC::CMachineControllerMGR>, publish<&MACI::IMachineControllerMGR::setInstance>, nullptr},
    // 16: sewing controller
    {"SWC", make<SWC::CSewingControllerMGR>, publish<&SWCI::ISewingControllerMGR::setInstance>, nullptr},
    // 17: persistence
    {"PLA", make<PLA::CPersistenceMGR>, publish<&PLAI::IPersistenceMGR::setInstance>, nullptr},
    // 19: embroidery module
    {"EMM", make<EMM::CEbyModuleMGR>, publish<&EMM::CEbyModuleMGR::setInstance>, nullptr},
    // 20: main drive
    {"UMS", make<UMS::CUpperMainShaftMGR>, publish<&UMS::CUpperMainShaftMGR::registerInstance>, nullptr},
    // 21: length measurement
    {"LMS", make<LMSFum::CLengthMeasurementSystemMGR>, publish<&LMSI::ILengthMeasurementSystemMGR::setInstance>,
     nullptr},
    // 22: lower-thread observer (the stitch regulator's manager, 18, comes with its controller)
    {"LTO", make<LTONG1::CLowerThreadObserverMGR>, publish<&LTOI::ILowerThreadObserverMGR::setInstance>, nullptr},
    // 23: presser-foot pressure
    {"PFP", make<PFPNG1::CPresserFootPressureMGR>, publish<&PFPI::IPresserFootPressureMGR::setInstance>, nullptr},
    // 24: thread tension
    {"TTA", make<TTANG1::CThreadingRegulationMGR>, publish<&TTAI::IThreadTensionAdjustmentMGR::setInstance>, nullptr},
    // 25: fabric feed X
    {"FFX", make<FFXNG2::CFabricFeedXMGR>, publish<&FFXI::IFabricFeedXMGR::setInstance>, nullptr},
    // 26: fabric feed Y
    {"FFY", make<FFYOM2::CFabricFeedYMGR>, publish<&FFYI::IFabricFeedYMGR::setInstance>, nullptr},
    // 27: manual speed sensor
    {"MSS", make<MSSOM2::CManualSpeedSensorMGR>, publish<&MSSOM2::CManualSpeedSensorMGR::setInstance>, nullptr},
    // 28: needle position X
    {"NPX", make<NPXOM2::CNeedlePositionXMGR>, publish<&NPXI::INeedlePositionXMGR::setInstance>, nullptr},
    // 29: power-down observer
    {"PDO", make<PDOOM2::CPowerDownObserverMGR>, publish<&PDOI::IPowerDownObserverMGR::setInstance>,
     powerDownInputExists},
    // 30: upper shaft security
    {"USS", make<USSOM2::CUpperShaftSecurityMGR>, publish<&USSOM2::CUpperShaftSecurityMGR::setInstance>, nullptr},
    // 31: needle-bar clutch
    {"NBC", make<NBCOM3::CNeedleBarClutchMGR>, publish<&NBCI::INeedleBarClutchMGR::setInstance>, nullptr},
    // 32: key input control
    {"KIC", make<KICS::CKeyInputControlMGR>, publish<&KICI::IKeyInputControlMGR::registerInstance>, nullptr},
    // 34: presser-foot recognition
    {"PFRKelto2", make<PFRKelto2::CPFRecognitionMGR>, publish<&PFRKelto2::CPFRecognitionMGR::setInstance>, nullptr},
};

}  // namespace

const CSubSystemEntry* getSubSystemEntries(std::size_t& count) {
    count = sizeof kEntries / sizeof kEntries[0];
    return kEntries;
}

}  // namespace APP
