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
// A package adds its manager at its place once it exists.
const CSubSystemEntry kEntries[] = {
    // 1: add-on device link
    {"KWL", make<KWL::CKWLMGR>,
     [](SYMI::ISubSystemMGR* m) { KWL::CKWLMGR::setInstance(static_cast<KWL::CKWLMGR*>(m)); }, nullptr},
    // 2: remote script interpreter
    {"CSI", make<CSI::CCommandScriptInterpreterMGR>,
     [](SYMI::ISubSystemMGR* m) {
         CSI::CCommandScriptInterpreterMGR::setInstance(static_cast<CSI::CCommandScriptInterpreterMGR*>(m));
     },
     nullptr},
    // 3: exceptions
    {"EXM", make<EXM::CExmMGR>,
     [](SYMI::ISubSystemMGR* m) { EXMI::IExmMGR::registerInstance(static_cast<EXMI::IExmMGR*>(m)); }, nullptr},
    // 4: message controller
    {"MGC", make<MGC::CMessageControllerMGR>,
     [](SYMI::ISubSystemMGR* m) {
         MGC::CMessageControllerMGR::registerInstance(static_cast<MGC::CMessageControllerMGR*>(m));
     },
     nullptr},
    // 5: message recorder
    {"MRP", make<MRP::CMessageRecordPlayerMGR>,
     [](SYMI::ISubSystemMGR* m) {
         MRP::CMessageRecordPlayerMGR::registerInstance(static_cast<MRP::CMessageRecordPlayerMGR*>(m));
     },
     nullptr},
    // 6: message bus
    {"MSB", make<MSB::CMsgBusMGR>,
     [](SYMI::ISubSystemMGR* m) { MSBI::IMsgBusMGR::registerInstance(static_cast<MSBI::IMsgBusMGR*>(m)); }, nullptr},
    // 7: parameter controller
    {"PAC", make<PAC::CParameterControllerMGR>,
     [](SYMI::ISubSystemMGR* m) {
         PAC::CParameterControllerMGR::setInstance(static_cast<PAC::CParameterControllerMGR*>(m));
     },
     nullptr},
    // 8: emulator listeners
    {"PFE", make<PFE::CListenerMGR>,
     [](SYMI::ISubSystemMGR* m) { PFE::CListenerMGR::setInstance(static_cast<PFE::CListenerMGR*>(m)); }, nullptr},
    // 9: trace control
    {"TCS", make<TCS::CTraceControlMGR>,
     [](SYMI::ISubSystemMGR* m) { TCS::CTraceControlMGR::registerInstance(static_cast<TCS::CTraceControlMGR*>(m)); },
     nullptr},
    // 10: serial protocol
    {"SPD", make<SPDS::CSerialProtokollMGR>,
     [](SYMI::ISubSystemMGR* m) { SPDI::ISerialProtokollMGR::setInstance(static_cast<SPDI::ISerialProtokollMGR*>(m)); },
     nullptr},
    // 11: data exchange with the host PC
    {"ADX", make<ADX::CDataExchangeMGR>,
     [](SYMI::ISubSystemMGR* m) { ADXI::IDataExchangeMGR::setInstance(static_cast<ADXI::IDataExchangeMGR*>(m)); },
     nullptr},
    // 12: condition checks
    {"CCV", make<CCV::CCCVMGR>,
     [](SYMI::ISubSystemMGR* m) { CCVI::ICCVMGR::setInstance(static_cast<CCVI::ICCVMGR*>(m)); }, nullptr},
    // 13: embroidery
    {"EBY", make<EBY::CEmbroideryMGR>,
     [](SYMI::ISubSystemMGR* m) { EBYI::IEmbroideryMGR::setInstance(static_cast<EBYI::IEmbroideryMGR*>(m)); }, nullptr},
    // 14: embroidery stitch processor
    {"ESP", make<ESP::CEmbroideryStitchProcessorMGR>,
     [](SYMI::ISubSystemMGR* m) {
         ESPI::IEmbroideryStitchProcessorMGR::setInstance(static_cast<ESPI::IEmbroideryStitchProcessorMGR*>(m));
     },
     nullptr},
    // 15: machine controller
    {"MAC", make<MAC::CMachineControllerMGR>,
     [](SYMI::ISubSystemMGR* m) {
         MACI::IMachineControllerMGR::setInstance(static_cast<MACI::IMachineControllerMGR*>(m));
     },
     nullptr},
    // 16: sewing controller
    {"SWC", make<SWC::CSewingControllerMGR>,
     [](SYMI::ISubSystemMGR* m) {
         SWCI::ISewingControllerMGR::setInstance(static_cast<SWCI::ISewingControllerMGR*>(m));
     },
     nullptr},
    // 17: persistence
    {"PLA", make<PLA::CPersistenceMGR>,
     [](SYMI::ISubSystemMGR* m) { PLAI::IPersistenceMGR::setInstance(static_cast<PLAI::IPersistenceMGR*>(m)); },
     nullptr},
    // 19: embroidery module
    {"EMM", make<EMM::CEbyModuleMGR>,
     [](SYMI::ISubSystemMGR* m) { EMM::CEbyModuleMGR::setInstance(static_cast<EMM::CEbyModuleMGR*>(m)); }, nullptr},
    // 20: main drive
    {"UMS", make<UMS::CUpperMainShaftMGR>,
     [](SYMI::ISubSystemMGR* m) {
         UMS::CUpperMainShaftMGR::registerInstance(static_cast<UMS::CUpperMainShaftMGR*>(m));
     },
     nullptr},
    // 21: length measurement
    {"LMS", make<LMSFum::CLengthMeasurementSystemMGR>,
     [](SYMI::ISubSystemMGR* m) {
         LMSI::ILengthMeasurementSystemMGR::setInstance(static_cast<LMSI::ILengthMeasurementSystemMGR*>(m));
     },
     nullptr},
    // 22: lower-thread observer (the stitch regulator's manager, 18, comes with its controller)
    {"LTO", make<LTONG1::CLowerThreadObserverMGR>,
     [](SYMI::ISubSystemMGR* m) {
         LTOI::ILowerThreadObserverMGR::setInstance(static_cast<LTOI::ILowerThreadObserverMGR*>(m));
     },
     nullptr},
    // 23: presser-foot pressure
    {"PFP", make<PFPNG1::CPresserFootPressureMGR>,
     [](SYMI::ISubSystemMGR* m) {
         PFPI::IPresserFootPressureMGR::setInstance(static_cast<PFPI::IPresserFootPressureMGR*>(m));
     },
     nullptr},
    // 24: thread tension
    {"TTA", make<TTANG1::CThreadingRegulationMGR>,
     [](SYMI::ISubSystemMGR* m) {
         TTAI::IThreadTensionAdjustmentMGR::setInstance(static_cast<TTAI::IThreadTensionAdjustmentMGR*>(m));
     },
     nullptr},
    // 25: fabric feed X
    {"FFX", make<FFXNG2::CFabricFeedXMGR>,
     [](SYMI::ISubSystemMGR* m) { FFXI::IFabricFeedXMGR::setInstance(static_cast<FFXI::IFabricFeedXMGR*>(m)); },
     nullptr},
    // 26: fabric feed Y
    {"FFY", make<FFYOM2::CFabricFeedYMGR>,
     [](SYMI::ISubSystemMGR* m) { FFYI::IFabricFeedYMGR::setInstance(static_cast<FFYI::IFabricFeedYMGR*>(m)); },
     nullptr},
    // 27: manual speed sensor
    {"MSS", make<MSSOM2::CManualSpeedSensorMGR>,
     [](SYMI::ISubSystemMGR* m) {
         MSSOM2::CManualSpeedSensorMGR::setInstance(static_cast<MSSOM2::CManualSpeedSensorMGR*>(m));
     },
     nullptr},
    // 28: needle position X
    {"NPX", make<NPXOM2::CNeedlePositionXMGR>,
     [](SYMI::ISubSystemMGR* m) { NPXI::INeedlePositionXMGR::setInstance(static_cast<NPXI::INeedlePositionXMGR*>(m)); },
     nullptr},
    // 29: power-down observer
    {"PDO", make<PDOOM2::CPowerDownObserverMGR>,
     [](SYMI::ISubSystemMGR* m) {
         PDOI::IPowerDownObserverMGR::setInstance(static_cast<PDOI::IPowerDownObserverMGR*>(m));
     },
     powerDownInputExists},
    // 30: upper shaft security
    {"USS", make<USSOM2::CUpperShaftSecurityMGR>,
     [](SYMI::ISubSystemMGR* m) {
         USSOM2::CUpperShaftSecurityMGR::setInstance(static_cast<USSOM2::CUpperShaftSecurityMGR*>(m));
     },
     nullptr},
    // 31: needle-bar clutch
    {"NBC", make<NBCOM3::CNeedleBarClutchMGR>,
     [](SYMI::ISubSystemMGR* m) { NBCI::INeedleBarClutchMGR::setInstance(static_cast<NBCI::INeedleBarClutchMGR*>(m)); },
     nullptr},
    // 32: key input control
    {"KIC", make<KICS::CKeyInputControlMGR>,
     [](SYMI::ISubSystemMGR* m) {
         KICI::IKeyInputControlMGR::registerInstance(static_cast<KICI::IKeyInputControlMGR*>(m));
     },
     nullptr},
    // 34: presser-foot recognition
    {"PFRKelto2", make<PFRKelto2::CPFRecognitionMGR>,
     [](SYMI::ISubSystemMGR* m) {
         PFRKelto2::CPFRecognitionMGR::setInstance(static_cast<PFRKelto2::CPFRecognitionMGR*>(m));
     },
     nullptr},
};

}  // namespace

const CSubSystemEntry* getSubSystemEntries(std::size_t& count) {
    count = sizeof kEntries / sizeof kEntries[0];
    return kEntries;
}

}  // namespace APP
