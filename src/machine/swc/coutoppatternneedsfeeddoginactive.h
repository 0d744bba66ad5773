#pragma once
// Asks for the feed dog the pattern needs: lowered while a pattern that needs
// // it inactive is in scope, raised when the scope is left.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpPatternNeedsFeedDogInactive : public COutOperation {
public:
    explicit COutOpPatternNeedsFeedDogInactive(ISewingController* controller);

    void onSOChangeScope(int32_t id) override;
    void onSOChangeValue(int32_t id) override;
    void onSOEnterScope(int32_t id) override;
    void onSOExitScope(int32_t id) override;

private:
    // A change request for TQX_FEED_DOG_IS_UP.
    void requestFeedDogUp(bool up);
    void requestFeedDogState();
};

}  // namespace SWC
