#include "pfe/cconstantexpression.h"
