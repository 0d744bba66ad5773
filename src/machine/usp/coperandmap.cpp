/*
 * Maps parameter ids to raw operand pointers and counts references by hand. An entry stands for
 * one addReference, matched by one release when it is removed, replaced or cleared; copying,
 * reading and inserting have to keep that balance.
 */
#include "usp/coperandmap.h"

#include "fatal/assertionfailed.h"
#include "seri/attributes.h"
#include "usp/aelement.h"

namespace USP {

COperandMap::COperandMap(const COperandMap& other) : SERI::IComplexType() { *this = other; }

COperandMap& COperandMap::operator=(const COperandMap& other) {
    // Without this test, clear would empty the source before it is copied.
    if (this == &other) return *this;
    clear();
    className_ = other.className_;
    id_ = other.id_;
    operandFactory_ = other.operandFactory_;
    entries_ = other.entries_;
    for (auto& entry : entries_) entry.second->addReference();
    return *this;
}

COperandMap::~COperandMap() { clear(); }

SERI::IInputStreamer& COperandMap::read(SERI::IInputStreamer& streamer) {
    clear();
    IComplexType::read(streamer);
    // Operands created while reading carry no reference of the map yet, so it is added here.
    for (auto& entry : entries_) entry.second->addReference();
    return streamer;
}

void COperandMap::describeAttributes(SERI::ISerContext& context) {
    TQX_CHECK(operandFactory_ != nullptr);
    SERI::addCollection(context, className_, entries_, operandFactory_);
}

bool COperandMap::insert(uint32_t parameterId, IOperand* operand) {
    if (operand == nullptr) return false;
    // Taken before remove, because the same operand may already be stored under this id and could
    // otherwise lose its last reference.
    operand->addReference();
    remove(parameterId);
    entries_[parameterId] = operand;
    return true;
}

bool COperandMap::remove(uint32_t parameterId) {
    auto it = entries_.find(parameterId);
    if (it == entries_.end()) return false;
    IOperand* operand = it->second;
    // Erased before the release, so code run by the operand's destructor finds no dangling entry.
    entries_.erase(it);
    operand->release();
    return true;
}

IOperand* COperandMap::lookup(uint32_t parameterId) const {
    auto it = entries_.find(parameterId);
    return it != entries_.end() ? it->second : nullptr;
}

void COperandMap::clear() {
    CEntries entries;
    // Swapped out for the same reason: the member is already empty while the operands are
    // released.
    entries.swap(entries_);
    for (auto& entry : entries) entry.second->release();
}

void COperandMap::acquirePropertyKeys(PARI::CParamIdKeySet& keys) const {
    keys.clear();
    for (const auto& entry : entries_) {
        if (entry.second->getOperandType() != IOperand::PROPERTY) continue;
        IOperand::CParameterPtr parameter = entry.second->getParameter();
        if (!parameter.isNull()) keys.insert(parameter->getId());
    }
}

void COperandMap::setOwnerElement(const MMU::CRcPtr<AElement>& owner) {
    for (auto& entry : entries_) entry.second->setOwnerElement(owner);
}

}  // namespace USP
