#pragma once
// An operating item that a person sets: a held value that takes the change
// requests of its item id once the item is initialised.
#include <cstdint>
#include <string>

#include "pfe/cinputexpression.h"
#include "pfe/citem.h"
#include "pfei/cmsgpfechangeitemvalue.h"

namespace PFE {

class CInputItem : public CItem,
                   public PFEI::CMsgPFEChangeItemValue::CMsgPFEChangeItemValueReceiver,
                   public CInputExpression {
public:
    // 0 binary, 1 floating, 2 round.
    virtual uint32_t getItemType() const = 0;

    // Subscribes to its item id, announces itself (value 0, no texts), releases the token.
    void doInitialize(SYMI::CConfirmationTokenPtr token) override;
    std::string getDescription() const override { return getItemId(); }
    void bindInputs() override;
    // A request of the own id sets the value (unclamped) and propagates it.
    void onMsgPFEChangeItemValue(const PFEI::CMsgPFEChangeItemValue& message) override;
};

}  // namespace PFE
