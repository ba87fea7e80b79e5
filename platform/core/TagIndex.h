#pragma once
// The objects of a scene by tag, each list kept in creation order, so finding by tag costs
// the objects that have the tag, not every object. Adding and removing are constant time; a
// list that lost its order is sorted again when it is next read.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class GameObject;

// The objects of one tag; each object knows its list and its place in it.
struct TagList {
    std::vector<GameObject*> objects;
    bool sorted = true;
};

class TagIndex {
public:
    void add(GameObject& object);  // under its current tag
    void remove(GameObject& object);
    // Forgets every object at once (the scene is closing); removing one afterwards is harmless.
    void clear();
    // The objects tagged tag in creation order, active or not; null when there are none.
    const std::vector<GameObject*>* find(std::string_view tag);

private:
    // Looks a tag up as a string or a view of one.
    struct TagHash {
        using is_transparent = void;
        size_t operator()(std::string_view tag) const { return std::hash<std::string_view>{}(tag); }
    };
    // Lists are never erased: objects point at theirs.
    std::unordered_map<std::string, TagList, TagHash, std::equal_to<>> lists_;
};
