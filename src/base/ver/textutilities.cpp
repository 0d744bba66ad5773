#include "ver/textutilities.h"

#include <cstring>

namespace VER {

namespace {
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

bool equalsIgnoreCase(const char* a, const char* b) {
    if (a == nullptr || b == nullptr) return a == b;
    const std::size_t n = std::strlen(a);
    if (n != std::strlen(b)) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

bool splitString(const std::string& text, const std::string& delimiter, std::list<std::string>& parts) {
    std::size_t pos = delimiter.empty() ? std::string::npos : text.find(delimiter);
    if (pos == std::string::npos) {
        parts.push_back(text);
        return false;
    }
    std::size_t start = 0;
    while (pos != std::string::npos) {
        parts.push_back(text.substr(start, pos - start));
        start = pos + delimiter.size();
        pos = text.find(delimiter, start);
    }
    if (start < text.size()) parts.push_back(text.substr(start));
    return parts.size() > 1;
}

void trimString(std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    const std::size_t last = text.find_last_not_of(' ');
    text = text.substr(first, last - first + 1);
}

std::string padLeft(const std::string& text, char fill, std::size_t width) {
    if (text.size() >= width) return text;
    return std::string(width - text.size(), fill) + text;
}

std::string padRight(const std::string& text, char fill, std::size_t width) {
    if (text.size() >= width) return text;
    return text + std::string(width - text.size(), fill);
}

void toLowerInPlace(std::string& text) {
    for (char& c : text) c = lower(c);
}

}  // namespace VER
