#include "pfe/cfloatingoutputitem.h"
