#include "pfe/cbinaryoutputitem.h"
