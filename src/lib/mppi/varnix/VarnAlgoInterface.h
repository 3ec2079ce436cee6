#pragma once

namespace mppi
{

// What every Varnix algorithm does. Everything runs on the audio thread: keys
// of the zone, the modulation wheel, resets and sub-block ticks.
class VarnAlgoInterface
{
public:
	virtual ~VarnAlgoInterface() = default;

	virtual void do_set_sample_freq(float fs) = 0;
	virtual void do_tick(long nbr_spl) = 0;
	// key: counted from the zone's base key; velo 0..1.
	virtual void do_send_key_down(int key, float velo) = 0;
	virtual void do_send_key_up(int key, float velo) = 0;
	// The modulation wheel, 0 to 127/128.
	virtual void do_send_modifier(float val) = 0;
	// Drops held keys and running actions.
	virtual void do_reset() = 0;
	// True: the wheel stays with the algorithm and does not reach the synth.
	virtual bool do_is_capturing_modifier() const { return false; }
	// Width of the zone; at least 1, since loop mode divides by it.
	virtual int do_get_key_range() const = 0;
	virtual void do_activate(bool flag) = 0;
};

}  // namespace mppi
