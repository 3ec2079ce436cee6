#pragma once

#include <cstdint>

// Status of a sample on the audio side; the same values as the background
// loader's object states.
enum SplStatus : int32_t
{
	SplStatus_INVALID = -1,
	SplStatus_MISSING = 0,
	SplStatus_LOADING,
	SplStatus_AVAILABLE,
	SplStatus_FAILED
};
