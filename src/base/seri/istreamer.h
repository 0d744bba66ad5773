#pragma once
// The part of an object streamer shared by both directions: the stream state,
// the alias list and the reference table.
#include <cstdint>
#include <vector>

namespace SERI {

class CComplexAttribute;
class ICollectionAttribute;
class IComplexType;
class IReference;
class ISerContext;
class ISerializable;
class ISimpleAttribute;

class IStreamer {
public:
    enum : int32_t { eGood = 1, eReadWriteError = 2, eBadFormat = 3 };

    virtual ~IStreamer() = default;

    virtual IStreamer& streamObject(ISerializable* object) = 0;
    virtual IStreamer& streamComplexAttribute(CComplexAttribute* attribute) = 0;
    virtual IStreamer& streamCollection(ICollectionAttribute* collection) = 0;
    virtual IStreamer& streamComplexType(IComplexType* object) = 0;
    virtual IStreamer& streamSimpleAttribute(ISimpleAttribute* attribute) = 0;
    virtual void endObject() = 0;
    virtual ISerContext* getContext() = 0;
    virtual void streamReferences() = 0;
    virtual uint32_t getPosition() = 0;
    virtual bool isGood() = 0;
    // Appends to the reference table when there is one.
    virtual void addReference(IReference* reference);
    virtual int32_t getState() { return state_; }
    virtual void setPosition(uint32_t) {}
    virtual std::vector<IReference*>* getReferenceTable() { return nullptr; }

    // Clones of aliased attributes met by a reader; not owned by the streamer.
    std::vector<ISimpleAttribute*>& getAliasList() { return aliasList_; }
    void setState(int32_t state) { state_ = state; }

private:
    std::vector<ISimpleAttribute*> aliasList_;
    int32_t state_ = eGood;
};

}  // namespace SERI
