// The languages the user of this machine prefers, best first, as the environment names them
// ("fr_FR.UTF-8", "de"): LANGUAGE's list, then LC_ALL, LC_MESSAGES and LANG. The browser's
// list comes from the page instead (WebPage::BrowserLanguages). Read when asked; nothing kept.
#pragma once

#include <string>
#include <vector>

namespace engine {

std::vector<std::string> SystemLanguages();

}  // namespace engine
