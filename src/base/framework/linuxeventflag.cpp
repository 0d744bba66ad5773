#include "framework/linuxeventflag.h"
