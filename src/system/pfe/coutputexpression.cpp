#include "pfe/coutputexpression.h"
