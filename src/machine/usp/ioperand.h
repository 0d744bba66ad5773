#pragma once
// An operand of the pattern model: yields a number on demand and is shared
// through counted pointers (its own 16-bit use count).
#include <cstdint>

#include "mmu/crcptr.h"
#include "pari/cparameter.h"
#include "seri/icomplextype.h"

namespace USP {

class IControlLinkObserver;

class IOperand : public SERI::IComplexType {
public:
    enum EOperandType : int32_t { CONSTANT = 1, CONTROL_LINK = 2, MACHINE_CONTROL_LINK = 3 };

    uint16_t getObjectId() override { return id_; }
    void setObjectId(uint16_t id) override { id_ = id; }

    // Refused on operands that are no control link.
    virtual void addControlLinkObserver(IControlLinkObserver* observer);
    virtual int32_t getOperandType() = 0;
    // Refused on operands that hold no parameter.
    virtual MMU::CRcPtr<PARI::CParameter> getParameter();
    virtual bool getValue(double& value) = 0;
    virtual void notify();

    // Counted pointer protocol; 0xFFFF is a destroyed or full count.
    void addRef();
    void release();
    uint16_t getUseCount() const { return useCount_; }

protected:
    IOperand() = default;
    IOperand(const IOperand&) = delete;
    IOperand& operator=(const IOperand&) = delete;

private:
    uint16_t useCount_ = 0;
    uint16_t id_ = 0;
};

}  // namespace USP
