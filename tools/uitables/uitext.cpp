#include "uitext.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace uitables::text {

void fail(const Source& source, int32_t line, const std::string& reason) {
    throw Fault{source.name + ":" + std::to_string(line) + ": " + reason};
}

std::string trim(const std::string& s) {
    size_t a = 0;
    size_t b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

std::vector<Line> linesOf(const Source& source) {
    std::vector<Line> lines;
    std::istringstream in(source.text);
    std::string raw;
    for (int32_t number = 1; std::getline(in, raw); ++number) {
        bool quoted = false;
        size_t end = raw.size();
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '"') quoted = !quoted;
            if (raw[i] == '#' && !quoted) {
                end = i;
                break;
            }
        }
        std::string text = raw.substr(0, end);
        if (text.find('\t') != std::string::npos) fail(source, number, "tabs are not allowed");
        const size_t first = text.find_first_not_of(" \r");
        if (first == std::string::npos) continue;
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
        lines.push_back({number, static_cast<int32_t>(first), text.substr(first)});
    }
    return lines;
}

std::vector<std::string> splitTop(const std::string& s, char separator) {
    std::vector<std::string> parts;
    std::string current;
    int32_t depth = 0;
    bool quoted = false;
    for (char c : s) {
        if (c == '"') quoted = !quoted;
        if (!quoted && (c == '(' || c == '[')) ++depth;
        if (!quoted && (c == ')' || c == ']')) --depth;
        if (c == separator && depth == 0 && !quoted) {
            parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    parts.push_back(current);
    return parts;
}

std::vector<std::string> wordsOf(const std::string& s) {
    std::vector<std::string> words;
    for (std::string w : splitTop(s, ' '))
        if (!(w = trim(w)).empty()) words.push_back(w);
    return words;
}

int32_t integer(const Source& source, int32_t line, const std::string& s) {
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end != '\0') fail(source, line, "a whole number expected, not \"" + s + "\"");
    return static_cast<int32_t>(v);
}

std::vector<int32_t> tuple(const Source& source, int32_t line, const std::string& s) {
    if (s.size() < 2 || s.front() != '(' || s.back() != ')') fail(source, line, "a tuple expected: " + s);
    std::vector<int32_t> values;
    for (const std::string& part : splitTop(s.substr(1, s.size() - 2), ','))
        values.push_back(integer(source, line, trim(part)));
    return values;
}

std::string unquote(const Source& source, int32_t line, const std::string& s) {
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') fail(source, line, "a quoted text expected: " + s);
    return s.substr(1, s.size() - 2);
}

std::string bytesOf(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] == 'x' &&
            std::isxdigit(static_cast<unsigned char>(s[i + 2])) &&
            std::isxdigit(static_cast<unsigned char>(s[i + 3]))) {
            out += static_cast<char>(std::strtol(s.substr(i + 2, 2).c_str(), nullptr, 16));
            i += 3;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::string cString(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte > 0x7E) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\%03o", byte);
            out += escape;
            continue;
        }
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string hex(uint32_t v) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%08Xu", v);
    return buffer;
}

}  // namespace uitables::text
