#pragma once

namespace dsp
{

// A filter slot that does nothing.
class FilterBypass
{
public:
	inline float process_sample(float x) { return x; }
	void clear_buffers() {}
};

}  // namespace dsp
