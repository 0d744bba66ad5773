#pragma once
// Base of the parameter sets: parameters by id, at most one per id, ordered by
// id. A set with callbacks observes every parameter it holds and relays changes.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "mmu/crcptr.h"
#include "pari/cparameter.h"
#include "seri/icollectionattribute.h"
#include "seri/icomplextype.h"

namespace PARI {

class IParameterSet : public SERI::IComplexType, public CParameter::CParameterCB {
public:
    using CMap = std::map<uint16_t, CParameter*>;

    class CIterator {
    public:
        CMap::const_iterator position;
    };

    // The collection "Content": one "Element" of class "Parameter" per entry.
    class CMapStreamer : public SERI::ICollectionAttribute {
    public:
        CMapStreamer(const std::string& name, IParameterSet* set);
        SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override;
        SERI::IOutputStreamer& write(SERI::IOutputStreamer& streamer) override;

    private:
        IParameterSet* set_;
    };

    IParameterSet() = default;
    IParameterSet(const IParameterSet&) = delete;
    ~IParameterSet() override;

    const char* getClassName() override { return "ParameterSet"; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return objectId_; }
    void setObjectId(uint16_t id) override { objectId_ = id; }

    virtual void addParameter(const MMU::CRcPtr<CParameter>& parameter) = 0;
    virtual void symmetricDifference(const IParameterSet& other, IParameterSet& result) const;
    virtual void intersection(const IParameterSet& other, IParameterSet& result) const;
    virtual void unite(const IParameterSet& other, IParameterSet& result) const;
    virtual void selectUserValues(IParameterSet& result) const;
    virtual IParameterSet& merge(IParameterSet& other, IParameterSet& replaced) = 0;

    // CParameterCB: relays the change to the set's callbacks.
    void onParameterChanged(CParameter* parameter) override;

    // The common insertion: counts the parameter up, replaces one of the same id.
    void addParameter(CParameter* parameter);
    void removeParameter(int32_t id);
    MMU::CRcPtr<CParameter> takeParameter(int32_t id);
    void clear();
    bool contains(int32_t id) const;
    int32_t getSize() const { return static_cast<int32_t>(map_.size()); }
    CParameter* getParameter(int32_t id) const;

    void begin(CIterator& it) const { it.position = map_.begin(); }
    bool isValid(const CIterator& it) const { return it.position != map_.end(); }
    CParameter* getNext(CIterator& it) const;
    int32_t getNextId(CIterator& it) const;

    void copyTo(IParameterSet& target) const;
    void shareInto(IParameterSet& target) const;
    int32_t countValues(int32_t layer) const;

    void addObserver(CParameter::CParameterCB* callback);
    void removeObserver(CParameter::CParameterCB* callback);
    bool hasObservers() const { return !callbacks_.empty(); }

    // The set in the attribute XML format.
    void toXml(std::string& text);

protected:
    IParameterSet& assignFrom(const IParameterSet& other);
    void registerOnAll();

private:
    friend class CMapStreamer;

    uint16_t objectId_ = 0;
    CMap map_;
    std::vector<CParameter::CParameterCB*> callbacks_;
};

}  // namespace PARI
