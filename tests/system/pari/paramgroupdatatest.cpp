// The authored parameter groups, the import files "<group>1.xml" of the working
// folder: each loads as its group through the XML environment reader, and together they give every catalogue
// parameter exactly one owner, with its catalogue type and defaults within limits.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "paramgroupnames.h"
#include "pari/cparaminfo.h"
#include "pari/cparameter.h"
#include "pari/cparametereepromarchive.h"
#include "pari/cparamsetpacker.h"
#include "pari/crwparamset.h"
#include "pari/cvariant.h"
#include "seri/cstringbufferreader.h"
#include "seri/cxmlenv2objstreamer.h"

using MMU::CRcPtr;
using namespace PARI;
using pari_tests::kGroups;

#ifndef TQX_APPDATA_DIR
#error "TQX_APPDATA_DIR must name data/AppData"
#endif

namespace {

std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

}  // namespace

TEST(ParamGroupData, EveryGroupLoadsAndEveryParameterHasOneOwner) {
    std::map<int32_t, std::string> owner;
    int groups = 0;
    for (const std::string group : kGroups) {
        // The import file of object 1 of the group's class.
        const std::filesystem::path file = std::filesystem::path(TQX_APPDATA_DIR) / (group + "1.xml");
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        const std::string text = slurp(file);
        ++groups;
        CParamSetPacker packer(group);
        {
            SERI::CStringBufferReader reader(text.data(), static_cast<int32_t>(text.size()));
            SERI::CXMLENV2ObjStreamer in(&reader, nullptr);
            in.readComplexType(&packer);
            ASSERT_EQ(in.getState(), SERI::IStreamer::eGood) << group;
        }
        CRwParamSet& set = packer.getParameterSet();
        EXPECT_GT(set.getSize(), 0) << group;
        if (group == "SWC") {
            EXPECT_EQ(set.getParameter(1)->getValue(CParameter::TEMP, true)->asLong(), 1000);
            EXPECT_EQ(set.getParameter(1)->getMaxValue()->asLong(), 1200);
            // The thread tension runs 0 to 1 (the dial shows ten times it), its offset a part of that.
            const auto tension = set.getParameter(14);
            EXPECT_FLOAT_EQ(tension->getValue(CParameter::DEFAULT, false)->asFloat(), 0.5f);
            EXPECT_FLOAT_EQ(tension->getMinValue()->asFloat(), 0.0f);
            EXPECT_FLOAT_EQ(tension->getMaxValue()->asFloat(), 1.0f);
            const auto offset = set.getParameter(15);
            EXPECT_FLOAT_EQ(offset->getValue(CParameter::DEFAULT, false)->asFloat(), 0.0f);
            EXPECT_FLOAT_EQ(offset->getMinValue()->asFloat(), -0.4f);
            EXPECT_FLOAT_EQ(offset->getMaxValue()->asFloat(), 0.4f);
        }
        if (group == "UIIBeepTypes") {
            // The stitch regulator's sound toggle steps its beep: 1 sounds, 0 is silent, no other.
            EXPECT_EQ(set.getParameter(101)->getMinValue()->asLong(), 0);
            EXPECT_EQ(set.getParameter(101)->getMaxValue()->asLong(), 1);
        }
        if (group == "MAC") {
            EXPECT_EQ(set.getParameter(349)->getValue(CParameter::DEFAULT, false)->getDoubleVector(),
                      (std::vector<double>{-4.5, 4.5}));
            EXPECT_EQ(set.getParameter(259)->getValue(CParameter::DEFAULT, false)->asString(), "Welcome");
        }
        IParameterSet::CIterator it;
        set.begin(it);
        while (set.isValid(it)) {
            CParameter* p = set.IParameterSet::getNext(it);
            const int32_t id = p->getId();
            EXPECT_TRUE(owner.emplace(id, group).second) << p->getName() << " in " << group << " and " << owner[id];
            const CVariant* def = p->getValue(CParameter::DEFAULT, false);
            ASSERT_NE(def, nullptr) << p->getName();
            EXPECT_EQ(def->getType(), p->getType()) << p->getName();
            const CVariant* minValue = p->getMinValue();
            const CVariant* maxValue = p->getMaxValue();
            EXPECT_EQ(minValue == nullptr, maxValue == nullptr) << p->getName();
            if (minValue != nullptr && maxValue != nullptr) {
                EXPECT_FALSE(CParameter::isOutOfRange(*def, minValue, maxValue)) << p->getName();
                EXPECT_FALSE(CVariant::greaterThan(minValue, maxValue, static_cast<uint16_t>(p->getType())))
                    << p->getName();
            }
        }
    }
    EXPECT_EQ(groups, 16);
    EXPECT_EQ(owner.size(), 660u);
    // The foot pressure, height and stepper position are published by the presser-foot pressure control.
    for (int32_t id : {160, 313, 374}) EXPECT_EQ(owner.count(id), 0u) << id;
    // The thread type is stored with the thread tension's group, whose handler leaves its change requests
    // to the thread handler.
    EXPECT_EQ(owner[502], "TTA");
    // Only by the sewing controller, while a pattern that has them is current: the darning length,
    // the cutting space, the repeat counts, the length control mode and its switches, the tapering,
    // the elongation and the density, the sibling index, the pattern's mirrors and skip count.
    for (int32_t id :
         {395, 128, 167, 22, 23, 24, 82, 61, 122, 123, 314, 301, 302, 303, 304, 520, 521, 562, 34, 37, 213})
        EXPECT_EQ(owner.count(id), 0u) << id;
    EXPECT_EQ(owner[1], "SWC");
    // What an owner reads from its own group by id: without it the reader sees no value.
    const struct {
        const char* group;
        std::vector<int32_t> ids;
        const char* reader;
    } kReadByOwner[] = {
        {"UIIBeepTypes", {84, 85, 86, 87, 88, 93, 94, 95, 96, 101, 110}, "the audio output device"},
        {"UIIFavoriteFunctions", {60}, "the favourite function"},
        {"FFY", {161}, "the feed's balance"},
        {"USC", {39}, "the upper shaft control's needle stop"},
        {"MAC", {259}, "the start-up's welcome text"},
    };
    for (const auto& r : kReadByOwner)
        for (int32_t id : r.ids) EXPECT_EQ(owner[id], r.group) << id << ", read by " << r.reader;
    CParameterEEPromArchive::destroyInstance();
}

#include "seri/cobj2xmlenvstreamer.h"
#include "seri/cstringbufferwriter.h"
#include "support/servicetable.h"

namespace pari_tests {

TEST(ParamGroupData, XmlFormKeepsEveryLayerAndLimit) {
    CParamSetPacker packer("SWC");
    auto* p = new CParameter(1, new CVariant(int32_t{800}), new CVariant(int32_t{60}), new CVariant(int32_t{1200}));
    p->setUserValue(new CVariant(int32_t{900}));
    p->setTempValue(new CVariant(int32_t{950}));
    packer.getParameterSet().addParameterObject(p);
    packer.getParameterSet().addParameterObject(new CParameter(330, new CVariant(std::vector<double>{0.5, 1.5})));

    std::string text = "<root>\r\n";
    {
        SERI::CStringBufferWriter writer(&text, nullptr, 0);
        SERI::CObj2XMLENVStreamer out(&writer, nullptr);
        out.writeComplexType(&packer);
        writer.flush();
    }
    text += "</root>\r\n";
    EXPECT_NE(text.find("<Element v=\"Parameter\">\r\n<ID>1 </ID>\r\n<Min>60 </Min>\r\n<Max>1200 </Max>\r\n"
                        "<Def>800 </Def>\r\n<Usr>900 </Usr>\r\n<Tmp>950 </Tmp>\r\n</Element>"),
              std::string::npos)
        << text;

    CParamSetPacker back("SWC");
    SERI::CStringBufferReader reader(text.data(), static_cast<int32_t>(text.size()));
    SERI::CXMLENV2ObjStreamer in(&reader, nullptr);
    in.readComplexType(&back);
    ASSERT_EQ(in.getState(), SERI::IStreamer::eGood);
    CRcPtr<CParameter> q = back.getParameter(1);
    ASSERT_FALSE(q.isNull());
    EXPECT_EQ(q->getValue(CParameter::USER, false)->asLong(), 900);
    EXPECT_EQ(q->getValue(CParameter::TEMP, false)->asLong(), 950);
    EXPECT_EQ(q->getMinValue()->asLong(), 60);
    EXPECT_EQ(back.getParameter(330)->getValue(CParameter::DEFAULT, false)->getDoubleVector(),
              (std::vector<double>{0.5, 1.5}));
    EXPECT_FALSE(back.isDirty());
}

}  // namespace pari_tests
