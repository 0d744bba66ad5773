#include "pfe/croundoutputitem.h"
