#include "framework/omandstate.h"
