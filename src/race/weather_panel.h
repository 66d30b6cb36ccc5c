#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "race/weather_data.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace race {

// A panel for wind and temperature; the race shows no weather figures yet.
class WeatherPanel : public engine::Component {
public:
    WeatherData weatherData;
    engine::Handle<engine::Image> windIndicator;
    engine::Handle<engine::Label> windStrength;
    engine::Handle<engine::Label> temperatureText;

    void SetPanel(const WeatherData& data);
};

}  // namespace race
