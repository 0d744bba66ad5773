#include "platform/registrystore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/tempdir.h"

using platform::RegistryStore;

namespace {
struct Case {
    const char* name;
    uint32_t type;
    std::vector<uint8_t> bytes;
};
}  // namespace

TEST(RegistryStore, EveryValueTypeSurvivesAReload) {
    testsupport::TempDir dir;
    const std::string file = dir.file("cfg/registry");
    const std::string key = "Software\\Corvane\\Tqx\\PFGWin32";
    const std::vector<Case> cases = {
        {"DisplayItems", RegistryStore::kDword, {0, 0, 0, 0}},
        {"OneByteDword", RegistryStore::kDword, {0x7F}},
        {"Blob8", RegistryStore::kBinary, {1, 2, 3, 4, 5, 6, 7, 0xFF}},
        {"Text", RegistryStore::kString, {'a', '\t', '%', '\n', 0}},
        {"Big", RegistryStore::kQword, {1, 0, 0, 0, 0, 0, 0, 0x80}},
        {"Empty", RegistryStore::kBinary, {}},
        {"Name\twith tab", RegistryStore::kExpandString, {'x'}},
    };
    {
        RegistryStore store(file);
        for (const auto& c : cases) ASSERT_TRUE(store.setValue(key, c.name, c.type, c.bytes.data(), c.bytes.size()));
    }
    RegistryStore store(file);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        uint32_t type = 0;
        std::vector<uint8_t> data;
        ASSERT_TRUE(store.queryValue(key, c.name, type, data));
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(data, c.bytes);
    }
}

TEST(RegistryStore, NamesCompareWithoutCase) {
    testsupport::TempDir dir;
    RegistryStore store(dir.file("registry"));
    ASSERT_TRUE(store.setDword("Software\\A\\B", "xTopLeft", 42));
    uint32_t v = 0;
    EXPECT_TRUE(store.queryDword("SOFTWARE\\a\\b", "XTOPLEFT", v));
    EXPECT_EQ(v, 42u);
    ASSERT_TRUE(store.setDword("software\\a\\b", "xtopleft", 7));
    EXPECT_TRUE(store.queryDword("Software\\A\\B", "xTopLeft", v));
    EXPECT_EQ(v, 7u);
    EXPECT_TRUE(store.deleteValue("Software\\A\\B", "XtopLeft"));
    EXPECT_FALSE(store.queryDword("Software\\A\\B", "xTopLeft", v));
}

TEST(RegistryStore, KeysExistWithoutValues) {
    testsupport::TempDir dir;
    {
        RegistryStore store(dir.file("registry"));
        EXPECT_FALSE(store.keyExists("Software\\K"));
        EXPECT_TRUE(store.createKey("Software\\K"));
    }
    RegistryStore store(dir.file("registry"));
    EXPECT_TRUE(store.keyExists("software\\k"));
}

TEST(RegistryStore, DamagedFileReadsAsEmpty) {
    const std::vector<std::string> damaged = {
        "garbage",
        "TQXREG 1\nkey\tname\t4\tzz\n",
        "TQXREG 1\nkey\tname\t4\n",
        "TQXREG 1\nkey\tname\tfour\t00\n",
        "TQXREG 1\nk%4\t-\n",
        std::string("TQXREG 1\n\0\0\0", 12),
    };
    for (const auto& content : damaged) {
        testsupport::TempDir dir;
        dir.write("registry", content);
        testing::internal::CaptureStderr();
        RegistryStore store(dir.file("registry"));
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("damaged"), std::string::npos) << content;
        EXPECT_FALSE(store.keyExists("key"));
        // The store stays usable and writes a sound file.
        EXPECT_TRUE(store.setDword("key", "v", 1));
        RegistryStore again(dir.file("registry"));
        uint32_t v = 0;
        EXPECT_TRUE(again.queryDword("key", "v", v));
    }
}

TEST(RegistryStore, ADamagedLineLosesOnlyItselfAndTheFileIsKeptAside) {
    testsupport::TempDir dir;
    const std::string damaged =
        "TQXREG 1\nSoftware\\A\t-\nSoftware\\A\tOne\t4\t01000000\nSoftware\\A\tBad\t4\tzz\n\x01\x02garbage\n"
        "Software\\B\tTwo\t4\t02000000\n";
    dir.write("registry", damaged);
    testing::internal::CaptureStderr();
    {
        RegistryStore store(dir.file("registry"));
        uint32_t v = 0;
        EXPECT_TRUE(store.queryDword("Software\\A", "One", v));
        EXPECT_EQ(v, 1u);
        EXPECT_TRUE(store.queryDword("Software\\B", "Two", v));
        EXPECT_EQ(v, 2u);
        // Nothing is written before the first change.
        EXPECT_EQ(dir.read("registry"), damaged);
        EXPECT_TRUE(store.setDword("Software\\C", "Three", 3));
        EXPECT_TRUE(store.setDword("Software\\C", "Three", 4));
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("2 line(s) dropped"), std::string::npos) << err;
    EXPECT_EQ(dir.read("registry.damaged"), damaged);
    EXPECT_FALSE(std::filesystem::exists(dir.file("registry.damaged-2")));  // kept once
    RegistryStore again(dir.file("registry"));
    uint32_t v = 0;
    EXPECT_TRUE(again.queryDword("Software\\A", "One", v));
    EXPECT_TRUE(again.queryDword("Software\\B", "Two", v));
    EXPECT_TRUE(again.queryDword("Software\\C", "Three", v));
    EXPECT_EQ(v, 4u);
}

TEST(RegistryStore, AFileAboveItsLimitIsRefusedAndKeptAside) {
    testsupport::TempDir dir;
    {
        std::ofstream out(dir.file("registry"), std::ios::binary);
        out << "TQXREG 1\n";
        const std::string filler(4096, 'x');
        for (int i = 0; i < 300; ++i) out << filler << '\n';
    }
    testing::internal::CaptureStderr();
    RegistryStore store(dir.file("registry"));
    uint32_t v = 0;
    EXPECT_FALSE(store.queryDword("Software\\K", "V", v));
    EXPECT_TRUE(store.setDword("Software\\K", "V", 7));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("is larger than 1048576 bytes; refused"), std::string::npos) << err;
    EXPECT_EQ(::access(dir.file("registry.damaged").c_str(), F_OK), 0);
    RegistryStore again(dir.file("registry"));
    EXPECT_TRUE(again.queryDword("Software\\K", "V", v));
    EXPECT_EQ(v, 7u);
}

TEST(RegistryStore, APipeInPlaceOfTheFileIsRefusedWithoutBlocking) {
    testsupport::TempDir dir;
    ASSERT_EQ(::mkfifo(dir.file("registry").c_str(), 0644), 0);
    testing::internal::CaptureStderr();
    RegistryStore store(dir.file("registry"));
    EXPECT_TRUE(store.setDword("Software\\K", "V", 7));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("is a named pipe, not a regular file; refused"), std::string::npos) << err;
    EXPECT_EQ(::access(dir.file("registry.damaged").c_str(), F_OK), 0);
    RegistryStore again(dir.file("registry"));
    uint32_t v = 0;
    EXPECT_TRUE(again.queryDword("Software\\K", "V", v));
}
