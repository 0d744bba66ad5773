#include "nametable.h"

#include <cstdint>
#include <cstdlib>
#include <set>
#include <sstream>

namespace nametable {

namespace {

bool isName(const std::string& name) {
    bool start = true;  // of a part
    for (const char c : name) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (c == '.') {
            if (start) return false;
            start = true;
        } else if (start ? !letter : !(letter || (c >= '0' && c <= '9'))) {
            return false;
        } else {
            start = false;
        }
    }
    return !start;
}

std::string enumerator(const std::string& name) { return "e" + name.substr(name.rfind('.') + 1); }

}  // namespace

std::vector<std::string> read(const std::string& text, const std::string& name, std::vector<Row>& rows) {
    std::vector<std::string> faults;
    std::istringstream in(text);
    std::string line;
    std::set<int32_t> values;
    std::set<std::string> names;
    for (int32_t number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (number == 1 || line.empty()) continue;  // the heading
        const auto fault = [&](const std::string& reason) {
            faults.push_back(name + ":" + std::to_string(number) + ": " + reason);
        };
        const size_t first = line.find(',');
        const size_t second = first == std::string::npos ? std::string::npos : line.find(',', first + 1);
        Row row;
        row.line = number;
        const std::string value = line.substr(0, first);
        row.name = first == std::string::npos ? "" : line.substr(first + 1, second - first - 1);
        row.meaning = second == std::string::npos ? "" : line.substr(second + 1);
        char* end = nullptr;
        const long parsed = std::strtol(value.c_str(), &end, 10);
        row.value = static_cast<int32_t>(parsed);
        if (value.empty() || *end != '\0' || parsed < 0 || parsed > INT32_MAX) {
            fault("\"" + value + "\" is no number from 0");
            continue;
        }
        if (!isName(row.name)) {
            fault("\"" + row.name + "\" is no name (letters and digits, parts joined by \".\")");
            continue;
        }
        if (!values.insert(row.value).second) fault(value + " is named twice");
        if (!names.insert(enumerator(row.name)).second) fault(row.name + " is given twice");
        rows.push_back(row);
    }
    if (rows.empty() && faults.empty()) faults.push_back(name + ":1: no row");
    return faults;
}

std::string header(const std::vector<Row>& rows, const std::string& source, const std::string& space,
                   const std::string& type) {
    std::ostringstream out;
    out << "#pragma once\n"
           "// Generated from "
        << source
        << " by tools/nametable: do not edit.\n"
           "#include <cstdint>\n\n"
           "namespace "
        << space << " {\n\nenum E" << type << " : int32_t {\n";
    for (const Row& row : rows) {
        out << "    " << enumerator(row.name) << " = " << row.value << ",";
        if (!row.meaning.empty()) out << "  // " << row.meaning;
        out << "\n";
    }
    out << "};\n\nstruct C" << type << "Name {\n    const char* name;  // as the program reads it\n    E" << type
        << " value;\n};\n\ninline constexpr C" << type << "Name k" << type << "Names[] = {\n";
    for (const Row& row : rows) out << "    {\"" << row.name << "\", " << enumerator(row.name) << "},\n";
    out << "};\n\n}  // namespace " << space << "\n";
    return out.str();
}

}  // namespace nametable
