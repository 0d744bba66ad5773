// The operating-system service table that the trace's reference counts use.
#include "osswin32/cosservicemgr.h"

namespace {
OSSWin32::COSServiceMGR gService;
}
