/*
 * Builds the table that pairs every ConfigEase value with the text an asset stores for it.
 */
#include "game/core/config_ease.h"

namespace game {

const engine::EnumNames<ConfigEase>& ConfigEaseNames() {
    using E = ConfigEase;
    // Built on the first call and kept until the program ends, so the returned reference can be
    // held. The texts are written out by hand, not derived from the enum: an enumerator added to
    // the header needs its own row here.
    static const engine::EnumNames<ConfigEase> kNames{{
        {E::Unset, "Unset"},           {E::Linear, "Linear"},
        {E::InSine, "InSine"},         {E::OutSine, "OutSine"},
        {E::InOutSine, "InOutSine"},   {E::InQuad, "InQuad"},
        {E::OutQuad, "OutQuad"},       {E::InOutQuad, "InOutQuad"},
        {E::InCubic, "InCubic"},       {E::OutCubic, "OutCubic"},
        {E::InOutCubic, "InOutCubic"}, {E::InQuart, "InQuart"},
        {E::OutQuart, "OutQuart"},     {E::InOutQuart, "InOutQuart"},
        {E::InQuint, "InQuint"},       {E::OutQuint, "OutQuint"},
        {E::InOutQuint, "InOutQuint"}, {E::InExpo, "InExpo"},
        {E::OutExpo, "OutExpo"},       {E::InOutExpo, "InOutExpo"},
        {E::InCirc, "InCirc"},         {E::OutCirc, "OutCirc"},
        {E::InOutCirc, "InOutCirc"},   {E::InElastic, "InElastic"},
        {E::OutElastic, "OutElastic"}, {E::InOutElastic, "InOutElastic"},
        {E::InBack, "InBack"},         {E::OutBack, "OutBack"},
        {E::InOutBack, "InOutBack"},   {E::InBounce, "InBounce"},
        {E::OutBounce, "OutBounce"},   {E::InOutBounce, "InOutBounce"},
    }};
    return kNames;
}

}  // namespace game
