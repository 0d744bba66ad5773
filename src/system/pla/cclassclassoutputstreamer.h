#pragma once
// The binary object streamer of records: no object header for the EEPROM, and
// referenced objects stored in their own classes when the description cascades;
// an object whose reference names no class of the catalogue follows in the record.
#include <cstddef>
#include <vector>

#include "seri/cobj2bytestream.h"

namespace PLA {

class IClassClass;

class CClassClassOutputStreamer : public SERI::CObj2ByteStream {
public:
    CClassClassOutputStreamer(BTI::ITypedWriter* writer, IClassClass* description);
    SERI::IOutputStreamer& writeComplexType(SERI::IComplexType* object) override;
    void streamReferences() override;
    std::vector<SERI::IReference*>* getReferenceTable() override { return &references_; }

private:
    std::vector<SERI::IReference*> references_;
    std::size_t streamed_ = 0;  // references handled so far
    IClassClass* description_;
    bool eeprom_;
};

}  // namespace PLA
