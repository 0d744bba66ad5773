#include "pfe/cbinaryinputitem.h"
