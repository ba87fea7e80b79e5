#pragma once
// The automation's JSON state report: one object describing the running game,
//   {"scene": NAME, "frame": N, "timeScale": X,
//    "tags": {TAG: count of active objects, ...},       (objects tagged "Untagged" skipped)
//    "store": {KEY: value, ...},                         (ints as integers, floats as numbers)
//    "state": {COMPONENT: {FIELD: value, ...}, ...}}     (what active components report)
// Keys inside "tags", "store" and "state" are sorted.
#include <string>
#include <string_view>
#include <vector>

class Engine;

std::string buildReport(Engine& engine);
// Writes the report (and a newline) to path, "-" meaning standard output. False, with an
// error logged, when the file cannot be written.
bool writeReport(Engine& engine, const std::string& path);
