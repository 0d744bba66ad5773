/*
 * Publishes one list of class descriptions, finds descriptions by name and gives default answers
 * for operations a derived class may override. The list is referred to, not owned, so
 * clearClassList has to run before its memory goes away.
 */
#include "pla/iclassclass.h"

#include <atomic>

#include "seri/cutilities.h"
#include "fatal/assertionfailed.h"

namespace PLA {

namespace {
std::atomic<IClassClass::ClassList*> g_list{nullptr};
}  // namespace

bool IClassClass::loadFromArchive(uint16_t, SERI::IComplexType*) { return false; }
// Nothing is patched, yet this counts as success, unlike the other defaults here.
bool IClassClass::patchObjectIds(const ObjectIdPairs&) { return true; }
bool IClassClass::removeObject(uint16_t, bool) { return false; }
bool IClassClass::loadObject(SERI::IComplexType*&, uint16_t, SERI::IComplexTypeFactory*, const char*) { return false; }
bool IClassClass::updateAll(const MMU::CRcPtr<PLAI::IInstanceUpdateOperator>&) { return false; }
bool IClassClass::storeObject(SERI::IComplexType*) { return false; }

void IClassClass::setClassList(ClassList* list) {
    ClassList* expected = nullptr;
    // A null list fails the check, and so does a second one unless clearClassList ran in between.
    TQX_CHECK(list != nullptr && g_list.compare_exchange_strong(expected, list));
}

void IClassClass::clearClassList() { g_list.store(nullptr); }

IClassClass* IClassClass::findByName(const std::string& name) {
    ClassList* list = g_list.load();
    TQX_CHECK(list != nullptr);
    return findIn(*list, name);
}

IClassClass* IClassClass::findIn(const ClassList& list, const std::string& name) {
    std::string key = name;
    // Only the key is converted, so getTypeName has to return upper case to match.
    SERI::CUtilities::toUpper(key);
    for (IClassClass* c : list)
        if (c->getTypeName() == key) return c;
    return nullptr;
}

bool IClassClass::compareByName(IClassClass* a, IClassClass* b) { return a->getTypeName() < b->getTypeName(); }

bool IClassClass::isSingleComponent(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.size() > 127) return false;
    // The cast keeps bytes from 0x80 up from counting as control characters where char is signed.
    for (char c : name)
        if (c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || static_cast<unsigned char>(c) < 0x20)
            return false;
    return true;
}

}  // namespace PLA
