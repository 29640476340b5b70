// QF_HideForAds: a marker for UI that an ad would hide (invisible, unclickable). Nothing in the
// game acts on it.
#pragma once

#include "engine/platform/records/record_fields.h"
#include "engine/scene/component.h"

namespace game {

class QF_HideForAds : public engine::Component {
  public:
    bool MakeInvisible = true;
    bool MakeUnclickable = true;

    static constexpr auto fields = std::tuple{
        engine::Field{"MakeInvisible", &QF_HideForAds::MakeInvisible,
                      "hide the node while an ad shows"},
        engine::Field{"MakeUnclickable", &QF_HideForAds::MakeUnclickable,
                      "lock the node's touches while an ad shows"},
    };
};

}  // namespace game
