// The scene's view: the main camera and the sun, as the game's scene file would hold them.
// The camera frames a tower of 7 floors of 1 unit standing on the origin, seen from slightly
// above and across a corner, in a portrait display.
#pragma once

namespace engine {
class Scene;
}

namespace app {

// Adds "Main Camera" (tagged main) and "Directional Light" to `scene`.
void AddMainCameraAndLight(engine::Scene& scene);

}  // namespace app
