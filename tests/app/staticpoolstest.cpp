// The block pools that the static set-up builds before main.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "mmu/poolregistry.h"

namespace app_tests {

namespace {

struct Listed {
    std::string name;
    uint16_t blocks = 0;
};

// The listed pools, and the differences the program keeps ("missing NAME", "extra NAME",
// "blocks NAME N", each followed by ": " and its reason).
struct Table {
    std::vector<Listed> pools;
    std::set<std::string> missing;
    std::set<std::string> extra;
    std::map<std::string, uint16_t> blocks;
};

Table readTable() {
    std::ifstream in(TQX_STATIC_POOLS);
    Table table;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const size_t colon = line.find(": ");
        std::istringstream words(line.substr(0, colon));
        std::string first;
        words >> first;
        if (first == "missing" || first == "extra") {
            std::string name;
            std::getline(words >> std::ws, name);
            (first == "missing" ? table.missing : table.extra).insert(name);
        } else if (first == "blocks") {
            std::string name;
            uint16_t blocks = 0;
            words >> name >> blocks;
            table.blocks[name] = blocks;
        } else {
            Listed listed;
            listed.blocks = static_cast<uint16_t>(std::stoi(first));
            std::getline(words >> std::ws, listed.name);
            table.pools.push_back(listed);
        }
    }
    return table;
}

// Runs in a fresh process of the test program, before any case could build a pool.
[[noreturn]] void compareAndExit() {
    const Table table = readTable();
    std::map<std::string, uint16_t> built;
    for (const MMU::CPoolEntry& pool : MMU::listPools()) built.emplace(pool.name, pool.blocks);
    std::set<std::string> listed;
    int faults = 0;
    const auto fault = [&](const std::string& text) {
        std::fprintf(stderr, "%s\n", text.c_str());
        ++faults;
    };
    for (const Listed& pool : table.pools) {
        listed.insert(pool.name);
        const auto found = built.find(pool.name);
        const bool kept = table.missing.count(pool.name) != 0;
        if (found == built.end()) {
            if (!kept) fault("not built before main: " + pool.name);
            continue;
        }
        if (kept) fault("built, but listed as missing: " + pool.name);
        const auto other = table.blocks.find(pool.name);
        const uint16_t expected = other != table.blocks.end() ? other->second : pool.blocks;
        if (found->second != expected)
            fault(pool.name + ": " + std::to_string(found->second) + " blocks, " + std::to_string(expected) +
                  " expected");
    }
    for (const auto& [name, blocks] : built)
        if (listed.count(name) == 0 && table.extra.count(name) == 0) fault("not listed: " + name);
    std::exit(faults == 0 ? 0 : 1);
}

}  // namespace

TEST(StaticSetUp, BuildsEveryListedPoolWithItsBlockCountBeforeMain) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(compareAndExit(), testing::ExitedWithCode(0), "");
}

}  // namespace app_tests
