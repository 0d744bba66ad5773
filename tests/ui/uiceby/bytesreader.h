#pragma once
// A design file read from bytes, as a storage device's reader reads it.
#include <cstdint>
#include <utility>
#include <vector>

#include "sddi/cdevicecatalogreader.h"
#include "seri/cbinarybufferreader.h"
#include "seri/cbytestream2obj.h"
#include "seri/iserializable.h"

namespace uicebytest {

class BytesReader : public SDDI::CDeviceCatalogReader {
public:
    explicit BytesReader(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    bool readObject(SERI::ISerializable& object) override {
        const char* data = bytes_.empty() ? "" : reinterpret_cast<const char*>(bytes_.data());
        SERI::CBinaryBufferReader reader(data, static_cast<int32_t>(bytes_.size()));
        SERI::CByteStream2Obj stream(&reader, nullptr);
        object.read(stream);
        return true;
    }

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace uicebytest
