// The operating-system service table that reference counts and pools use.
#include "osswin32/cosservicemgr.h"

namespace {
OSSWin32::COSServiceMGR gService;
}
