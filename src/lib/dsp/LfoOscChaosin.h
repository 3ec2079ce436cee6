#pragma once

#include "dsp/LfoOscInterface.h"

#include <cstdint>

namespace dsp
{

// Sine disturbed by random phase events: a bump pushes the phase ahead or back and
// lets it return; a turn adds or removes one whole cycle along a smooth step. Between
// events the shape waits two thirds of a period.
class LfoOscChaosin : public LfoOscInterface
{
public:
	LfoOscChaosin();
	// Starts from seed (its low 31 bits) instead.
	explicit LfoOscChaosin(int64_t seed);

private:
	enum EventKind
	{
		EVENT_BUMP = 0,
		EVENT_TURN = 1
	};

	void do_set_sample_freq(float fs) override;
	void do_set_period(float per) override;
	void do_set_phase(double phase) override;
	void do_set_variation(int index, float val) override;
	bool do_is_using_variation(int index) const override;
	void do_tick(long nbr_spl) override;
	float do_get_val() const override;
	double do_get_phase() const override;
	void do_clear_buffers() override;

	void update_period();
	void start_event();
	uint32_t draw();

	int64_t _wait_len = 256;
	int64_t _wait_pos = 0;
	float _evt_pos = 0;    // -1 .. +1 during an event
	float _evt_step = 0;
	float _phase_offset = 0;
	float _bump_amp = 1;
	double _phase = 0;
	double _step = 1.0 / 44100;
	float _sample_freq = 44100;
	float _period = 1;
	int64_t _rnd_state;
	int _evt_kind = EVENT_BUMP;
	int _reverse_flag = 0;
	bool _evt_active_flag = false;
};

}  // namespace dsp
