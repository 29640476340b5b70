// World: the state of one game world, one slot per type, made on first use and destroyed in
// reverse order of making. Every Runtime owns a world and makes it current while it lives
// (and while it steps); process-level helpers (the bus, random draws, the pointer queue, the
// data folder, ...) keep their static calls and read the current world's slot. With no
// runtime, each thread has a default world, so tools and plain unit tests still work.
// A slot type that declares `static constexpr bool kInherited = true` starts as a copy of the
// enclosing world's value (settings such as the data folder); every other slot starts fresh,
// so two worlds never see each other's objects, subscriptions or random draws.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class World {
  public:
    // `parent`: where inherited slots copy from; must outlive this world (null: none).
    explicit World(World* parent = nullptr) : parent_(parent) {}
    ~World() { Clear(); }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The calling thread's current world: the innermost live runtime's, else the default.
    static World& Current() { return current_ ? *current_ : Default(); }
    static World& Default() {
        static thread_local World world;
        return world;
    }

    // The slot of type T, made with `args` on first use (or copied from the parent world).
    template <class T, class... Args>
    T& Get(Args&&... args) {
        const size_t id = SlotId<T>();
        if (id < slots_.size() && slots_[id]) return *static_cast<T*>(slots_[id].get());
        return Make<T>(id, std::forward<Args>(args)...);
    }
    // The slot of type T if it was made, else null.
    template <class T>
    T* Find() const {
        const size_t id = SlotId<T>();
        return id < slots_.size() ? static_cast<T*>(slots_[id].get()) : nullptr;
    }

    // Destroys every slot, last made first. A slot made while clearing is cleared too.
    void Clear() {
        while (!order_.empty()) {
            size_t id = order_.back();
            order_.pop_back();
            std::shared_ptr<void> slot = std::move(slots_[id]);
            slot.reset();
        }
    }

    // Makes `world` current for this thread until the scope ends (Runtime uses it).
    class Scope {
      public:
        explicit Scope(World& world) : previous_(SetCurrent(&world)) {}
        ~Scope() { SetCurrent(previous_); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        World* previous_;
    };

    // Makes `world` current (null: the default); returns what was current before.
    static World* SetCurrent(World* world) { return std::exchange(current_, world); }

  private:
    template <class T>
    static size_t SlotId() {
        static const size_t id = next_slot_id_++;
        return id;
    }
    template <class T>
    static constexpr bool Inherited() {
        if constexpr (requires { T::kInherited; })
            return T::kInherited;
        else
            return false;
    }

    template <class T, class... Args>
    T& Make(size_t id, Args&&... args) {
        std::shared_ptr<T> made;
        if constexpr (Inherited<T>()) {
            if (parent_) made = std::make_shared<T>(parent_->Get<T>());
        }
        if (!made) made = std::make_shared<T>(std::forward<Args>(args)...);
        if (slots_.size() <= id) slots_.resize(id + 1);
        slots_[id] = made;
        order_.push_back(id);
        return *made;
    }

    static inline std::atomic<size_t> next_slot_id_{0};
    static inline thread_local World* current_ = nullptr;
    World* parent_;
    std::vector<std::shared_ptr<void>> slots_;
    std::vector<size_t> order_;
};

}  // namespace engine
