/*
 * Gives back the bus message reference that an unconsumed dispatch event still holds.
 */
#include "uiceby/uicebyevents.h"

#include "msbi/imsg.h"

namespace UICEby {

evUICEbyDispatchMsg::~evUICEbyDispatchMsg() {
    if (message != nullptr) message->release();
}

}  // namespace UICEby
