#pragma once
// The package's factory of element classes: a table of creators sorted by
// name and searched by halving.
#include <string>
#include <vector>

#include "seri/icomplextypefactory.h"

namespace PDU {

class CObjectFactory : public SERI::IComplexTypeFactory {
public:
    using Creator = SERI::IComplexType* (*)();

    static CObjectFactory* getInstance();
    // A name the table does not hold gives null: stored data may name anything.
    SERI::IComplexType* create(const std::string& className) override;

private:
    struct Entry {
        const char* name;
        Creator creator;
    };

    CObjectFactory();

    std::vector<Entry> entries_;
};

}  // namespace PDU
