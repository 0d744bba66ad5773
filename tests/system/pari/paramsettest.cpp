/*
 * Builds small parameter sets by hand and checks algebra, replacement, merging, observer calls,
 * value layers and the binary stream. Parameters are reference counted, and the kind of result set
 * passed in decides what it receives: a CReadParamSet shares the source's parameters, a
 * CRwParamSet gets clones. Many checks therefore compare pointers or counts and not just values.
 * For streaming, writeBinary and readBinary carry a set through a string, which two cases patch in
 * between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bti/cbytearray.h"
#include "pari/cparamidkeyset.h"
#include "pari/cparameter.h"
#include "pari/creadparamset.h"
#include "pari/crwparamset.h"
#include "pari/cvariant.h"
#include "seri/cbinarybufferreader.h"
#include "seri/cbinarybufferwriter.h"
#include "seri/cbytestream2obj.h"
#include "seri/cobj2bytestream.h"
#include "support/servicetable.h"

namespace pari_tests {

using MMU::CRcPtr;
using PARI::CParameter;
using PARI::CReadParamSet;
using PARI::CRwParamSet;
using PARI::CVariant;
using PARI::IParameterSet;

namespace {

// Long parameters: 1 SEW_MAX_SPEED (flags 0x0B), 2 EBY_MAX_SPEED (0x07),
// 17 SEW_COMBINATION_ID (0), 22 SEW_COMBINATION_REPEAT_COUNT (0x0B).
CParameter* longParam(uint16_t id, int32_t def) {
    // The limits are 0 and 1000 for each of these parameters; the clamping checks in
    // LayerOperations rest on them.
    return new CParameter(id, new CVariant(def), new CVariant(int32_t{0}), new CVariant(int32_t{1000}));
}

std::vector<int32_t> ids(const IParameterSet& set) {
    std::vector<int32_t> out;
    IParameterSet::CIterator it;
    set.begin(it);
    // getNextId advances and returns in one call, with -1 as the end mark.
    for (int32_t id = set.getNextId(it); id != -1; id = set.getNextId(it)) out.push_back(id);
    return out;
}

// Keeps one entry per call, in call order, so a repeated or unexpected notification shows up in
// the comparison.
struct Recorder : CParameter::CParameterCB {
    void onParameterChanged(CParameter* p) override { calls.push_back(p->getId()); }
    std::vector<int32_t> calls;
};

std::string writeBinary(IParameterSet& set) {
    std::string bytes;
    {
        SERI::CBinaryBufferWriter writer(&bytes, nullptr, 0);
        SERI::CObj2ByteStream out(&writer, nullptr);
        out.writeComplexType(&set);
        // Flushed before the string is returned, so that no output stays behind in the writer.
        writer.flush();
    }
    return bytes;
}

bool readBinary(const std::string& bytes, IParameterSet& set) {
    SERI::CBinaryBufferReader reader(bytes.data(), static_cast<int32_t>(bytes.size()));
    SERI::CByteStream2Obj in(&reader, nullptr);
    in.readComplexType(&set);
    // A failure while reading shows in the stream's state, so it is asked only after the set has
    // been read.
    return in.getState() == SERI::IStreamer::eGood;
}

}  // namespace

TEST(ParamSet, Algebra) {
    CRwParamSet a, b;
    a.addParameterObject(longParam(1, 10));
    a.addParameterObject(longParam(2, 20));
    b.addParameterObject(longParam(2, 200));
    b.addParameterObject(longParam(3, 300));

    CReadParamSet u, d, i;
    a.unite(b, u);
    EXPECT_EQ(ids(u), (std::vector<int32_t>{1, 2, 3}));
    // The qualified call yields the plain pointer, while getParameter of CRwParamSet itself gives
    // a counted reference.
    EXPECT_EQ(u.getParameter(2).get(), a.IParameterSet::getParameter(2));  // shared, this set wins
    a.symmetricDifference(b, d);
    EXPECT_EQ(ids(d), (std::vector<int32_t>{1, 3}));
    a.intersection(b, i);
    EXPECT_EQ(ids(i), (std::vector<int32_t>{2}));
    // Id 2 has the default 20 in a and 200 in b; 20 shows that the set the method is called on
    // supplies the parameter.
    EXPECT_EQ(i.getParameter(2)->getValue(CParameter::DEFAULT, false)->asLong(), 20);

    PARI::CParamIdKeySet keys(u);
    EXPECT_TRUE(keys.contains(3));
    EXPECT_FALSE(keys.contains(4));
}

TEST(ParamSet, ResultKindsDecideCloneOrShare) {
    CRwParamSet src;
    src.addParameterObject(longParam(1, 10));
    src.IParameterSet::getParameter(1)->setUserValue(new CVariant(int32_t{11}));
    src.addParameterObject(longParam(2, 20));
    CRwParamSet clones;
    // Only id 1 has a USER value, so id 2 is left out of the selection.
    src.selectUserValues(clones);
    EXPECT_EQ(ids(clones), (std::vector<int32_t>{1}));
    clones.IParameterSet::getParameter(1)->setTempValue(new CVariant(int32_t{99}));
    // The TEMP value went to the clone and must not appear in the source.
    EXPECT_FALSE(src.IParameterSet::getParameter(1)->isLayerSet(CParameter::TEMP));
    CReadParamSet shared;
    src.selectUserValues(shared);
    EXPECT_EQ(shared.getParameter(1).get(), src.IParameterSet::getParameter(1));
}

TEST(ParamSet, ReplaceAndRemove) {
    CRwParamSet set;
    // This extra reference keeps the parameter alive after the set replaces it, so its count can
    // still be read: 2 while it is a member, 1 afterwards.
    CRcPtr<CParameter> first(longParam(1, 10));
    set.addParameterRef(first);
    EXPECT_EQ(first->getRefCount(), 2u);
    set.addParameterObject(longParam(1, 11));
    EXPECT_EQ(first->getRefCount(), 1u);  // released by the set
    EXPECT_EQ(set.getSize(), 1);
    // Taking removes the parameter from the set but hands it to the caller, who can go on using
    // it.
    CRcPtr<CParameter> taken = set.takeParameter(1);
    EXPECT_EQ(taken->getValue(CParameter::DEFAULT, false)->asLong(), 11);
    EXPECT_EQ(set.getSize(), 0);
    set.removeParameter(5);  // absent: nothing
}

TEST(ParamSet, MergeOfReadWriteSet) {
    CRwParamSet mine, other;
    mine.addParameterObject(longParam(1, 10));
    mine.addParameterObject(longParam(2, 20));
    // A plain pointer that holds no reference. It stays usable after the merge because replaced
    // then holds the displaced parameter.
    CParameter* formerTwo = mine.IParameterSet::getParameter(2);
    other.addParameterObject(longParam(2, 200));
    other.addParameterObject(longParam(3, 300));
    CReadParamSet replaced;
    mine.merge(other, replaced);
    EXPECT_EQ(ids(mine), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(mine.IParameterSet::getParameter(2)->getValue(CParameter::DEFAULT, false)->asLong(), 200);
    EXPECT_NE(mine.IParameterSet::getParameter(2), other.IParameterSet::getParameter(2));  // clones
    EXPECT_EQ(ids(replaced), (std::vector<int32_t>{2}));
    EXPECT_EQ(replaced.getParameter(2).get(), formerTwo);
}

TEST(ParamSet, CallbacksFollowMembership) {
    CRwParamSet set;
    Recorder rec;
    set.addParameterObject(longParam(1, 10));
    set.addObserver(&rec);
    // The reference held here lets the parameter be changed once more after its removal; the
    // record must then still have one entry.
    CRcPtr<CParameter> p = set.getParameter(1);
    p->setTempValue(new CVariant(int32_t{12}));
    EXPECT_EQ(rec.calls, (std::vector<int32_t>{1}));
    set.removeParameter(1);
    p->setTempValue(new CVariant(int32_t{13}));
    EXPECT_EQ(rec.calls.size(), 1u);
    set.addParameterObject(longParam(2, 20));  // joins while observed
    set.getParameter(2)->setTempValue(new CVariant(int32_t{21}));
    EXPECT_EQ(rec.calls, (std::vector<int32_t>{1, 2}));
}

TEST(ParamSet, LayerOperations) {
    CRwParamSet set;
    set.addParameterObject(longParam(1, 10));   // 0x0B
    set.addParameterObject(longParam(2, 20));   // 0x07
    set.addParameterObject(longParam(17, 30));  // 0
    // Gives the TEMP values 101, 102 and 117, which the commit below copies to the USER layer.
    for (int32_t id : {1, 2, 17}) set.getParameter(id)->setTempValue(new CVariant(id + 100));

    CReadParamSet changed;
    set.commitTempToUser(changed);
    EXPECT_EQ(ids(changed), (std::vector<int32_t>{1, 2, 17}));
    EXPECT_EQ(set.getParameter(17)->getValue(CParameter::USER, false)->asLong(), 117);

    CReadParamSet cleared;
    // Of the flags 0x0B, 0x07 and 0 only 0x0B contains 0x08, so TEMP is cleared for id 1 alone.
    set.clearLayerByFlags(CParameter::TEMP, cleared, 0x08);
    EXPECT_EQ(ids(cleared), (std::vector<int32_t>{1}));
    set.clearLayerOfId(CParameter::TEMP, cleared, 17);
    // The result set is added to, not emptied, by the second call: 17 joins the 1 from before.
    EXPECT_EQ(ids(cleared), (std::vector<int32_t>{1, 17}));
    // Only id 2 still has its TEMP value.
    EXPECT_EQ(set.countValues(CParameter::TEMP), 1);
    set.clearLayerAll(CParameter::USER);  // 17 lacks 0x02: stays
    EXPECT_EQ(set.countValues(CParameter::USER), 1);

    CRcPtr<CParameter> request(new CParameter(2, new CVariant(int32_t{5000})));
    // The requested 5000 is held at the maximum of 1000.
    EXPECT_EQ(set.setTempValueFrom(request.asConst())->getValue(CParameter::TEMP, true)->asLong(), 1000);
    CRcPtr<CParameter> absent(new CParameter(3, new CVariant(int32_t{1})));
    // An id the set does not hold gives a null reference and no new member.
    EXPECT_TRUE(set.setTempValueFrom(absent.asConst()).isNull());
    CRcPtr<CParameter> step(new CParameter(2, new CVariant(int32_t{-300})));
    // The step applies to the value left by the request above: 1000 - 300 = 700. Swapping the two
    // would change the result.
    EXPECT_EQ(set.addToValue(step.asConst())->getValue(CParameter::TEMP, true)->asLong(), 700);
}

TEST(ParamSet, BinaryRoundTripInIdOrder) {
    CRwParamSet set;
    set.setObjectId(4);
    set.addParameterObject(longParam(22, 5));
    set.addParameterObject(new CParameter(50, new CVariant("foot A")));
    auto* bytes = new BTI::CByteArray(2);
    set.addParameterObject(new CParameter(44, new CVariant(bytes)));
    set.addParameterObject(new CParameter(330, new CVariant(std::vector<double>{1.5, 2.5})));
    set.getParameter(22)->setUserValue(new CVariant(int32_t{6}));  // not in the plain form

    const std::string stream = writeBinary(set);
    CRwParamSet back;
    Recorder rec;
    // Reading replaces the content: id 1 and its observer link must be gone afterwards, while the
    // observer stays with the set and follows the new members.
    back.addParameterObject(longParam(1, 1));
    back.addObserver(&rec);
    CRcPtr<CParameter> dropped = back.getParameter(1);
    ASSERT_TRUE(readBinary(stream, back));
    EXPECT_EQ(ids(back), (std::vector<int32_t>{22, 44, 50, 330}));
    // Gives the default 5, since no TEMP value is set. A 6 would mean that the USER layer had
    // travelled too.
    EXPECT_EQ(back.getParameter(22)->getValue(CParameter::TEMP, true)->asLong(), 5);
    EXPECT_EQ(back.getParameter(22)->getMaxValue()->asLong(), 1000);
    EXPECT_EQ(back.getParameter(50)->getValue(CParameter::DEFAULT, false)->asString(), "foot A");
    EXPECT_EQ(back.getParameter(330)->getValue(CParameter::DEFAULT, false)->getDoubleVector().size(), 2u);
    EXPECT_EQ(back.getParameter(44)->getValue(CParameter::DEFAULT, false)->getByteArray().getLength(), 2);

    // The set observes what it read and no longer what it dropped.
    dropped->setTempValue(new CVariant(int32_t{7}));
    EXPECT_TRUE(rec.calls.empty());
    back.getParameter(22)->setTempValue(new CVariant(int32_t{8}));
    EXPECT_EQ(rec.calls, (std::vector<int32_t>{22}));
}

TEST(ParamSet, StreamWithBadIdIsRefused) {
    CRwParamSet set;
    set.addParameterObject(longParam(684, 5));
    std::string stream = writeBinary(set);
    // Patch the element's PARAM_ID (684 = 0xAC 0x02) to 0x7FFF.
    const std::string id684("\xAC\x02", 2);
    // Searches from the end, because the same two bytes could also occur earlier in the stream.
    const auto pos = stream.rfind(id684);
    ASSERT_NE(pos, std::string::npos);
    // Ids are stored low byte first, so 0x7FFF is written as FF 7F.
    stream[pos] = '\xFF';
    stream[pos + 1] = '\x7F';
    CRwParamSet back;
    EXPECT_FALSE(readBinary(stream, back));
    EXPECT_EQ(back.getSize(), 0);
}

TEST(ParamSetDeath, ResultMustBeAnotherSet) {
    CRwParamSet a, b;
    EXPECT_DEATH(a.unite(b, a), "");
    EXPECT_DEATH(a.intersection(b, b), "");
    EXPECT_DEATH(a.addParameterObject(nullptr), "");
    CRcPtr<CParameter> empty(new CParameter(1, new CVariant()));
    empty->setDefaultValue(nullptr);
    // Id 1 has to be a member here: for an absent id the call would return a null reference, as
    // LayerOperations shows, and not end the process.
    a.addParameterObject(longParam(1, 1));
    EXPECT_DEATH(a.setTempValueFrom(empty.asConst()), "");
}

TEST(ParamSet, DuplicateIdsInAStreamKeepTheFirst) {
    // 600 and 601 are bools; the second element's id is made 600 as well.
    CRwParamSet set;
    set.addParameterObject(new CParameter(600, new CVariant(true)));
    set.addParameterObject(new CParameter(601, new CVariant(false)));
    std::string stream = writeBinary(set);
    // 601 is 0x0259, stored as 59 02; changing the low byte to 58 gives 0x0258, which is 600.
    const auto pos = stream.find(std::string("\x59\x02", 2));
    ASSERT_NE(pos, std::string::npos);
    stream[pos] = '\x58';
    // Taken while set still holds its own parameter 600, so that one is part of the base count.
    const uint32_t before = CParameter::getInstanceCount(600);
    {
        CRwParamSet back;
        EXPECT_TRUE(readBinary(stream, back));
        EXPECT_EQ(ids(back), (std::vector<int32_t>{600}));
        // The first element holds true and the second false, so true proves which one was kept.
        EXPECT_TRUE(back.getParameter(600)->getValue(CParameter::DEFAULT, false)->asBool());
        EXPECT_EQ(CParameter::getInstanceCount(600), before + 1);  // the duplicate was released
    }
    // With back destroyed, its one parameter 600 is gone as well.
    EXPECT_EQ(CParameter::getInstanceCount(600), before);
}

}  // namespace pari_tests
