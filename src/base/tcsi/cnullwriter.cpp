#include "tcsi/cnullwriter.h"
