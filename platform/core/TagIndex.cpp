/*
 * Keeps one list of objects per tag and stores each object's list and slot in the object itself.
 * That lets remove go straight to the slot, even after the tag has changed, and fill the gap with
 * the last entry; find repairs the order later.
 */
#include "platform/core/TagIndex.h"

#include <algorithm>

#include "platform/core/GameObject.h"

void TagIndex::add(GameObject& object) {
    auto it = lists_.find(object.tag());
    if (it == lists_.end()) it = lists_.emplace(object.tag(), TagList{}).first;
    TagList& list = it->second;
    if (!list.objects.empty() && list.objects.back()->serial() > object.serial())
        list.sorted = false;
    object.tagList_ = &list;
    object.tagSlot_ = list.objects.size();
    list.objects.push_back(&object);
}

void TagIndex::remove(GameObject& object) {
    TagList* list = object.tagList_;
    object.tagList_ = nullptr;
    if (!list) return;
    std::vector<GameObject*>& v = list->objects;
    size_t slot = object.tagSlot_;
    // After clear the object still holds its old slot, which may be gone or belong to another
    // object.
    if (slot >= v.size() || v[slot] != &object) return;
    // Removing serial 2 from 1, 2, 3, 4 leaves 1, 4, 3; taking the last entry keeps the order.
    if (slot + 1 != v.size()) {
        v[slot] = v.back();
        v[slot]->tagSlot_ = slot;
        list->sorted = false;
    }
    v.pop_back();
}

void TagIndex::clear() {
    for (auto& [tag, list] : lists_) {
        list.objects.clear();
        list.sorted = true;
    }
}

// The result is the live list: adding or removing objects of this tag changes it under a caller
// still walking it.
const std::vector<GameObject*>* TagIndex::find(std::string_view tag) {
    auto it = lists_.find(tag);
    if (it == lists_.end() || it->second.objects.empty()) return nullptr;
    TagList& list = it->second;
    if (!list.sorted) {
        std::sort(
            list.objects.begin(), list.objects.end(),
            [](const GameObject* a, const GameObject* b) { return a->serial() < b->serial(); });
        // Sorting moved the objects; with stale slots, remove would stop at its check and leave a
        // pointer behind.
        for (size_t i = 0; i < list.objects.size(); ++i) list.objects[i]->tagSlot_ = i;
        list.sorted = true;
    }
    return &list.objects;
}
