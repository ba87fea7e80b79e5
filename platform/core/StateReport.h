#pragma once
// Values that components choose to expose to the automation report, grouped under
// their component's name: {"Maze": {"health": 100, ...}, ...}.
#include <map>
#include <string>
#include <string_view>
#include <vector>

class ReportSection {
public:
    void add(std::string_view field, int value);
    void add(std::string_view field, long value) { add(field, static_cast<double>(value)); }
    void add(std::string_view field, float value) { add(field, static_cast<double>(value)); }
    void add(std::string_view field, double value);
    void add(std::string_view field, bool value);
    void add(std::string_view field, std::string_view value);
    void add(std::string_view field, const char* value) { add(field, std::string_view(value)); }
    void addRaw(std::string_view field, std::string json);  // an already-encoded JSON value
    std::string toJson() const;
    const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }

private:
    std::vector<std::pair<std::string, std::string>> fields_;  // name, JSON value
};

class StateReport {
public:
    ReportSection& section(std::string_view component) { return sections_[std::string(component)]; }
    const std::map<std::string, ReportSection>& sections() const { return sections_; }
    std::string toJson() const;

    static std::string quote(std::string_view text);  // a JSON string literal
    static std::string number(double value);          // finite JSON number, else null

private:
    std::map<std::string, ReportSection> sections_;
};
