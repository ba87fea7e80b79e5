/*
 * Runs the maze program through the shell, gathering its output and exit code, and provides
 * scratch folders and file reading.
 */
#include "tests/support/RunBinary.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

namespace {
// Single quotes keep all but the quote itself literal, so each quote closes the string, adds an
// escaped one and reopens it.
std::string shellQuote(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}
}  // namespace

RunResult runMaze(const std::vector<std::string>& args, const std::string& env) {
    // env goes in unquoted so that it can hold several NAME=value pairs; a value with spaces needs
    // its own quoting.
    std::string cmd = "env SDL_AUDIODRIVER=dummy " + env + " " + shellQuote(MAZE_BINARY);
    for (const auto& a : args) cmd += " " + shellQuote(a);
    cmd += " 2>&1";
    RunResult r;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) r.output.append(buf.data(), n);
    int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TempDir::TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("maze-test-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // With an error code, remove_all reports a failed removal without throwing out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
