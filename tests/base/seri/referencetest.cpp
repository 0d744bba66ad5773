/*
 * Checks how references between objects travel through the binary streams. While the main object
 * is streamed, its references are gathered in a table, and streamReferences then handles the
 * objects behind them, so it has to come second on both the writing and the reading side. The
 * reader uses a table of its own. The second test covers streams without a table and the
 * fixed-point values.
 */
#include <gtest/gtest.h>

#include "seri/cbinarybufferreader.h"
#include "seri/cbinarybufferwriter.h"
#include "seri/cbytestream2obj.h"
#include "seri/cfixedpointvalue.h"
#include "seri/cobj2bytestream.h"
#include "seri/ireference.h"
#include "testobjects.h"
#include "support/servicetable.h"

namespace seri_tests {

using namespace seritest;

namespace {

// A reference to a Part, kept under the alias "Part".
class PartReference : public IReference {
public:
    PartReference() : IReference("PartReference", "Part") {}
    bool resolvable = true;
    // Supplies an empty Part for the stream to fill; null plays the part of a reference that
    // cannot be resolved.
    IComplexType* resolve() override { return resolvable ? new Part : nullptr; }
};

class Owner : public IComplexType {
public:
    PartReference first;
    PartReference second;
    const char* getClassName() override { return "Owner"; }
    void describeAttributes(ISerContext& c) override {
        CComplexAttribute a("First", &first);
        c.addComplexAttribute(a);
        CComplexAttribute b("Second", &second);
        c.addComplexAttribute(b);
    }
    uint16_t getObjectId() override { return 0; }
    void setObjectId(uint16_t) override {}
};

}  // namespace

TEST(ReferenceTest, ReferencedObjectsFollowTheMainObject) {
    Owner owner;
    Part p1;
    p1.id = 11;
    p1.count = 5;
    Part p2;
    p2.id = 12;
    p2.count = 6;
    owner.first.setReferencedObject(&p1);
    owner.second.setReferencedObject(&p2);
    EXPECT_EQ(owner.first.getReferencedObjectId(), 11);

    std::string data;
    {
        std::vector<IReference*> table;
        CBinaryBufferWriter w(&data, nullptr, 0);
        CObj2ByteStream s(&w, &table);
        s.streamComplexType(&owner);
        ASSERT_EQ(table.size(), 2u);
        s.streamReferences();
    }

    Owner back;
    // Set before reading, because resolve is asked later, during streamReferences.
    back.second.resolvable = false;
    std::vector<IReference*> table;
    CBinaryBufferReader r(data.data(), static_cast<int32_t>(data.size()));
    CByteStream2Obj s(&r, &table);
    s.streamComplexType(&back);
    EXPECT_EQ(back.first.getAlias(), "Part");
    // The id is known after the first pass, before there is an object behind the reference.
    EXPECT_EQ(back.second.getReferencedObjectId(), 12);
    s.streamReferences();
    ASSERT_NE(back.first.getReferencedObject(), nullptr);
    EXPECT_EQ(static_cast<Part*>(back.first.getReferencedObject())->count, 5);
    EXPECT_EQ(back.first.getReferencedObjectId(), 11);
    EXPECT_EQ(back.second.getReferencedObject(), nullptr) << "an unresolved reference is set to null";
    // This Part came from resolve, so it is deleted here. Those behind owner are the locals p1 and
    // p2 and must not be.
    back.first.deleteReferencedObject();
    EXPECT_EQ(back.first.getReferencedObject(), nullptr);
    EXPECT_TRUE(back.first != owner.second);
}

TEST(ReferenceTest, NoTableNoReferencesAndFixedPointValues) {
    Owner owner;
    std::string data;
    CBinaryBufferWriter w(&data, nullptr, 0);
    CObj2ByteStream s(&w, nullptr);
    // Without a table the reference has nowhere to go, and streamReferences has nothing to do.
    s.addReference(&owner.first);
    s.streamReferences();
    EXPECT_EQ(s.getReferenceTable(), nullptr);

    CFixedPointValue v;
    v.raw = 3072;
    s.writeValueObject(v);
    double x = -1.9999;
    s.writeDouble(x);
    // The writer is still alive, so its pending bytes have to be pushed into data before the
    // reader takes its size.
    s.flush();
    CBinaryBufferReader r(data.data(), static_cast<int32_t>(data.size()));
    CByteStream2Obj in(&r, nullptr);
    CFixedPointValue a;
    CFixedPointValue b;
    in.readValueObject(a);
    in.readValueObject(b);
    EXPECT_EQ(a.raw, 3072);
    // This fits a scale of 2048: -1.9999 * 2048 is about -4095.8, cut towards zero. Rounding would
    // give -4096.
    EXPECT_EQ(b.raw, -4095);
}

}  // namespace seri_tests
