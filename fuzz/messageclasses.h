/*
 * Gathers the registration functions of the message packages into one call for a target's set-up.
 * The call belongs before the first text is processed, because a class can be named only once its
 * creator is registered. fuzz_subscriptions.cpp makes it in the constructor of a function-local
 * static, so it runs once per process and its effect stays for all later inputs.
 */
#pragma once
// For the fuzz targets of the message controller (include it in the target's one source): the
// message classes of every package but the serial protocol's, registered by name as the program
// registers them, so that a host's text names any of them.
#include "aodi/aodiregistration.h"
#include "asli/asliregistration.h"
#include "ccvi/ccviregistration.h"
#include "cmdi/cmdiregistration.h"
#include "ebyi/ebyiregistration.h"
#include "exmi/exmiregistration.h"
#include "ffxi/ffxiregistration.h"
#include "ffyi/ffyiregistration.h"
#include "hsci/hsciregistration.h"
#include "iopi/iopiregistration.h"
#include "kici/kiciregistration.h"
#include "kwli/kwliregistration.h"
#include "lmsi/lmsiregistration.h"
#include "maci/maciregistration.h"
#include "miei/mieiregistration.h"
#include "mrpi/mrpiregistration.h"
#include "mssi/mssiregistration.h"
#include "msgi/msgiregistration.h"
#include "nbci/nbciregistration.h"
#include "npxi/npxiregistration.h"
#include "pari/pariregistration.h"
#include "pdci/pdciregistration.h"
#include "pfei/pfeiregistration.h"
#include "pfpi/pfpiregistration.h"
#include "srci/srciregistration.h"
#include "swci/swciregistration.h"
#include "tcs/tcsregistration.h"
#include "ttai/ttairegistration.h"
#include "ufyi/ufyiregistration.h"
#include "uimsg/uimsgregistration.h"
#include "umsi/umsiregistration.h"
#include "usci/usciregistration.h"
#include "usp/uspregistration.h"
#include "ussi/ussiregistration.h"
#include "vfmi/vfmiregistration.h"
#include "wfci/wfciregistration.h"

namespace fuzzsupport {

// Nothing here guards against a second call, so the caller sees to it that there is one. A new
// package needs its include above and its call here, and a target that lists its packages in a
// fuzz-deps line needs it there as well. Being inline, the function may be defined in several
// sources without clashing at link time.
inline void registerMessageClasses() {
    AODI::registerCreators();
    ASLI::registerCreators();
    CCVI::registerCreators();
    CMDI::registerCreators();
    EBYI::registerCreators();
    EXMI::registerCreators();
    FFXI::registerCreators();
    FFYI::registerCreators();
    HSCI::registerCreators();
    IOPI::registerCreators();
    KICI::registerCreators();
    KWLI::registerCreators();
    LMSI::registerCreators();
    MACI::registerCreators();
    MIEI::registerCreators();
    MRPI::registerCreators();
    MSSI::registerCreators();
    MSGI::registerCreators();
    NBCI::registerCreators();
    NPXI::registerCreators();
    PARI::registerCreators();
    PDCI::registerCreators();
    PFEI::registerCreators();
    PFPI::registerCreators();
    SRCI::registerCreators();
    SWCI::registerCreators();
    TCS::registerCreators();
    TTAI::registerCreators();
    UFYI::registerCreators();
    // The namespace differs from the folder here: this call belongs to uimsg/uimsgregistration.h.
    UICI::registerCreators();
    UMSI::registerCreators();
    USCI::registerCreators();
    USP::registerCreators();
    USSI::registerCreators();
    VFMI::registerCreators();
    WFCI::registerCreators();
}

}  // namespace fuzzsupport
