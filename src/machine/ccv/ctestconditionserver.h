#pragma once
// Publishes an item as fulfilled while a text parameter holds a text other than the server's.
#include <cstdint>
#include <string>

#include "ccv/cconditionserver.h"
#include "pari/cmsgparparameterchanged.h"

namespace CCV {

class CTestConditionServer : public CConditionServer,
                             public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    // Subscribes to the parameter and publishes the item's state at once.
    CTestConditionServer(int32_t parameterId, int32_t item, const std::string& text);
    ~CTestConditionServer() override;

    bool isFulfilled() const;
    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) override;

private:
    int32_t item_;
    int32_t parameterId_;
    std::string text_;
};

}  // namespace CCV
