/*
 * Assembles a JSON snapshot of the running game as text and sends it to a file or standard output.
 * buildReport joins the engine's scene and clock values with three objects made by the helpers,
 * each of which returns a complete object, "{}" when there is no scene or store to read. Strings
 * must pass through StateReport::quote and floats through StateReport::number, since the pieces
 * are pasted together unchecked.
 */
#include "app/Report.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/StateReport.h"
#include "platform/core/Time.h"
#include "platform/store/Prefs.h"
#include "platform/store/Store.h"
#include "vocab/Tags.h"

namespace {
std::string tagsJson(const Scene* scene) {
    std::map<std::string, int> counts;
    if (scene) {
        for (const auto& o : scene->objects()) {
            if (o->activeInHierarchy() && o->tag() != tag::kUntagged) ++counts[o->tag()];
        }
    }
    std::string out = "{";
    for (const auto& [tag, n] : counts) {
        // A length of 1 is the opening brace alone, so the first entry gets no comma before it.
        if (out.size() > 1) out += ", ";
        out += StateReport::quote(tag) + ": " + std::to_string(n);
    }
    return out + "}";
}

// Every value the store holds, keys sorted; integers as integers, floats as numbers.
std::string storeJson() {
    std::map<std::string, std::string> values;
    if (Store* store = Prefs::store()) {
        store->forEach([&values](const Store::Value& v) {
            // Values become text here, so one sorted map can hold both integers and floats.
            values[std::string(v.key)] =
                v.isFloat ? StateReport::number(v.floatValue) : std::to_string(v.intValue);
        });
    }
    std::string out = "{";
    for (const auto& [key, value] : values) {
        if (out.size() > 1) out += ", ";
        out += StateReport::quote(key) + ": " + value;
    }
    return out + "}";
}

// Every enabled component of every active object, started or not, in creation order.
std::string stateJson(const Scene* scene) {
    StateReport report;
    if (scene) {
        for (const auto& o : scene->objects()) {
            if (!o->activeInHierarchy()) continue;
            for (const auto& c : o->components()) {
                if (c->enabled()) c->reportState(report);
            }
        }
    }
    return report.toJson();
}
}  // namespace

std::string buildReport(Engine& engine) {
    const Scene* scene = engine.scene();
    std::string out = "{";
    out += "\"scene\": " + StateReport::quote(scene ? scene->name() : "");
    out += ", \"frame\": " + std::to_string(Time::frameCount());
    out += ", \"timeScale\": " + StateReport::number(Time::timeScale());
    out += ", \"tags\": " + tagsJson(scene);
    out += ", \"store\": " + storeJson();
    out += ", \"state\": " + stateJson(scene);
    return out + "}";
}

bool writeReport(Engine& engine, const std::string& path) {
    std::string json = buildReport(engine) + "\n";
    if (path == "-") {
        std::fputs(json.c_str(), stdout);
        // A script can ask for a report in mid-run, so the text is pushed out now instead of
        // waiting in the buffer until exit.
        std::fflush(stdout);
        return true;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << json;
    // Closing flushes the last buffered bytes, so a write that fails late still shows in the
    // stream state. A failed open sets that state too, and one check covers both.
    out.close();
    if (!out) {
        Log::error("report", "cannot write the report to '" + path + "'");
        return false;
    }
    return true;
}
