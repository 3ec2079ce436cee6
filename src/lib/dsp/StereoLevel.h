#pragma once

namespace dsp
{

// Gains of a 2 x 2 stereo matrix: from each input channel to each output channel.
class StereoLevel
{
public:
	float _l2l = 1;
	float _l2r = 0;
	float _r2l = 0;
	float _r2r = 1;
};

}  // namespace dsp
