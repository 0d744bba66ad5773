/*
 * Gathers references in arrival order; without a table they are dropped.
 */
#include "seri/istreamer.h"

namespace SERI {

void IStreamer::addReference(IReference* reference) {
    std::vector<IReference*>* table = getReferenceTable();
    if (table != nullptr) table->push_back(reference);
}

}  // namespace SERI
