#include "pfe/croundinputitem.h"
