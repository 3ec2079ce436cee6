#pragma once

namespace dsp
{

// Envelope record updated in place by Biquad::process_block_limit. The caller
// owns it and keeps it from block to block.
class EnvFollowerBase
{
public:
	float _env = 0;       // envelope value
	float _coef_atk = 1;  // fraction of a rise taken per sample
	float _coef_rls = 1;  // fraction of a fall taken per sample
};

}  // namespace dsp
