#include "pfe/cfloatinginputitem.h"
