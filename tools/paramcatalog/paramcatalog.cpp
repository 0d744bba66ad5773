#include "paramcatalog.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <set>
#include <sstream>

namespace paramcatalog {

namespace {

constexpr int32_t kCount = 684;
// Parameters per value type 1..8.
constexpr std::array<int32_t, 9> kTypeCounts = {0, 176, 234, 129, 105, 5, 26, 6, 3};
// Parameters holding each flag bit 0x01..0x40.
constexpr std::array<int32_t, 7> kFlagBitCounts = {281, 171, 83, 175, 7, 80, 112};
constexpr int32_t kNoFlagCount = 390;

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

}  // namespace

std::vector<std::string> read(const std::string& text, const std::string& name, std::vector<Row>& rows) {
    std::vector<std::string> faults;
    const auto fail = [&](int32_t line, const std::string& reason) {
        faults.push_back(name + ":" + std::to_string(line) + ": " + reason);
    };
    std::istringstream in(text);
    std::string line;
    std::vector<int32_t> lines;
    for (int32_t lineNo = 1; std::getline(in, line); ++lineNo) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (lineNo == 1) {
            if (line != "id,name,type,flags") fail(lineNo, "unexpected heading: " + line);
            continue;
        }
        if (line.empty()) continue;
        std::vector<std::string> cols;
        std::stringstream ss(line);
        std::string col;
        while (std::getline(ss, col, ',')) cols.push_back(col);
        if (cols.size() != 4) {
            fail(lineNo, "expected 4 columns");
            continue;
        }
        long id = 0, type = 0, flags = 0;
        if (!parseInt(cols[0], id) || !parseInt(cols[2], type) || !parseInt(cols[3], flags)) {
            fail(lineNo, "bad number");
            continue;
        }
        if (!validName(cols[1])) fail(lineNo, "bad name " + cols[1]);
        rows.push_back(
            Row{static_cast<int32_t>(id), cols[1], static_cast<int32_t>(type), static_cast<uint32_t>(flags)});
        lines.push_back(lineNo);
    }

    // Totals.
    if (static_cast<int32_t>(rows.size()) != kCount)
        fail(1, "expected " + std::to_string(kCount) + " rows, got " + std::to_string(rows.size()));
    std::set<std::string> names;
    std::set<int32_t> ids;
    std::array<int32_t, 9> typeCounts{};
    std::array<int32_t, 7> bitCounts{};
    int32_t noFlags = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        const int32_t at = lines[i];
        if (!names.insert(r.name).second) fail(at, "duplicate name " + r.name);
        if (!ids.insert(r.id).second) fail(at, "duplicate id " + std::to_string(r.id));
        if (r.id < 1 || r.id > kCount) fail(at, "id out of range " + std::to_string(r.id));
        if (r.type < 1 || r.type > 8)
            fail(at, "type out of range for " + r.name);
        else
            ++typeCounts[r.type];
        if (r.flags & ~0x7Fu) fail(at, "unknown flag bits for " + r.name);
        if ((r.flags & 0x40u) && !(r.flags & 0x01u)) fail(at, "flag 0x40 without 0x01 for " + r.name);
        if (r.flags == 0) ++noFlags;
        for (int32_t b = 0; b < 7; ++b) {
            if (r.flags & (1u << b)) ++bitCounts[b];
        }
    }
    for (int32_t t = 1; t <= 8; ++t) {
        if (typeCounts[t] != kTypeCounts[t])
            fail(1, "type " + std::to_string(t) + ": expected " + std::to_string(kTypeCounts[t]) + ", got " +
                        std::to_string(typeCounts[t]));
    }
    for (int32_t b = 0; b < 7; ++b) {
        if (bitCounts[b] != kFlagBitCounts[b])
            fail(1, "flag bit " + std::to_string(1 << b) + ": expected " + std::to_string(kFlagBitCounts[b]) +
                        ", got " + std::to_string(bitCounts[b]));
    }
    if (noFlags != kNoFlagCount)
        fail(1, "flag word 0: expected " + std::to_string(kNoFlagCount) + ", got " + std::to_string(noFlags));
    return faults;
}

std::string tablesHeader(const std::vector<Row>& rows) {
    // Entry table in byte order of names; id index in id order.
    std::vector<Row> byName = rows;
    std::sort(byName.begin(), byName.end(), [](const Row& a, const Row& b) {
        return std::strcmp(a.name.c_str(), b.name.c_str()) < 0;  // unsigned byte order
    });
    std::vector<int32_t> indexOfId(kCount + 1, -1);
    for (int32_t i = 0; i < kCount; ++i) indexOfId[byName[i].id] = i;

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
    for (int32_t id = 1; id <= kCount; ++id) {
        out << "    {" << id << ", " << indexOfId[id] << "},\n";
    }
    out << "};\n\n}  // namespace\n}  // namespace PARI\n";
    return out.str();
}

std::string idsHeader(const std::vector<Row>& rows) {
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
    return named.str();
}

}  // namespace paramcatalog
