#pragma once
// Safe handles to objects and components. A Ref reads as empty once the thing it names
// has been destroyed (at the end of the frame it was destroyed in), so components keep
// Refs, never raw pointers, to anything destroyable beyond the call that found it.
#include <memory>

#include "platform/core/Assert.h"

class Trackable {
public:
    Trackable() : token_(std::make_shared<Token>(Token{this})) {}
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() { token_->target = nullptr; }

    struct Token {
        Trackable* target;
    };
    const std::shared_ptr<Token>& token() const { return token_; }

private:
    std::shared_ptr<Token> token_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : token_(target ? target->token() : nullptr) {}
    Ref(T& target) : token_(target.token()) {}
    template <class U>
    Ref(const Ref<U>& other) : token_(other.token_) {
        static_assert(std::is_base_of_v<T, U>, "Ref converts only to a base type");
    }

    T* get() const { return token_ && token_->target ? static_cast<T*>(token_->target) : nullptr; }
    T* operator->() const {
        MAZE_ASSERT(get(),
                    "an empty handle was dereferenced: test it first (if (ref) ...) or "
                    "give the setting in the scene");
        return get();
    }
    T& operator*() const {
        MAZE_ASSERT(get(),
                    "an empty handle was dereferenced: test it first (if (ref) ...) or "
                    "give the setting in the scene");
        return *get();
    }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() { token_.reset(); }

private:
    template <class U>
    friend class Ref;
    std::shared_ptr<Trackable::Token> token_;
};
