#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "msgi/imsgchannel.h"
#include "support/fileaccess.h"
#include "support/servicetable.h"
#include "support/tempdir.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "tcs/clogtofilecontroller.h"
#include "tcs/clogtofilewriter.h"
#include "tcs/cmsgtcsenablelogtofile.h"
#include "tcs/cmsgtcswritelogtofile.h"

namespace tcs_tests {

using TCS::CLogToFileController;
using TCS::CLogToFileWriter;

namespace {

TEST(LogToFileRow, ValuesBecomeTextAsLongAsTheyFit) {
    struct Case {
        const char* name;
        void (*write)(BTI::ITypedWriter&);
        std::string row;
    };
    static const std::string kLong(600, 'x');
    const Case cases[] = {
        {"float", [](BTI::ITypedWriter& w) { w << 2.5f; }, "2.50"},
        {"double", [](BTI::ITypedWriter& w) { w << 2.5; }, "2.500000"},
        {"int16", [](BTI::ITypedWriter& w) { w << static_cast<int16_t>(-3); }, "-3"},
        {"uint8", [](BTI::ITypedWriter& w) { w << static_cast<uint8_t>(66); }, "B"},
        {"uint32", [](BTI::ITypedWriter& w) { w << static_cast<uint32_t>(0xFFFFFFFF); }, "-1"},
        {"bool", [](BTI::ITypedWriter& w) { w << true << false; }, "10"},
        {"joined", [](BTI::ITypedWriter& w) { w << "a" << '\t' << static_cast<int32_t>(7); }, "a\t7"},
        {"long text", [](BTI::ITypedWriter& w) { w << kLong.c_str(); }, "Buffer full!"},
        {"long string", [](BTI::ITypedWriter& w) { w << kLong; }, ""},
        // 500 characters leave room for a number (512 - 500 - 10 > 0), 502 do not.
        {"number fits", [](BTI::ITypedWriter& w) { w << std::string(500, 'a') << static_cast<int32_t>(123); },
         std::string(500, 'a') + "123"},
        {"number does not fit", [](BTI::ITypedWriter& w) { w << std::string(502, 'a') << static_cast<int32_t>(1); },
         std::string(502, 'a')},
        {"text up to the last byte",
         [](BTI::ITypedWriter& w) {
             w << std::string(509, 'a') << "b"
               << "cc";
         },
         std::string(509, 'a') + "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLogToFileWriter writer("f.xls", nullptr);
        c.write(writer);
        EXPECT_EQ(c.row, writer.getRow());
    }
}

TEST(LogToFileRow, RawBlocksAreRefused) {
    EXPECT_DEATH(
        {
            CLogToFileWriter writer("f.xls", nullptr);
            writer.writeRaw("x", 1);
        },
        "Assertion failed");
}

class LogToFileTest : public testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        std::filesystem::create_directories(dir_.path() + "/AppData");
        previous_ = testsupport::enterFileAccess(dir_.path() + "/tqx");
        folder_ = static_cast<FSAWin32::CFileAccessFactory*>(FSAI::IAbstractFactory::getInstance())->workingFolder();
        thread_ = threads_.thread("TCS", 26);
        threads_.runOn(thread_, [&] {
            controller_ = std::make_unique<CLogToFileController>(thread_);
            controller_->startBehavior();
        });
    }
    void TearDown() override {
        threads_.runOn(thread_, [&] { controller_.reset(); });
        threads_.drain();
        testsupport::leaveFileAccess(previous_);
    }
    void row(const char* file, const std::string& text) {
        {
            CLogToFileWriter writer(file, controller_.get());
            writer << text;
        }
        threads_.drain();
    }
    void writeFile(const std::string& prefix, const std::string& name) {
        threads_.runOn(thread_, [&] { controller_->writeLogFile(prefix, name); });
    }
    std::string read(const std::string& name) const {
        std::string text;
        if (FILE* f = std::fopen((folder_ + "/" + name).c_str(), "rb")) {
            char block[4096];
            size_t n;
            while ((n = std::fread(block, 1, sizeof block, f)) > 0) text.append(block, n);
            std::fclose(f);
        }
        return text;
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(folder_ + "/" + name); }
    void mkdir(const std::string& name) const { std::filesystem::create_directories(folder_ + "/" + name); }

    testsupport::TempDir dir_;
    msgitest::Threads threads_;
    std::filesystem::path previous_;
    std::string folder_;
    OMThread* thread_ = nullptr;
    std::unique_ptr<CLogToFileController> controller_;
};

TEST_F(LogToFileTest, RowsGoToTheFileOfTheirNameOldestFirst) {
    row("speed.xls", "1");
    row("other.xls", "x");
    row("speed.xls", "2");
    mkdir("logs/run1");
    mkdir("out");
    struct Case {
        const char* prefix;
        const char* written;
    };
    for (const Case c :
         {Case{"logs\\run1", "logs/run1/speed.xls"}, Case{"out/", "out/speed.xls"}, Case{"", "speed.xls"}}) {
        SCOPED_TRACE(c.prefix);
        row("speed.xls", "a");
        row("speed.xls", "b");
        writeFile(c.prefix, "speed.xls");
        EXPECT_EQ(std::string(c.prefix) == "logs\\run1" ? "1\r\n2\r\na\r\nb\r\n" : "a\r\nb\r\n", read(c.written));
    }
    EXPECT_EQ(1u, controller_->getRowCount());  // other.xls

    // A name without rows gives an empty file.
    writeFile("out", "none.xls");
    EXPECT_TRUE(exists("out/none.xls"));
    EXPECT_EQ("", read("out/none.xls"));
}

TEST_F(LogToFileTest, AnEmptyFileNameWritesEveryName) {
    row("b.xls", "b1");
    row("a.xls", "a1");
    row("b.xls", "b2");
    writeFile("", "");
    EXPECT_EQ("a1\r\n", read("a.xls"));
    EXPECT_EQ("b1\r\nb2\r\n", read("b.xls"));
    EXPECT_EQ(0u, controller_->getRowCount());
}

TEST_F(LogToFileTest, TheNewest6000RowsAreKept) {
    for (int i = 1; i <= 6001; ++i) {
        CLogToFileWriter writer("n.xls", controller_.get());
        writer << static_cast<int32_t>(i);
    }
    threads_.drain();
    EXPECT_EQ(6000u, controller_->getRowCount());
    writeFile("", "n.xls");
    const std::string file = read("n.xls");
    EXPECT_EQ("2\r\n3\r\n", file.substr(0, 6));
    EXPECT_EQ("6001\r\n", file.substr(file.size() - 6));
}

TEST_F(LogToFileTest, AFileThatCannotBeCreatedKeepsItsRows) {
    row("speed.xls", "1");
    const std::string text = testsupport::captureTrace([&] { writeFile("missing", "speed.xls"); });
    EXPECT_NE(std::string::npos, text.find("TCS/Error/Default> Failed to create LogFile: missing/speed.xls")) << text;
    EXPECT_EQ(1u, controller_->getRowCount());
    mkdir("missing");
    writeFile("missing", "speed.xls");
    EXPECT_EQ("1\r\n", read("missing/speed.xls"));
}

TEST_F(LogToFileTest, PathsOutsideTheWorkingFolderAndTheProgramsOwnFilesAreRefused) {
    std::FILE* f = std::fopen((folder_ + "/ThreadOwnerData.xml").c_str(), "wb");
    std::fputs("keep", f);
    std::fclose(f);
    for (const char* name : {"ThreadOwnerData.xml", "EEPROM", "ClassCatalog.oba", "../escape.xls"}) {
        SCOPED_TRACE(name);
        row(name, "row");
        const std::string text = testsupport::captureTrace([&] { writeFile("", name); });
        EXPECT_NE(std::string::npos, text.find("Failed to create LogFile: ./")) << text;
    }
    EXPECT_EQ(4u, controller_->getRowCount());
    EXPECT_EQ("keep", read("ThreadOwnerData.xml"));
    EXPECT_FALSE(exists("EEPROM"));
    EXPECT_FALSE(std::filesystem::exists(folder_ + "/../escape.xls"));
}

TEST_F(LogToFileTest, TheMessagesEnableAndWrite) {
    OMThread* sender = threads_.thread("Sender");
    std::unique_ptr<TCS::CMsgTCSEnableLogToFile::CMsgTCSEnableLogToFileSender> enable;
    std::unique_ptr<TCS::CMsgTCSWriteLogToFile::CMsgTCSWriteLogToFileSender> write;
    threads_.runOn(sender, [&] {
        enable = std::make_unique<TCS::CMsgTCSEnableLogToFile::CMsgTCSEnableLogToFileSender>();
        write = std::make_unique<TCS::CMsgTCSWriteLogToFile::CMsgTCSWriteLogToFileSender>();
    });
    EXPECT_FALSE(controller_->isEnabled());
    threads_.runOn(sender, [&] { enable->send(true); });
    threads_.drain();
    EXPECT_TRUE(controller_->isEnabled());
    row("m.xls", "r");
    mkdir("d");
    threads_.runOn(sender, [&] { write->send("d", "m.xls"); });
    threads_.drain();
    EXPECT_EQ("r\r\n", read("d/m.xls"));
    threads_.runOn(sender, [&] { enable->send(false); });
    threads_.drain();
    EXPECT_FALSE(controller_->isEnabled());
    threads_.runOn(sender, [&] {
        enable.reset();
        write.reset();
    });
}

}  // namespace

}  // namespace tcs_tests
