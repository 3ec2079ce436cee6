#pragma once

#include "mppi/midi/MidiReceiverSyncInterface.h"

namespace mppi
{

// The Varnix manager: first synchronous receiver of the DSP root's MIDI chain,
// holder of the zone and morph settings. Audio thread only.
class VarnAlgoMgrInterface : public virtual MidiReceiverSyncInterface
{
public:
	~VarnAlgoMgrInterface() override = default;

	virtual void do_set_sample_freq(float fs) = 0;
	virtual void do_tick(long nbr_spl) = 0;
	virtual void do_set_activity(bool flag) = 0;
	virtual bool do_get_activity() const = 0;
	// MIDI note number of key 0.
	virtual void do_set_base_key(int note) = 0;
	virtual int do_get_base_key() const = 0;
	// -1: every channel (Omni); 0 to 15.
	virtual void do_set_channel(int chn) = 0;
	virtual int do_get_channel() const = 0;
	virtual void do_set_sensitivity(float s) = 0;
	virtual float do_get_sensitivity() const = 0;
	virtual void do_set_max_morph_time(float t) = 0;
	virtual float do_get_max_morph_time() const = 0;
	virtual void do_set_kbd_loop(bool flag) = 0;
	virtual bool do_get_kbd_loop() const = 0;
};

}  // namespace mppi
