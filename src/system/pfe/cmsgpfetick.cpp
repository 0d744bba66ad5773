#include "pfe/cmsgpfetick.h"
