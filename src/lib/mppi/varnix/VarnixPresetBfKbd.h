#pragma once

#include "mppi/host/ProgramSlot.h"
#include "mppi/varnix/VarnixPresetKbd.h"

namespace mppi
{

// Preset keyboard that comes back ("Morphing Back&Forth"): as the plain one,
// but the sound present when the first key of a gesture went down is kept,
// and releasing the last key morphs back to it while the lights fade out.
template <int NK>
class VarnixPresetBfKbd : public VarnixPresetKbd<NK>
{
public:
	VarnixPresetBfKbd() = default;
	~VarnixPresetBfKbd() override = default;

	// The sound the gesture returns to.
	ProgramSlot const& use_back_prog() const { return _back_prog; }

protected:
	// Reserves the kept program for the DSP part's parameters, so capturing
	// it on the audio thread does not allocate.
	void do_init() override;

private:
	void do_begin_gesture() override;
	void do_end_gesture(float time_s) override;

	ProgramSlot _back_prog;
};

extern template class VarnixPresetBfKbd<12>;

}  // namespace mppi
