#pragma once
// Casts a component to a kind, as dynamic_cast does, remembering the answer for each
// component class: objects' components are looked through by kind all the time (a maze's
// colliders, the body above a collider), and most of those looked at are not of the kind
// asked for, which is a full walk of the class tree each time with dynamic_cast alone.
// For one class the answer never changes: the kind is a base at a fixed offset, or not one.
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "platform/core/Component.h"

namespace componentcast {
struct Answer {
    const std::type_info* type = nullptr;  // the component class it is for (null: none yet)
    std::ptrdiff_t offset = 0;             // of the kind within it
    bool is = false;
};
inline constexpr std::size_t kAnswers = 32;  // per kind; a clash only asks dynamic_cast again
}  // namespace componentcast

template <class T>
T* componentCast(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else {
        using componentcast::Answer;
        thread_local std::array<Answer, componentcast::kAnswers> answers;
        if (!c) return nullptr;
        const std::type_info* type = &typeid(*c);
        Answer& a = answers[(reinterpret_cast<std::uintptr_t>(type) >> 4) % answers.size()];
        if (a.type != type) {
            T* t = dynamic_cast<T*>(c);
            a.type = type;
            a.is = t != nullptr;
            a.offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : 0;
            return t;
        }
        return a.is ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + a.offset) : nullptr;
    }
}
