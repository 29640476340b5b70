#include "app/recipes/announcement_values.h"

#include "app/recipes/template_values.h"

namespace app {

namespace {
game::AnnouncementTexts g_texts;  // one set per process, like the templates
}  // namespace

const game::AnnouncementTexts& AnnouncementValues() { return g_texts; }

void RegisterAnnouncements() {
    g_texts = ReadTemplateValues<game::AnnouncementTexts>("Announcements");
}

}  // namespace app
