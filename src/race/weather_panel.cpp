/*
 * SetPanel logs an error and leaves the panel's fields unchanged.
 */
#include "race/weather_panel.h"

#include "engine/log.h"

namespace race {

void WeatherPanel::SetPanel(const WeatherData& /*data*/) { engine::Log::Error("Weather not implemeted"); }

}  // namespace race
