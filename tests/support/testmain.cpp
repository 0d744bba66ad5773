// The main of every test program. A layer's program holds the cases of all its
// test folders; TQX_TEST_SOURCES names a file listing the sources of one CTest
// entry, and the program then runs only the cases defined in them, but for those TQX_TEST_EXCLUDE
// names.
// TQX_TEST_SUPPORT names the support parts the entry uses (testentry.h).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

namespace {

// A filter naming each case of the listed sources ('-' would start the
// negative patterns: '?' matches it).
bool filterBySources(const char* listFile) {
    std::ifstream in(listFile);
    if (!in) {
        std::fprintf(stderr, "cannot read the test source list %s\n", listFile);
        return false;
    }
    std::set<std::string> sources;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) sources.insert(line);
    }
    std::string filter;
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    for (int s = 0; s < unit.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *unit.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const testing::TestInfo& info = *suite.GetTestInfo(t);
            if (sources.count(info.file()) == 0) continue;
            std::string name = std::string(suite.name()) + "." + info.name();
            for (char& c : name) {
                if (c == '-') c = '?';
            }
            if (!filter.empty()) filter += ':';
            filter += name;
        }
    }
    if (filter.empty()) {
        std::fprintf(stderr, "no test case is defined in the sources listed in %s\n", listFile);
        return false;
    }
    // The cases an entry leaves to entries of their own (gtest patterns, ':' between them).
    if (const char* excluded = std::getenv("TQX_TEST_EXCLUDE"); excluded != nullptr && *excluded != '\0')
        filter += std::string("-") + excluded;
    GTEST_FLAG_SET(filter, filter);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    // A filter given on the command line (also by a death test's child) holds.
    const bool filtered = GTEST_FLAG_GET(filter) != "*" || !GTEST_FLAG_GET(internal_run_death_test).empty();
    const char* list = std::getenv("TQX_TEST_SOURCES");
    if (!filtered && list != nullptr && *list != '\0' && !filterBySources(list)) return 1;
    return RUN_ALL_TESTS();
}
