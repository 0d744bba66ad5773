#pragma once
// The binary object reader of records: no object header for the EEPROM, and
// referenced objects loaded from their own classes, or from the record itself
// when their reference names no class of the catalogue.
#include <cstddef>
#include <vector>

#include "seri/cbytestream2obj.h"

namespace PLA {

class IClassClass;

class CClassClassInputStreamer : public SERI::CByteStream2Obj {
public:
    CClassClassInputStreamer(BTI::ITypedReader* reader, IClassClass* description);
    SERI::IInputStreamer& readComplexType(SERI::IComplexType* object) override;
    void streamReferences() override;
    std::vector<SERI::IReference*>* getReferenceTable() override { return &references_; }

private:
    std::vector<SERI::IReference*> references_;
    std::size_t streamed_ = 0;  // references handled so far
    IClassClass* description_;
    bool eeprom_;
};

}  // namespace PLA
