#pragma once
// The objects of a scene by tag, each list kept in creation order, so finding by tag costs
// the objects that have the tag, not every object. Adding and removing are constant time; a
// list that lost its order is sorted again when it is next read.
#include <map>
#include <string>
#include <string_view>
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
    // Lists are never erased: objects point at theirs.
    std::map<std::string, TagList, std::less<>> lists_;
};
