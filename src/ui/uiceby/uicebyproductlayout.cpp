/*
 * Holds the single definition behind the header's extern flag.
 */
#include "uiceby/uicebyproductlayout.h"

namespace UICEby {

bool gEbyProductLayout = false;

}  // namespace UICEby
