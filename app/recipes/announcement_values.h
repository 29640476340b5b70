// The screen reader's sentences (game::AnnouncementTexts), designer values from
// Templates/Announcements.json. RegisterGameTemplates reads the file at start-up, so a
// malformed one stops the game there; until then the defaults hold.
#pragma once

#include "game/gui/announcer.h"

namespace app {

const game::AnnouncementTexts& AnnouncementValues();
// Reads Templates/Announcements.json; throws engine::AssetError on a malformed file.
void RegisterAnnouncements();

}  // namespace app
