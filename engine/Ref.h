#pragma once
// Weak handles: a Ref reads as none once its object or component has been destroyed.
// This is how anything that may outlive a scene object (board lists, tweens,
// sequences) holds it.
#include <memory>

namespace st {

using AliveToken = std::shared_ptr<char>;

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object) {
        if (object) alive_ = object->aliveToken();
    }
    template <class U>
    Ref(const Ref<U>& other) : ptr_(other.ptr_), alive_(other.alive_) {}

    T* get() const { return (ptr_ && !alive_.expired()) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void reset() {
        ptr_ = nullptr;
        alive_.reset();
    }

  private:
    template <class U>
    friend class Ref;
    T* ptr_ = nullptr;
    std::weak_ptr<char> alive_;
};

}  // namespace st
