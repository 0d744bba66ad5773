// Turns data/param-catalogue.csv (id,name,type,flags) into the constant lookup
// tables of PARI::CParamInfo and the named ids the sources use (PARI::SEW_MAX_SPEED),
// and checks the catalogue's totals on the way.
// Usage: gencatalog <catalogue.csv> <tables header> <ids header>
// Any deviation from the expected totals fails the build.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Row {
    int id = 0;
    std::string name;
    int type = 0;
    unsigned flags = 0;
};

constexpr int kCount = 684;
// Parameters per value type 1..8.
constexpr std::array<int, 9> kTypeCounts = {0, 176, 234, 129, 105, 5, 26, 6, 3};
// Parameters holding each flag bit 0x01..0x40.
constexpr std::array<int, 7> kFlagBitCounts = {281, 171, 83, 175, 7, 80, 112};
constexpr int kNoFlagCount = 390;

int errors = 0;

void fail(const std::string& text) {
    std::cerr << "gencatalog: " << text << "\n";
    ++errors;
}

bool parseInt(const std::string& text, long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtol(text.c_str(), &end, 10);
    return end != nullptr && *end == '\0';
}

bool validName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    }
    return true;
}

// Writes only when the content changed, so dependants are not rebuilt needlessly.
bool writeIfChanged(const char* path, const std::string& text) {
    {
        std::ifstream old(path, std::ios::binary);
        if (old) {
            std::stringstream buf;
            buf << old.rdbuf();
            if (buf.str() == text) return true;
        }
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    if (!file) {
        std::cerr << "gencatalog: cannot write " << path << "\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: gencatalog <catalogue.csv> <tables header> <ids header>\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "gencatalog: cannot open " << argv[1] << "\n";
        return 2;
    }

    std::vector<Row> rows;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (lineNo == 1) {
            if (line != "id,name,type,flags") fail("unexpected header: " + line);
            continue;
        }
        if (line.empty()) continue;
        std::vector<std::string> cols;
        std::stringstream ss(line);
        std::string col;
        while (std::getline(ss, col, ',')) cols.push_back(col);
        if (cols.size() != 4) {
            fail("line " + std::to_string(lineNo) + ": expected 4 columns");
            continue;
        }
        long id = 0, type = 0, flags = 0;
        if (!parseInt(cols[0], id) || !parseInt(cols[2], type) || !parseInt(cols[3], flags)) {
            fail("line " + std::to_string(lineNo) + ": bad number");
            continue;
        }
        if (!validName(cols[1])) fail("line " + std::to_string(lineNo) + ": bad name " + cols[1]);
        rows.push_back(Row{static_cast<int>(id), cols[1], static_cast<int>(type), static_cast<unsigned>(flags)});
    }

    // Totals.
    if (static_cast<int>(rows.size()) != kCount)
        fail("expected " + std::to_string(kCount) + " rows, got " + std::to_string(rows.size()));
    std::set<std::string> names;
    std::set<int> ids;
    std::array<int, 9> typeCounts{};
    std::array<int, 7> bitCounts{};
    int noFlags = 0;
    for (const Row& r : rows) {
        if (!names.insert(r.name).second) fail("duplicate name " + r.name);
        if (!ids.insert(r.id).second) fail("duplicate id " + std::to_string(r.id));
        if (r.id < 1 || r.id > kCount) fail("id out of range " + std::to_string(r.id));
        if (r.type < 1 || r.type > 8)
            fail("type out of range for " + r.name);
        else
            ++typeCounts[r.type];
        if (r.flags & ~0x7Fu) fail("unknown flag bits for " + r.name);
        if ((r.flags & 0x40u) && !(r.flags & 0x01u)) fail("flag 0x40 without 0x01 for " + r.name);
        if (r.flags == 0) ++noFlags;
        for (int b = 0; b < 7; ++b) {
            if (r.flags & (1u << b)) ++bitCounts[b];
        }
    }
    for (int t = 1; t <= 8; ++t) {
        if (typeCounts[t] != kTypeCounts[t])
            fail("type " + std::to_string(t) + ": expected " + std::to_string(kTypeCounts[t]) + ", got " +
                 std::to_string(typeCounts[t]));
    }
    for (int b = 0; b < 7; ++b) {
        if (bitCounts[b] != kFlagBitCounts[b])
            fail("flag bit " + std::to_string(1 << b) + ": expected " + std::to_string(kFlagBitCounts[b]) + ", got " +
                 std::to_string(bitCounts[b]));
    }
    if (noFlags != kNoFlagCount)
        fail("flag word 0: expected " + std::to_string(kNoFlagCount) + ", got " + std::to_string(noFlags));
    if (errors != 0) {
        std::cerr << "gencatalog: " << errors << " error(s), no tables written\n";
        return 1;
    }

    // Entry table in byte order of names; id index in id order.
    std::vector<Row> byName = rows;
    std::sort(byName.begin(), byName.end(), [](const Row& a, const Row& b) {
        return std::strcmp(a.name.c_str(), b.name.c_str()) < 0;  // unsigned byte order
    });
    std::vector<int> indexOfId(kCount + 1, -1);
    for (int i = 0; i < kCount; ++i) indexOfId[byName[i].id] = i;

    std::ostringstream out;
    out << "// Generated from data/param-catalogue.csv by tools/paramcatalog/gencatalog.\n"
           "// Do not edit. Included once, by cparaminfo.cpp.\n"
           "#pragma once\n\n"
           "namespace PARI {\nnamespace {\n\n"
           "constexpr int kCatalogCount = "
        << kCount
        << ";\n\n"
           "// Entries in byte order of their names: (name, type, id, flags).\n"
           "constexpr CParamInfo::CEntry kEntryTable[kCatalogCount] = {\n";
    for (const Row& r : byName) {
        out << "    CParamInfo::CEntry(\"" << r.name << "\", " << r.type << ", " << r.id << ", " << r.flags << "),\n";
    }
    out << "};\n\n"
           "// (id, catalogue index) in ascending order of id.\n"
           "constexpr CParamInfo::CIdIndexEntry kIdIndex[kCatalogCount] = {\n";
    for (int id = 1; id <= kCount; ++id) {
        out << "    {" << id << ", " << indexOfId[id] << "},\n";
    }
    out << "};\n\n}  // namespace\n}  // namespace PARI\n";

    // The ids by name, in id order.
    std::vector<Row> byId = rows;
    std::sort(byId.begin(), byId.end(), [](const Row& a, const Row& b) { return a.id < b.id; });
    std::ostringstream named;
    named << "// Generated from data/param-catalogue.csv by tools/paramcatalog/gencatalog.\n"
             "// Do not edit: a parameter's id is named as the catalogue names it.\n"
             "#pragma once\n\n"
             "#include <cstdint>\n\n"
             "namespace PARI {\n\n"
             "enum EParamId : int32_t {\n";
    for (const Row& r : byId) named << "    " << r.name << " = " << r.id << ",\n";
    named << "};\n\n}  // namespace PARI\n";

    if (!writeIfChanged(argv[2], out.str()) || !writeIfChanged(argv[3], named.str())) return 2;
    return 0;
}
