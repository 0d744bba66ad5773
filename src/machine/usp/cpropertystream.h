#pragma once
// The stored user layer of a combination ("PropertyStream"): a u32 byte count
// and the layer's bytes in the binary object form of the tree packer.
#include <cstdint>
#include <string>

#include "seri/icomplextype.h"

namespace USP {

class IElementTreePacker;

class CPropertyStream : public SERI::IComplexType {
public:
    static constexpr uint32_t READ_PIECE = 512;

    // A stored count of 0 or 0xFFFFFFFF fails the load (bad format).
    SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override;
    const char* getClassName() override { return "PropertyStream"; }
    SERI::IOutputStreamer& write(SERI::IOutputStreamer& streamer) override;
    void describeAttributes(SERI::ISerContext&) override {}
    uint16_t getObjectId() override { return id_; }
    void setObjectId(uint16_t id) override { id_ = id; }

    void fetchLayer(IElementTreePacker& packer, int32_t layer);
    void applyLayer(IElementTreePacker& packer, int32_t layer);
    // Drops one parameter from every element's stored layer.
    bool resetSetting(int32_t parameterId);

    const std::string& getData() const { return data_; }
    void setData(const std::string& data) { data_ = data; }
    uint32_t getByteCount() const { return byteCount_; }

private:
    uint16_t id_ = 0;
    uint32_t byteCount_ = 0;
    std::string data_;
};

}  // namespace USP
