// Tangent in degrees, worked in double like the other degree functions.
#include <cmath>

#include "pelk_math_general.h"

namespace pelk_math_general {

float tand_sp(float x) { return static_cast<float>(std::tan(static_cast<double>(x) * 0.017453292519943295)); }

}  // namespace pelk_math_general
