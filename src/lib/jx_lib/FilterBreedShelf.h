#pragma once

#include "dsp/Shelf.h"
#include "jx_lib/FilterBreedInterface.h"
#include "jx_lib/FilterShape.h"

namespace jx_lib
{

// First-order shelf with its pole at the cut-off, for the 6 dB types. The
// auxiliary value is the shelf level: 0 gives a plain one-pole low- or
// high-pass, 1 a flat response. No resonance. One multiply-add pair per sample.
class FilterBreedShelf : public FilterBreedInterface
{
public:
	// Low-pass at 1000 Hz and 44100 Hz, shelf level 0, designed and silent.
	FilterBreedShelf();

	void set_shape(FilterShape shape);
	int get_shape() const { return _shape; }
	const dsp::Shelf& use_shelf() const { return _shelf; }

private:
	void do_set_sample_freq(float fs) override;
	void do_set_freq(float hz) override;
	void do_set_reso(float) override {}
	void do_set_aux(float a) override;
	void do_update_filter() override;
	bool do_is_update_needed() const override { return _update_flag; }
	bool do_is_using_reso() const override { return false; }
	bool do_is_using_aux() const override { return true; }
	void do_get_aux_label(char* buf, long len) const override;
	void do_process_block(float dst[], const float src[], long nbr_spl) override;
	void do_clear_buffers() override;
	// Settings apply at once: nothing moves over a block.
	void do_skip_block(long /*nbr_spl*/) override {}

	dsp::Shelf _shelf;
	int _shape = FilterShape_LOW_PASS;
	float _sample_freq = 44100;
	float _freq = 1000;
	float _aux = 0;
	bool _update_flag = true;
};

}  // namespace jx_lib
