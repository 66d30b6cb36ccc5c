#pragma once

namespace race {

enum class WindType : int {
    EastStrong = 0,
    EastMedium = 1,
    EastWeak = 2,
    None = 3,
    WestWeak = 4,
    WestMedium = 5,
    WestStrong = 6,
};

enum class Temperature : int {
    MinusHigh = 6,
    MinusMedium = 5,
    MinusLow = 4,
    None = 3,
    PlusLow = 2,
    PlusMedium = 1,
    PlusHigh = 0,
};

// Wind and temperature of a race, for a weather panel; nothing in the race raises it yet.
struct WeatherData {
    WindType windType = WindType::None;
    float windText = 0;
    Temperature temperatureType = Temperature::None;
    float temperatureText = 0;
};

}  // namespace race
