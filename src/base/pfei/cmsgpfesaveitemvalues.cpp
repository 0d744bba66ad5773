#include "pfei/cmsgpfesaveitemvalues.h"
