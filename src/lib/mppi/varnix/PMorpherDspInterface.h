#pragma once

namespace mppi
{

// The morpher as its owner drives it on the audio thread.
class PMorpherDspInterface
{
public:
	virtual ~PMorpherDspInterface() = default;

	virtual bool is_morphing() const = 0;
	// A morph was started and its first tick, which writes what it moves at
	// once, is the next one.
	virtual bool is_starting() const = 0;
	// Once per sub-block, whether a morph runs or not.
	virtual void do_tick(int nbr_spl) = 0;

	// Hz; 0 until the owner sets it.
	float _sample_freq = 0.0f;
};

}  // namespace mppi
