/*
 * Lets code that knows only the sample destination interface reach the synth core. The core is
 * held by reference, so it must outlive this object; nothing else is kept.
 */
#pragma once

#include "synth/engine/SplVoiceDestInterface.h"

class SynthCore;

// Hands the store's loaded samples to the synth core's 32 voices.
class SynthCoreSplDest : public SplVoiceDestInterface
{
public:
	explicit SynthCoreSplDest(SynthCore& core) : _core(core) {}
	~SynthCoreSplDest() override = default;

	SynthCoreSplDest(SynthCoreSplDest const&) = delete;
	SynthCoreSplDest& operator=(SynthCoreSplDest const&) = delete;

private:
	void do_set_sample_data(int osc, SampleLoadObj& obj) override;
	void do_remove_sample_data(int osc) override;
	void do_end_sample_fades() override;

	SynthCore& _core;
};
