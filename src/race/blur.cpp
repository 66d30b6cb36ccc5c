/*
 * Shows or hides the overlay through its game object and keeps the strength in range, so
 * SetBlur(0) stores 1.
 */
#include "race/blur.h"

#include "engine/game_object.h"

#include <algorithm>

namespace race {

void Blur::EnableBlur() { gameObject().SetActive(true); }

void Blur::DisableBlur() { gameObject().SetActive(false); }

void Blur::SetBlur(float value) { blurScale = std::clamp(value, 1.0f, 5.0f); }

}  // namespace race
