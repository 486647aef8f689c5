// The farm cat's degrees: 0 right, 90 down, as the screen's y grows downwards.
#pragma once

#include <cmath>

namespace catgeo {

constexpr double kDegrees = 180.0 / 3.14159265358979323846;

// The angle from one point to another, -180 to 180.
inline float Heading(float dy, float dx) {
    return static_cast<float>(std::atan2(static_cast<double>(dy), static_cast<double>(dx)) *
                              kDegrees);
}
inline double Cos(double degrees) {
    return std::cos(degrees / kDegrees);
}
inline double Sin(double degrees) {
    return std::sin(degrees / kDegrees);
}

}  // namespace catgeo
