/*
 * Provides the objects that the format tests stream. In each class describeAttributes wraps
 * pointers to the members in short-lived attribute objects and hands them to the context, so the
 * same method serves writing and reading. The order of those calls is the order of the fields in
 * the stream, and changing it breaks the expected texts. Nested objects are raw pointers: the
 * factory creates them by class name on reading, and the destructor of the holder deletes them.
 */
#pragma once
// Small serialisable classes shared by the format tests.
#include <map>
#include <string>
#include <vector>

#include "bti/cbytearray.h"
#include "seri/attributes.h"
#include "seri/ccomplexattribute.h"
#include "seri/ccomplexcollection.h"
#include "seri/ccomplexmap.h"
#include "seri/csimpleattribute.h"
#include "seri/csimplecollection.h"
#include "seri/csimpleoptionalattribute.h"
#include "seri/icomplextype.h"
#include "seri/icomplextypefactory.h"
#include "seri/isercontext.h"

namespace seri_tests {

namespace seritest {

using namespace SERI;

class Part : public IComplexType {
public:
    int32_t count = 0;
    const char* getClassName() override { return "Part"; }
    void describeAttributes(ISerContext& c) override {
        CSimpleAttribute<int32_t> a("Count", &count, true);
        c.addSimpleAttribute(a);
    }
    uint16_t getObjectId() override { return id; }
    void setObjectId(uint16_t v) override { id = v; }
    // Not an attribute: it travels through getObjectId and setObjectId. The reference test sets 11
    // and 12 here and expects the references to report them.
    uint16_t id = 0;
};

// Has no attributes and a fixed id of 0; an id that is read is dropped.
class Other : public IComplexType {
public:
    const char* getClassName() override { return "Other"; }
    void describeAttributes(ISerContext&) override {}
    uint16_t getObjectId() override { return 0; }
    void setObjectId(uint16_t) override {}
};

// Creates "Part" and "Other"; anything else is unknown.
class TestFactory : public IComplexTypeFactory {
public:
    // The caller owns the new object. Null for an unknown name lets tests provoke a failure, as
    // with the element class "Nope" in the text format test.
    IComplexType* create(const std::string& name) override {
        if (name == "Part") return new Part;
        if (name == "Other") return new Other;
        return nullptr;
    }
    // The attributes take a pointer to the factory, so one static instance serves as a target that
    // stays valid between tests.
    static TestFactory* instance() {
        static TestFactory f;
        return &f;
    }
};

// Owns child and the Parts in items through raw pointers. Pass it by reference, since a copy would
// delete the same objects a second time.
class Sample : public IComplexType {
public:
    ~Sample() override {
        delete child;
        for (Part* p : items) delete p;
    }
    std::string name;
    uint16_t speed = 0;
    std::vector<int32_t> values;
    IComplexType* child = nullptr;
    std::vector<Part*> items;
    uint16_t id = 0;
    int32_t version = 0;

    const char* getClassName() override { return "Sample"; }
    void describeAttributes(ISerContext& c) override {
        CSimpleAttribute<std::string> a("Name", &name, true);
        c.addSimpleAttribute(a);
        CSimpleAttribute<uint16_t> b("Speed", &speed, true);
        c.addSimpleAttribute(b);
        CSimpleCollection<std::vector<int32_t>> v("Values", &values);
        c.addCollection(v);
        // The address of the pointer is passed, not the object, so that reading can put a new
        // object or null in its place.
        CComplexAttribute ch("Child", &child, TestFactory::instance());
        c.addComplexAttribute(ch);
        CComplexCollection<Part> it("Items", &items, TestFactory::instance());
        c.addCollection(it);
    }
    uint16_t getObjectId() override { return id; }
    int32_t getVersion() override { return version; }
    void setObjectId(uint16_t v) override { id = v; }
    void setVersion(int32_t v) override { version = v; }

    // Expects a fresh Sample: child is overwritten without being deleted, and the Part is appended
    // to items. The id 7 shows up in the expected text "Sample 7 ".
    static void fill(Sample& s) {
        s.id = 7;
        s.version = 2;
        s.name = "abc";
        s.speed = 1200;
        s.values = {1, -2};
        auto* p = new Part;
        p->count = 3;
        s.child = p;
        auto* q = new Part;
        q->count = 4;
        s.items.push_back(q);
    }
    // Compares Parts by count and leaves their ids out. A child that is not a Part is treated like
    // a missing one.
    bool sameAs(const Sample& o) const {
        if (name != o.name || speed != o.speed || values != o.values || id != o.id || version != o.version)
            return false;
        auto* a = dynamic_cast<Part*>(child);
        auto* b = dynamic_cast<Part*>(o.child);
        if ((a == nullptr) != (b == nullptr) || (a && a->count != b->count)) return false;
        // The sizes are compared first, because the loop indexes both lists with the same counter.
        if (items.size() != o.items.size()) return false;
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i]->count != o.items[i]->count) return false;
        return true;
    }
};

// A long and a string, as in the binary examples.
class CFoo : public IComplexType {
public:
    int32_t speed = 5;
    std::string text = "ab";
    uint16_t id = 7;
    const char* getClassName() override { return "CFoo"; }
    void describeAttributes(ISerContext& c) override {
        CSimpleAttribute<int32_t> a("Speed", &speed, true);
        c.addSimpleAttribute(a);
        CSimpleAttribute<std::string> b("Text", &text, true);
        c.addSimpleAttribute(b);
    }
    uint16_t getObjectId() override { return id; }
    void setObjectId(uint16_t v) override { id = v; }
};

// Every value type the attributes carry, with an optional one and a map.
class AllTypes : public IComplexType {
public:
    // The Parts in the map belong to this object, including those a test adds by hand.
    ~AllTypes() override {
        for (auto& e : map) delete e.second;
    }
    // Holds a quote and a backslash, so a format that does not escape them cannot bring the text
    // back unchanged.
    std::string s = "q\"b\\x";
    int32_t l = -123456;
    // Larger than 2147483647, so a detour through a signed 32-bit number would show.
    uint32_t ul = 4000000000u;
    bool b = true;
    float f = 2.5f;
    // Far too small for a float; passing through one would turn it into zero.
    double d = -1.0e-300;
    int16_t sh = -2;
    // The largest 16-bit value, which would come back as -1 if it were treated as signed.
    uint16_t us = 65535;
    BTI::CByteArray bytes;
    int32_t optional = 10;
    // An empty string and one with a space test that the elements stay apart when they are written
    // in a row.
    std::vector<std::string> strings = {"x", "", "y z"};
    std::vector<double> doubles = {0.5, 1e10};
    std::map<std::string, Part*> map;

    const char* getClassName() override { return "AllTypes"; }
    void describeAttributes(ISerContext& c) override {
        CSimpleAttribute<std::string> a1("S", &s, true);
        c.addSimpleAttribute(a1);
        CSimpleAttribute<int32_t> a2("L", &l, true);
        c.addSimpleAttribute(a2);
        CSimpleAttribute<uint32_t> a3("UL", &ul, true);
        c.addSimpleAttribute(a3);
        CSimpleAttribute<bool> a4("B", &b, true);
        c.addSimpleAttribute(a4);
        CSimpleAttribute<float> a5("F", &f, true);
        c.addSimpleAttribute(a5);
        CSimpleAttribute<double> a6("D", &d, true);
        c.addSimpleAttribute(a6);
        CSimpleAttribute<int16_t> a7("SH", &sh, true);
        c.addSimpleAttribute(a7);
        CSimpleAttribute<uint16_t> a8("US", &us, true);
        c.addSimpleAttribute(a8);
        CSimpleAttribute<BTI::CByteArray> a9("Bytes", &bytes, true);
        c.addSimpleAttribute(a9);
        // The last argument equals the initial value of the member, so both agree on 10.
        CSimpleOptionalAttribute<int32_t> a10("Opt", &optional, 10);
        c.addSimpleAttribute(a10);
        CSimpleCollection<std::vector<std::string>> a11("Strings", &strings);
        c.addCollection(a11);
        CSimpleCollection<std::vector<double>> a12("Doubles", &doubles);
        c.addCollection(a12);
        CComplexMap<std::string, Part> a13("Map", &map, TestFactory::instance());
        c.addCollection(a13);
    }
    uint16_t getObjectId() override { return 1; }
    void setObjectId(uint16_t) override {}
};

// Two collections of numbers, the first of which the XML forms may leave out.
class Steps : public IComplexType {
public:
    // Starts with an element, so a reader that leaves the list alone can be told from one that
    // empties it.
    std::vector<int32_t> optional = {5};
    std::vector<int32_t> mandatory;
    const char* getClassName() override { return "Steps"; }
    void describeAttributes(ISerContext& c) override {
        // The flag is given for the first list; the second call relies on the default.
        addCollection(c, "Optional", optional, kMayBeLeftOut);
        addCollection(c, "Mandatory", mandatory);
    }
    uint16_t getObjectId() override { return 0; }
    void setObjectId(uint16_t) override {}
};

}  // namespace seritest

}  // namespace seri_tests
