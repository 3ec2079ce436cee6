#pragma once

#include "basic/Array.h"

// The engine's shared scratch rows, owned by the DSP root: 0 and 1 the stereo
// output, 3 to 6 the voice buses, 7 to 10 the band inputs, 11 and 12 the
// bands' work rows.
namespace scratch
{
constexpr long ROW_LEN = 128;
constexpr long NBR_ROWS = 13;
constexpr int OUT_L = 0;
constexpr int OUT_R = 1;
constexpr int VOICE_BUS_FIRST = 3;
constexpr int BAND_IN_FIRST = 7;
constexpr int WORK_FIRST = 11;
}  // namespace scratch

typedef basic::Array<basic::Array<float, scratch::ROW_LEN>, scratch::NBR_ROWS> ScratchBufArray;
