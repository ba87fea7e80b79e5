/*
 * Builds the report's JSON text by hand. Each add encodes its value at once, so toJson only joins
 * finished pieces. Sections come out sorted by name, because they sit in a map, and fields in the
 * order they were added; a field added twice appears twice.
 */
#include "platform/core/StateReport.h"

#include <cmath>
#include <cstdio>

void ReportSection::add(std::string_view field, int value) {
    fields_.emplace_back(std::string(field), std::to_string(value));
}
void ReportSection::add(std::string_view field, double value) {
    fields_.emplace_back(std::string(field), StateReport::number(value));
}
void ReportSection::add(std::string_view field, bool value) {
    fields_.emplace_back(std::string(field), value ? "true" : "false");
}
void ReportSection::add(std::string_view field, std::string_view value) {
    fields_.emplace_back(std::string(field), StateReport::quote(value));
}
// toJson inserts the text unchanged, so malformed or empty json would spoil the whole report.
void ReportSection::addRaw(std::string_view field, std::string json) {
    fields_.emplace_back(std::string(field), std::move(json));
}

std::string ReportSection::toJson() const {
    std::string out = "{";
    for (size_t i = 0; i < fields_.size(); ++i) {
        if (i) out += ", ";
        out += StateReport::quote(fields_[i].first) + ": " + fields_[i].second;
    }
    return out + "}";
}

std::string StateReport::toJson() const {
    std::string out = "{";
    bool first = true;
    for (const auto& [name, section] : sections_) {
        if (!first) out += ", ";
        first = false;
        out += quote(name) + ": " + section.toJson();
    }
    return out + "}";
}

std::string StateReport::quote(std::string_view text) {
    std::string out = "\"";
    // Unsigned matters: as a signed char, the UTF-8 byte 0xC3 would be negative, fall below 0x20
    // and be escaped instead of copied.
    for (unsigned char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

std::string StateReport::number(double value) {
    // JSON has no NaN or infinity. The nine significant digits below are enough to restore any
    // float: 0.1f is written as 0.100000001.
    if (!std::isfinite(value)) return "null";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", value);
    return buf;
}
