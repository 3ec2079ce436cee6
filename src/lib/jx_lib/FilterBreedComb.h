#pragma once

#include "dsp/Filter2p.h"
#include "dsp/FilterBypass.h"
#include "dsp/FilterComb.h"
#include "dsp/InterpFirMakerLagrange4.h"
#include "jx_lib/FilterBreedInterface.h"

namespace jx_lib
{

// Feedback comb tuned so that its lowest peak sits at the cut-off, whatever
// the polarity, followed by a 10 Hz DC blocker. The resonance sets a decay
// per second that is the same at every comb frequency; fatness 0 scales the
// input down as the feedback grows. Frequency and feedback changes glide over
// the block instead of jumping.
// The delay line is the only heap memory of any breed: it is sized (and
// allocated) only by a sample-rate change, for the lowest comb frequency.
// Cost: four taps per sample, a Lagrange design per sample while gliding.
class FilterBreedComb : public FilterBreedInterface
{
public:
	enum Polarity
	{
		Polarity_POSITIVE = 0,
		Polarity_NEGATIVE,

		Polarity_NBR_ELT
	};

	typedef dsp::FilterComb<dsp::InterpFirMakerLagrange4<float>, dsp::FilterBypass, dsp::FilterBypass> Comb;

	static constexpr float MIN_FREQ = 20;

	// Positive, 1000 Hz at 44100 Hz, resonance 0, fatness 1, silent.
	FilterBreedComb();

	void set_polarity(Polarity polarity);
	int get_polarity() const { return _polarity; }
	float get_sample_freq() const { return _sample_freq; }

	// As computed by the last update.
	float get_comb_freq() const { return _comb_freq; }
	float get_feedback() const { return _feedback; }
	float get_out_gain() const { return _out_gain; }
	const Comb& use_comb() const { return _comb; }
	Comb& use_comb() { return _comb; }

private:
	void do_set_sample_freq(float fs) override;
	void do_set_freq(float hz) override;
	void do_set_reso(float r) override;
	void do_set_aux(float a) override;
	void do_update_filter() override;
	bool do_is_update_needed() const override { return _update_flag; }
	bool do_is_using_reso() const override { return true; }
	bool do_is_using_aux() const override { return true; }
	void do_get_aux_label(char* buf, long len) const override;
	void do_process_block(float dst[], const float src[], long nbr_spl) override;
	void do_clear_buffers() override;
	void do_skip_block(long nbr_spl) override;

	void process_steady(float data[], long nbr_spl);
	void process_glide(float data[], long nbr_spl);

	float _sample_freq = 44100;
	float _freq = 1000;
	float _reso = 0;
	float _aux = 1;
	int _polarity = Polarity_POSITIVE;
	bool _update_flag = true;

	float _comb_freq = 1000;
	float _feedback = 0;
	float _out_gain = 1;

	float _last_comb_freq = -1;
	float _last_feedback = -1;
	// A new comb fades its input in.
	float _last_out_gain = 0;

	Comb _comb;
	dsp::Filter2p _dc_blocker;
};

}  // namespace jx_lib
