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

// The save-store keys the report lists, with the kind each was written as. The store has no
// way to list its keys yet, so they are named here: the script runner adds every key it
// writes, and the app adds the keys the game uses.
// TODO: list every key of the store once Store can enumerate them.
class ReportKeys {
public:
    enum class Kind { Int, Float };
    struct Key {
        std::string name;
        Kind kind;
    };
    static void add(std::string_view name, Kind kind);  // a key added again keeps its kind
    static const std::vector<Key>& all();
    static void clear();
};

std::string buildReport(Engine& engine);
// Writes the report (and a newline) to path, "-" meaning standard output. False, with an
// error logged, when the file cannot be written.
bool writeReport(Engine& engine, const std::string& path);
