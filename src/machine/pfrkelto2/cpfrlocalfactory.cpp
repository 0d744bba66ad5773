/*
 * Creates the default-constructed rows that the detection's and the loader's collections fill.
 */
#include "pfrkelto2/cpfrlocalfactory.h"

#include "pfrkelto2/cid2presserfootfamily.h"
#include "pfrkelto2/csensor2id.h"

namespace PFRKelto2 {

CPFRLocalFactory& CPFRLocalFactory::instance() {
    // Never deleted, so the reference stays valid even during static destruction.
    static CPFRLocalFactory* factory = new CPFRLocalFactory();
    return *factory;
}

SERI::IComplexType* CPFRLocalFactory::create(const std::string& className) {
    if (className == "CSensor2Id") return new CSensor2Id();
    if (className == "CId2PresserFootFamily") return new CId2PresserFootFamily();
    return nullptr;
}

}  // namespace PFRKelto2
