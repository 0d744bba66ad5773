/*
 * Wraps an element tree in a message by means of a packer that the message owns. The sender puts
 * the tree into the packer, the receiver lets the packer read it, and both then fetch the
 * combination back from the packer.
 */
#include "usp/cmsguspcombination.h"

#include "seri/attributes.h"
#include "seri/iinputstreamer.h"
#include "usp/celementfactory.h"
#include "usp/celementtreepacker.h"

namespace USP {

CMsgUSPCombination::CMsgUSPCombination() : packer_(new CElementTreePacker()) {
    packer_->setVersion(3);
    packer_->setElementFactory(CElementFactory::getInstance());
}

CMsgUSPCombination::CMsgUSPCombination(const MMU::CRcPtr<AElement>& combination) : CMsgUSPCombination() {
    packer_->setCombination(combination);
    combination_ = packer_->getCombination();
}

CMsgUSPCombination::~CMsgUSPCombination() {
    delete packer_;
    combination_ = nullptr;
}

SERI::IInputStreamer& CMsgUSPCombination::read(SERI::IInputStreamer& streamer) {
    IComplexType::read(streamer);
    // A failed read leaves the message empty, so admit refuses it.
    combination_ = streamer.isGood() ? packer_->getCombination() : MMU::CRcPtr<AElement>();
    return streamer;
}

void CMsgUSPCombination::describeAttributes(SERI::ISerContext& context) {
    SERI::addComplexAttribute(context, "ElementTreePacker", packer_);
}

}  // namespace USP
