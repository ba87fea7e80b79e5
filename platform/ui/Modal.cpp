/*
 * Keeps one program-wide list of modals, joined on awake, and a running counter that stamps a
 * modal whenever it is enabled; top filters the list by scene and compares priority first, then
 * the stamp.
 */
#include "platform/ui/Modal.h"

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace {
std::vector<Ref<Modal>>& registry() {
    static std::vector<Ref<Modal>> all;
    return all;
}
long& counter() {
    static long n = 0;
    return n;
}
}  // namespace

void Modal::awake() {
    registry().emplace_back(this);
}

void Modal::onEnable() {
    shownOrder_ = ++counter();
}

std::vector<Modal*> Modal::active(const Scene& scene) {
    auto& all = registry();
    // Entries whose Ref has gone empty are dropped here, so the loop below can dereference each
    // one.
    std::erase_if(all, [](const Ref<Modal>& m) { return !m; });
    std::vector<Modal*> out;
    for (const Ref<Modal>& m : all) {
        if (&m->scene() == &scene && m->isActiveAndEnabled()) out.push_back(m.get());
    }
    return out;
}

Modal* Modal::top(const Scene& scene) {
    Modal* best = nullptr;
    for (Modal* m : active(scene)) {
        if (!best || m->priority > best->priority ||
            (m->priority == best->priority && m->shownOrder() > best->shownOrder()))
            best = m;
    }
    return best;
}
