#pragma once
// One parameter layer of a whole tree as a collection: one item "dummy" per
// combination, pattern and segment in pre-order (actions carry none).
#include <cstdint>
#include <string>

#include "mmu/crcptr.h"
#include "seri/icollectionattribute.h"

namespace USP {

class AElement;

class CPropertyLayerStreamer : public SERI::ICollectionAttribute {
public:
    // A null combination is a broken precondition.
    CPropertyLayerStreamer(const std::string& name, const MMU::CRcPtr<AElement>& combination, int32_t layer);

    SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override;
    SERI::IOutputStreamer& write(SERI::IOutputStreamer& streamer) override;

    // Elements of levels 1 to 3 below and including the root.
    static int32_t countLayerElements(AElement* root);

private:
    MMU::CRcPtr<AElement> combination_;
    int32_t layer_;
};

}  // namespace USP
