#pragma once
// Runs the real maze binary for end-to-end tests.
#include <filesystem>
#include <string>
#include <vector>

struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Runs maze with the arguments (each quoted for the shell) and the extra environment.
RunResult runMaze(const std::vector<std::string>& args, const std::string& env = "");

// The whole contents of a text file (empty when it cannot be read).
std::string readFile(const std::string& path);

// A fresh folder under the system temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};
