#pragma once
// A stored map from parameter ids to operands ("OperandMap"). The map holds
// one reference on each operand; a copy shares them.
#include <cstdint>
#include <map>
#include <string>

#include "mmu/crcptr.h"
#include "pari/cparamidkeyset.h"
#include "seri/icomplextype.h"
#include "usp/ioperand.h"

namespace SERI {
class IComplexTypeFactory;
}

namespace USP {

class AElement;

class COperandMap : public SERI::IComplexType {
public:
    using CEntries = std::map<uint32_t, IOperand*>;

    COperandMap() = default;
    COperandMap(const COperandMap& other);
    COperandMap& operator=(const COperandMap& other);
    ~COperandMap() override;

    // Entries that are missing, of an unknown class or no operand are skipped
    // (with an Error trace); a repeated key keeps the first.
    SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override;
    const char* getClassName() override { return className_.c_str(); }
    // One collection named after the class; a map without factory is a program error.
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return id_; }
    void setObjectId(uint16_t id) override { id_ = id; }

    // Replaces an entry of the same id; false for a null operand.
    bool insert(uint32_t parameterId, IOperand* operand);
    bool insert(uint32_t parameterId, const MMU::CRcPtr<IOperand>& operand) {
        return insert(parameterId, operand.get());
    }
    bool remove(uint32_t parameterId);
    MMU::CRcPtr<IOperand> find(uint32_t parameterId) const { return MMU::CRcPtr<IOperand>(lookup(parameterId)); }
    IOperand* lookup(uint32_t parameterId) const;
    bool hasOperand(uint32_t parameterId) const { return entries_.count(parameterId) != 0; }
    uint32_t getSize() const { return static_cast<uint32_t>(entries_.size()); }
    const CEntries& getAll() const { return entries_; }
    void clear();
    // The parameter ids of the property operations; entries of other kinds are skipped.
    void acquirePropertyKeys(PARI::CParamIdKeySet& keys) const;
    void setOwnerElement(const MMU::CRcPtr<AElement>& owner);
    SERI::IComplexTypeFactory* getOperandFactory() const { return operandFactory_; }
    void setOperandFactory(SERI::IComplexTypeFactory* factory) { operandFactory_ = factory; }
    void setClassName(const std::string& name) { className_ = name; }

private:
    std::string className_ = "OperandMap";
    uint16_t id_ = 0;
    CEntries entries_;
    SERI::IComplexTypeFactory* operandFactory_ = nullptr;
};

}  // namespace USP
