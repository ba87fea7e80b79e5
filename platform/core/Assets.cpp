/*
 * Keeps two maps from asset path to object behind one mutex, so content can be registered on one
 * thread while another looks it up. Each call holds the lock for its whole length, and loading
 * only looks in a map: no file is opened here.
 */
#include "platform/core/Assets.h"

#include <map>
#include <mutex>

namespace {
struct Registry {
    std::mutex mutex;  // scene preparation may register from the loading thread
    std::map<std::string, TemplateRef, std::less<>> templates;
    std::map<std::string, std::shared_ptr<const Image>, std::less<>> images;
};
Registry& registry() {
    // Built on the first call, so registering works even from another file's static initialiser.
    static Registry r;
    return r;
}
}  // namespace

void Assets::registerTemplate(std::string path, TemplateRef templ) {
    std::lock_guard lock(registry().mutex);
    // A path registered twice keeps the later template.
    registry().templates[std::move(path)] = std::move(templ);
}

void Assets::registerImage(std::string path, std::shared_ptr<const Image> image) {
    std::lock_guard lock(registry().mutex);
    registry().images[std::move(path)] = std::move(image);
}

TemplateRef Assets::loadTemplate(std::string_view path) {
    std::lock_guard lock(registry().mutex);
    auto it = registry().templates.find(path);
    return it == registry().templates.end() ? nullptr : it->second;
}

std::shared_ptr<const Image> Assets::loadImage(std::string_view path) {
    std::lock_guard lock(registry().mutex);
    auto it = registry().images.find(path);
    return it == registry().images.end() ? nullptr : it->second;
}

void Assets::clear() {
    std::lock_guard lock(registry().mutex);
    registry().templates.clear();
    registry().images.clear();
}
