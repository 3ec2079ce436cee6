#pragma once

#include "synth/engine/SplStatus.h"

#include <cstdint>

// What the editor last heard of one oscillator's sample.
class OscSplInfo
{
public:
	static constexpr int PATH_LEN = 1024;  // terminator included

	int64_t _key = 0;
	SplStatus _status = SplStatus_MISSING;
	SplStatus _prev_status = SplStatus_MISSING;
	// Portable form; empty: no sample.
	char _path[PATH_LEN] = {};
};
