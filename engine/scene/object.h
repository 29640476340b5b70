// Object and Ref<T>: the base of everything that lives in a scene, and the weak handle
// that every stored reference to it uses. A Ref reads as null once its object is freed
// (Destroy frees at the end of the frame), so a stored reference can never dangle.
// Raw pointers to scene objects live only for the length of a call.
#pragma once

#include <memory>
#include <type_traits>

namespace engine {

namespace detail {
// Shared between an object and every Ref to it; the object clears it when freed.
struct Lifetime {
    bool alive = true;
};
}  // namespace detail

class Object {
  public:
    Object() : lifetime_(std::make_shared<detail::Lifetime>()) {}
    virtual ~Object() { lifetime_->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Set by Scene::Destroy: the object is out of play and will be freed at the end of the frame.
    bool IsDestroying() const { return destroying_; }

  private:
    template <class T>
    friend class Ref;
    friend class Scene;
    friend class GameObject;
    std::shared_ptr<detail::Lifetime> lifetime_;
    bool destroying_ = false;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object) {
        if (object) life_ = static_cast<const Object*>(object)->lifetime_;
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    // Null once the object has been freed.
    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // Null, freed, or destroyed this frame: what game code means by "gone".
    bool IsGone() const {
        T* p = get();
        return !p || static_cast<const Object*>(p)->IsDestroying();
    }
    void Reset() {
        life_.reset();
        ptr_ = nullptr;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  private:
    std::shared_ptr<detail::Lifetime> life_;
    T* ptr_ = nullptr;
};

}  // namespace engine
