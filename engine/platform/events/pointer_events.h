// PointerEvents: the raw touches and mouse presses of the display backend, queued in arrival
// order for the input layer, which takes them once per frame. Positions are display pixels
// with the origin at the bottom left. The mouse's left button is pointer 0; touch fingers get
// the smallest free id from 0 up while they are down. One queue per world, main thread only.
#pragma once

#include <cstddef>
#include <glm/vec2.hpp>
#include <vector>

namespace engine {

enum class PointerPhase { Down, Move, Up };
enum class PointerSource { Mouse, Touch };

struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    glm::vec2 position{0.0f};  // pixels from the bottom left
    int pointerId = 0;
    PointerSource source = PointerSource::Mouse;
};

class PointerEvents {
  public:
    // At most this many wait; beyond it the oldest move, else the oldest event, is dropped.
    static constexpr size_t kMaxQueued = 512;
    static void Push(const PointerEvent& event);
    // Everything queued since the last call, oldest first; the queue is left empty.
    static std::vector<PointerEvent> TakeAll();
    static bool Empty();
    static void Clear();
};

}  // namespace engine
