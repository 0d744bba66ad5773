#pragma once
// One entry of the bus's handler list.
#include <cstdint>

namespace MSBI {
class IMsgHandler;
}

namespace MSB {

class CMsgHandlerItem {
public:
    // A null handler is a broken precondition.
    CMsgHandlerItem(int32_t priority, MSBI::IMsgHandler* handler);

    int32_t getPriority() const { return priority_; }
    MSBI::IMsgHandler* getHandler() const { return handler_; }

private:
    int32_t priority_;
    MSBI::IMsgHandler* handler_;
};

}  // namespace MSB
