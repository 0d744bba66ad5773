// The sewing advice model on a UI thread over a working folder of its own: loading the file (and
// retrying while it is missing or damaged), the fabric and technique selection with the step
// model and the parameter models, the pictures and labels, and the shipped advice file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fsai/iabstractfactory.h"
#include "fsai/iarchiveaccess.h"
#include "fsawin32/cfileaccessfactory.h"
#include "msgi/imsgchannel.h"
#include "pari/cvariant.h"
#include "pla/cclassclass.h"
#include "pla/iclassclass.h"
#include "support/memoryarchive.h"
#include "support/nullsystem.h"
#include "support/tempdir.h"
#include "support/threadrunner.h"
#include "support/uithreadtest.h"
#include "support/tracecapture.h"
#include "uici/cuiparamadapter.h"
#include "uicsew/cuicsewcontrol.h"
#include "uicsew/cuicsewmuseguide.h"
#include "uicsew/cuicsewmuseguidefabric.h"
#include "uicsew/cuicsewmuseguidetechnic.h"
#include "uif/iuiftextprovider.h"

namespace uicsew_tests {

namespace {

using UICSew::CUICSewMuseGuide;
using MgFabric = CUICSewMuseGuide::CFabric;
using MgTechnic = CUICSewMuseGuide::CFabric::CTechnic;

// The XML of one technique: label, image and its parameters as "<Element ...>" texts.
std::string mgTechnic(const std::string& label, const std::vector<std::string>& parameters,
                      const std::string& image = "") {
    std::string text = "<Element v=\"CTechnic\"><Label>" + label + "</Label><Image>" + image + "</Image><Help>h" +
                       label + "</Help><Parameters v=\"ParameterSet\"><Content>";
    for (const std::string& p : parameters) text += p;
    return text + "</Content></Parameters></Element>";
}

std::string mgParam(int id, const std::string& value) {
    return "<Element v=\"Parameter\"><ID>" + std::to_string(id) + "</ID><Tmp>" + value + "</Tmp></Element>";
}

std::string mgFabric(const std::string& label, const std::vector<std::string>& technics, const std::string& image = "",
                     const std::string& size = "") {
    std::string text = "<Element v=\"Fabric\"><Label>" + label + "</Label><Image>" + image + "</Image><Help>" + label +
                       "Help</Help><Technics" + (size.empty() ? "" : " SIZE=\"" + size + "\"") + ">";
    for (const std::string& t : technics) text += t;
    return text + "</Technics></Element>";
}

std::string mgFile(const std::vector<std::string>& fabrics, const std::string& size = "") {
    std::string text =
        "<root><SewMuseGuide ID=\"1\" VERSION=\"0\"><Fabrics" + (size.empty() ? "" : " SIZE=\"" + size + "\"") + ">";
    for (const std::string& f : fabrics) text += f;
    return text + "</Fabrics></SewMuseGuide></root>";
}

// Five fabrics; the second has three techniques, of which only the second names a thread.
std::string mgFiveFabrics() {
    return mgFile({mgFabric("Batiste", {mgTechnic("Seam", {mgParam(43, "1")})}),
                   mgFabric("Cotton", {mgTechnic("Seam", {mgParam(43, "1")}),
                                       mgTechnic("Overcast", {mgParam(43, "5"), mgParam(530, "polyester 100")}),
                                       mgTechnic("Hem", {mgParam(43, "4")})}),
                   mgFabric("Canvas", {}, "NoSuchPicture"), mgFabric("Denim", {}), mgFabric("Jersey", {})});
}

class MuseGuideModelTest : public testsupport::UiThreadTest {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        std::filesystem::create_directories(dir_.file("AppData"));
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(dir_.file("prog")));
        ui_ = threads_.thread("WinThread", 21);
        onUi([this] { control_ = std::make_unique<UICSew::CUICSewControl>(); });
    }
    void TearDown() override {
        onUi([this] {
            if (model_ != nullptr) model_->terminate();  // the last release deletes it
            control_.reset();
        });
        FSAI::IAbstractFactory::deleteInstance();
    }
    void writeFile(const std::string& text) { dir_.write("AppData/SewMuseGuide1.xml", text); }
    CUICSewMuseGuide& model() {
        if (model_ == nullptr) {
            onUi([this] {
                model_ = new CUICSewMuseGuide(control_.get());
                ASSERT_TRUE(model_->create());
            });
        }
        return *model_;
    }
    // The fabric selection's maximum, read on the UI thread (it loads).
    float maximum() {
        float result = 0;
        onUi([&] { result = model().maximum(); });
        return result;
    }
    std::string labelOf(UIF::CUIFModel* item) {
        UIF::IUIFTextProvider* text = item != nullptr ? item->textProvider() : nullptr;
        return text == nullptr ? "<none>" : text->text() == nullptr ? "<empty>" : text->text();
    }

    testsupport::NullSystemMGR system_;
    testsupport::TempDir dir_;
    std::unique_ptr<UICSew::CUICSewControl> control_;
    CUICSewMuseGuide* model_ = nullptr;
};

}  // namespace

TEST_F(MuseGuideModelTest, WithoutAFileEveryAccessTriesAgainAndTheListStaysEmpty) {
    testsupport::TraceCapture trace;
    CUICSewMuseGuide& m = model();
    onUi([&] {
        EXPECT_EQ(m.maximum(), -1.0f);
        EXPECT_EQ(m.minimum(), 0.0f);
        EXPECT_EQ(m.value(), -1.0f);
        EXPECT_EQ(m.modelForValue(0), nullptr);
    });
    EXPECT_EQ(trace.count("UICSew/Error/Default> Failed to load: SewMuseGuide1.xml"), 4);
    EXPECT_FALSE(m.isLoaded());

    // The file arrives: the next access reads it, and later ones read nothing more.
    writeFile(mgFiveFabrics());
    EXPECT_EQ(maximum(), 4.0f);
    EXPECT_TRUE(m.isLoaded());
    std::filesystem::remove(dir_.file("AppData/SewMuseGuide1.xml"));
    trace.clear();
    EXPECT_EQ(maximum(), 4.0f);
    EXPECT_FALSE(trace.contains("Failed to load"));
}

TEST_F(MuseGuideModelTest, TheSelectionDrivesTheStepAndTechniqueModels) {
    writeFile(mgFiveFabrics());
    CUICSewMuseGuide& m = model();
    onUi([&] {
        EXPECT_EQ(m.maximum(), 4.0f);  // setValue alone does not load
        UIF::CUIFValueModel* step = m.stepModel();
        UIF::CUIFValueModel* technics = m.techniqueModel();
        EXPECT_EQ(step->minimum(), 0.0f);
        EXPECT_EQ(step->maximum(), 2.0f);
        struct Case {
            float fabric;
            int32_t selected;
            float step;
            float technicMaximum, technicMinimum, technicValue;
        };
        const Case cases[] = {
            {1.0f, 1, 1.0f, 2.0f, 0.0f, -1.0f},    // Cotton: three techniques, none chosen
            {-1.0f, -1, 0.0f, 0.0f, -1.0f, 0.0f},  // none: the technique model has no target
            {7.9f, 7, 0.0f, 0.0f, -1.0f, 0.0f},    // past the end: kept, but no target
            {0.9f, 0, 1.0f, 0.0f, 0.0f, -1.0f},    // truncated toward zero
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.fabric);
            m.valueModel()->setValue(c.fabric);
            EXPECT_EQ(m.selectedFabric(), c.selected);
            EXPECT_EQ(m.value(), static_cast<float>(c.selected));
            EXPECT_EQ(step->value(), c.step);
            EXPECT_EQ(technics->maximum(), c.technicMaximum);
            EXPECT_EQ(technics->minimum(), c.technicMinimum);
            EXPECT_EQ(technics->value(), c.technicValue);
        }

        // A technique chosen through the technique model, also one past the end.
        m.valueModel()->setValue(1.0f);
        technics->setValue(2.0f);
        EXPECT_EQ(m.selectedTechnique(), 2);
        EXPECT_EQ(step->value(), 2.0f);
        technics->setValue(5.0f);
        EXPECT_EQ(m.selectedTechnique(), 5);
        EXPECT_EQ(step->value(), 2.0f);
        technics->setValue(-1.0f);
        EXPECT_EQ(step->value(), 1.0f);

        // The selected fabric is the active one; a fabric's list truncates toward zero.
        auto* cotton = static_cast<MgFabric*>(m.modelForValue(1.0f));
        EXPECT_TRUE(cotton->isActive());
        EXPECT_FALSE(static_cast<MgFabric*>(m.modelForValue(0.0f))->isActive());
        EXPECT_EQ(cotton->modelForValue(-0.5f), cotton->techniques()[0]);
        EXPECT_EQ(cotton->modelForValue(3.0f), nullptr);
        EXPECT_EQ(cotton->modelForValue(-1.0f), nullptr);
        EXPECT_STREQ(cotton->helpId(), "CottonHelp");

        // Applying with the fabric index out of range does nothing.
        m.valueModel()->setValue(7.9f);
        m.applySelected();
        for (MgTechnic* technic : cotton->techniques()) EXPECT_EQ(technic->applyState(), MgTechnic::kIdle);
    });
}

TEST_F(MuseGuideModelTest, AParameterModelFollowsTheSelectedTechnique) {
    writeFile(mgFiveFabrics());
    CUICSewMuseGuide& m = model();
    onUi([&] {
        m.maximum();
        auto* thread = static_cast<UICI::CUIParamAdapter*>(m.parameterModel(530));
        EXPECT_EQ(m.parameterModel(530), thread);  // one model per id
        auto shown = [&]() -> std::string {
            if (thread->parameter().isNull()) return "<none>";
            return thread->parameter()->getValue(PARI::CParameter::TEMP, true)->asString();
        };
        m.valueModel()->setValue(1.0f);
        EXPECT_EQ(shown(), "<none>");
        m.techniqueModel()->setValue(0.0f);  // the seam names no thread
        EXPECT_EQ(shown(), "<none>");
        m.techniqueModel()->setValue(1.0f);
        EXPECT_EQ(shown(), "polyester 100");
        m.techniqueModel()->setValue(5.0f);  // past the end
        EXPECT_EQ(shown(), "<none>");
        m.techniqueModel()->setValue(1.0f);
        m.valueModel()->setValue(0.0f);  // another fabric: nothing chosen there yet
        EXPECT_EQ(shown(), "<none>");
        EXPECT_EQ(m.selectedTechnique(), -1);
    });
}

TEST_F(MuseGuideModelTest, APictureHidesTheLabelOfAFabricAndATechniqueWithoutOneShowsIt) {
    writeFile(mgFile({mgFabric("Plain", {mgTechnic("Seam", {}), mgTechnic("", {})}),
                      mgFabric("Pictured", {mgTechnic("Hem", {}, "NoSuchPicture")}, "NoSuchPicture")}));
    CUICSewMuseGuide& m = model();
    onUi([&] {
        auto* plain = static_cast<MgFabric*>(m.modelForValue(0));
        auto* pictured = static_cast<MgFabric*>(m.modelForValue(1));
        EXPECT_EQ(plain->bitmap(), nullptr);
        EXPECT_EQ(labelOf(plain), "Plain");
        EXPECT_NE(pictured->bitmap(), nullptr);  // made without asking whether it exists
        EXPECT_EQ(labelOf(pictured), "<empty>");
        // A technique's picture must exist; without one its label shows.
        EXPECT_EQ(pictured->techniques()[0]->bitmap(), nullptr);
        EXPECT_EQ(labelOf(pictured->techniques()[0]), "Hem");
        EXPECT_EQ(labelOf(plain->techniques()[0]), "Seam");
        EXPECT_EQ(labelOf(plain->techniques()[1]), "<empty>");
        EXPECT_EQ(plain->techniques()[1]->helpId(), std::string("h"));
    });
}

// A damaged file is refused by the reader; the program goes on with what was read, and every
// later access reads the file again into an empty list.
TEST_F(MuseGuideModelTest, ADamagedFileLeavesWhatWasReadAndIsReadAgainAtTheNextAccess) {
    const std::string good = mgFabric("Good", {mgTechnic("Seam", {mgParam(43, "1")})});
    const std::string complete = mgFile({good, good});
    struct Case {
        const char* what;
        std::string text;
        float maximum;  // after each access
        bool failed;    // "Failed to load: " written
    };
    const Case cases[] = {
        // The fabric read up to the failure stays in the list.
        {"missing label",
         mgFile({good, "<Element v=\"Fabric\"><Image></Image><Help></Help><Technics></Technics></Element>"}), 1.0f,
         true},
        {"unknown parameter id", mgFile({good, mgFabric("Odd", {mgTechnic("Seam", {mgParam(9999, "1")})})}), 1.0f,
         true},
        {"truncated", complete.substr(0, complete.size() / 2), -1.0f, true},
        // The item is skipped, the rest read.
        {"v null", mgFile({good, "<Element v=\"null\"><Label>x</Label></Element>", good}), 1.0f, false},
        // The reader counts the elements present; a larger SIZE changes nothing.
        {"fabrics SIZE too large", mgFile({good, good}, "3"), 1.0f, false},
        {"technics SIZE too large", mgFile({good, mgFabric("Short", {mgTechnic("Seam", {})}, "", "2")}), 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(c.text);
        testsupport::TraceCapture trace;
        onUi([&] {
            model_ = new CUICSewMuseGuide(control_.get());
            ASSERT_TRUE(model_->create());
            for (int access = 0; access < 3; ++access) {
                EXPECT_EQ(model_->maximum(), c.maximum);
                EXPECT_EQ(model_->modelForValue(c.maximum) != nullptr, c.maximum >= 0);
            }
            EXPECT_EQ(model_->isLoaded(), !c.failed);
            model_->terminate();
            model_ = nullptr;
        });
        EXPECT_EQ(trace.count("Failed to load: SewMuseGuide1.xml"), c.failed ? 6 : 0);
    }
}

TEST_F(MuseGuideModelTest, TheShippedAdviceLoadsQuietly) {
    std::filesystem::copy_file(TQX_APPDATA_DIR "/SewMuseGuide1.xml", dir_.file("AppData/SewMuseGuide1.xml"));
    testsupport::TraceCapture trace;
    CUICSewMuseGuide& m = model();
    EXPECT_EQ(maximum(), 11.0f);
    EXPECT_TRUE(m.isLoaded());
    EXPECT_FALSE(trace.contains("/Error/")) << trace.text();
    EXPECT_FALSE(trace.contains("/Warning/")) << trace.text();
    // Every technique selects a stitch of the library's four folders, names a foot the machine
    // knows, and every help page it names is there.
    const auto source = [](const std::string& path) {
        std::ifstream file(std::string(TQX_SOURCE_DIR) + "/" + path);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    };
    std::string stitches;
    for (const char* folder : {"practical", "buttonhole", "quilt", "decorative"})
        stitches += source(std::string("data/stitches/") + folder + "/" + folder + ".txt");
    std::string feet;
    for (const char* foot : {"Zigzag", "BlindHem", "Darning", "3A", "Regulator"})
        feet += source(std::string("data/AppData/TQX_PFT_") + foot + "1.xml");
    const auto page = [](const std::string& name) {
        return std::filesystem::exists(std::string(TQX_SOURCE_DIR) + "/data/ui/pages/" + name);
    };
    const auto text = [](MgTechnic* technic, uint16_t id) {
        const PARI::CVariant* v = technic->parameter(id)->getValue(PARI::CParameter::TEMP, true);
        if (v->isString()) return v->asString();
        std::string out;
        v->toString(out);
        return out;
    };
    onUi([&] {
        for (MgFabric* fabric : m.fabrics()) {
            SCOPED_TRACE(fabric->label());
            EXPECT_GE(fabric->techniques().size(), 2u);
            EXPECT_LE(fabric->techniques().size(), 4u);
            EXPECT_TRUE(page(fabric->help() + ".htm"));
            for (MgTechnic* technic : fabric->techniques()) {
                SCOPED_TRACE(technic->label());
                for (uint16_t id : {14, 43, 55, 528, 529, 530, 531, 538, 539, 540, 541, 542, 543, 544, 545})
                    ASSERT_TRUE(PARI::parameterHasValue(technic->parameter(id), PARI::CParameter::TEMP, true)) << id;
                EXPECT_TRUE(page(std::string(technic->helpId()) + ".htm"));
                for (uint16_t id : {539, 540, 541, 543, 544, 545}) EXPECT_TRUE(page(text(technic, id))) << id;
                const int32_t number = technic->parameter(43)->getValue(PARI::CParameter::TEMP, true)->asLong();
                const std::string line = " " + std::to_string(number) + " ";
                bool found = false;
                for (size_t at = stitches.find("\nstitch "); at != std::string::npos;
                     at = stitches.find("\nstitch ", at + 1)) {
                    const size_t second = stitches.find(' ', at + 8);
                    found = found || stitches.compare(second, line.size(), line) == 0;
                }
                EXPECT_TRUE(found) << number;
                EXPECT_NE(feet.find("<e>" + text(technic, 531) + "</e>"), std::string::npos) << text(technic, 531);
            }
        }
    });
}

// The object store imports the file once and keeps the advice in its own form; a damaged record
// is read again from the factory data into an empty list.
TEST_F(MuseGuideModelTest, TheStoreKeepsTheAdviceAndRestoresADamagedRecord) {
    std::filesystem::copy_file(TQX_APPDATA_DIR "/SewMuseGuide1.xml", dir_.file("AppData/SewMuseGuide1.xml"));
    std::filesystem::create_directories(dir_.file("AppData/Factory"));
    std::filesystem::copy_file(TQX_APPDATA_DIR "/SewMuseGuide1.xml", dir_.file("AppData/Factory/SewMuseGuide1.xml"));
    testsupport::MemoryArchive archive;
    PLA::IClassClass::ClassList classes;
    auto* store = new PLA::CClassClass(nullptr, 310, "SewMuseGuide", "MuseGuide.oba", "SewMuseGuide", ".xml");
    store->setArchive(&archive);
    classes.push_back(store);
    PLA::IClassClass::setClassList(&classes);
    // What a technique shows, its pattern number first.
    auto summary = [](CUICSewMuseGuide& m) {
        std::ostringstream out;
        for (MgFabric* fabric : m.fabrics())
            for (MgTechnic* technic : fabric->techniques()) {
                out << fabric->label() << "/" << technic->label() << ":";
                for (uint16_t id : {43, 14, 530, 538})
                    if (PARI::parameterHasValue(technic->parameter(id), PARI::CParameter::TEMP, true)) {
                        std::string text;
                        technic->parameter(id)->getValue(PARI::CParameter::TEMP, true)->toString(text);
                        out << " " << text;
                    }
                out << "\n";
            }
        return out.str();
    };
    std::vector<std::string> seen;
    testsupport::TraceCapture trace;
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        if (run == 2) {
            // Imported, then read from the store, both quietly.
            EXPECT_FALSE(trace.contains("/Error/")) << trace.text();
            EXPECT_FALSE(trace.contains("/Warning/")) << trace.text();
            archive.records.begin()->second.resize(archive.records.begin()->second.size() / 2);
        }
        onUi([&] {
            auto* m = new CUICSewMuseGuide(control_.get());
            ASSERT_TRUE(m->create());
            SERI::IComplexType* object = m;
            EXPECT_TRUE(store->loadObject(object, 1, nullptr, nullptr));
            EXPECT_EQ(m->fabrics().size(), 12u);
            seen.push_back(summary(*m));
            m->terminate();
        });
    }
    EXPECT_FALSE(std::filesystem::exists(dir_.file("AppData/SewMuseGuide1.xml")));  // imported
    EXPECT_EQ(seen[1], seen[0]);
    EXPECT_EQ(seen[2], seen[0]);
    EXPECT_NE(seen[0].find("Jeans/Topstitch: 1 "), std::string::npos) << seen[0];
    EXPECT_TRUE(trace.contains("restored from the factory data")) << trace.text();
    PLA::IClassClass::clearClassList();
    delete store;
}

}  // namespace uicsew_tests
