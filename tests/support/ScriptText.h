#pragma once
// Lines of automation scripts and fragments of the JSON state report, spelt from the game's
// names (vocab/) so a test cannot misspell a key or a scene.
#include <string>

namespace scripttext {
// "set KEY int VALUE\n"
inline std::string setInt(const std::string& key, int value) {
    return "set " + key + " int " + std::to_string(value) + "\n";
}
// "set KEY float VALUE\n"
inline std::string setFloat(const std::string& key, float value) {
    return "set " + key + " float " + std::to_string(value) + "\n";
}
// "\"NAME\": VALUE", as the report writes an integer field.
inline std::string jsonInt(const std::string& name, int value) {
    return "\"" + name + "\": " + std::to_string(value);
}
// "\"NAME\": \"TEXT\"", as the report writes a text field.
inline std::string jsonText(const std::string& name, const std::string& text) {
    return "\"" + name + "\": \"" + text + "\"";
}
}  // namespace scripttext
