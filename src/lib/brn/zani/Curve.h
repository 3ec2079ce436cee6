#pragma once

namespace brn::zani
{

typedef float (*CurveFnc)(float x);

// Easing curves of keyframes; there is no linear one.
float step(float x);
float inverse_step(float x);
float ease_in_ease_out(float x);

}  // namespace brn::zani
