#include "framework/linuxmutex.h"
