#pragma once

#include "jx_lib/BreedLevel.h"
#include "jx_lib/FilterBreedInterface.h"
#include "jx_lib/FilterShape.h"

namespace jx_lib
{

// What the biquad and state-variable breeds share: a shape, a number of
// cascaded stages, settings that only mark the design stale, and the output
// level that follows resonance and fatness. The breeds design and run the
// stages.
class FilterBreedCascade : public FilterBreedInterface
{
public:
	void set_shape(FilterShape shape);
	void set_nbr_stages(int nbr_stages);

	int get_shape() const { return _shape; }
	int get_nbr_stages() const { return _nbr_stages; }
	const BreedLevel& use_level() const { return _level; }

protected:
	FilterBreedCascade() = default;

	float _sample_freq = 44100;
	float _freq = 1000;
	float _reso = 0;
	float _aux = 1;
	bool _update_flag = true;
	int _shape = FilterShape_LOW_PASS;
	int _nbr_stages = 1;
	BreedLevel _level;

private:
	void do_set_freq(float hz) override;
	void do_set_reso(float r) override;
	void do_set_aux(float a) override;
	bool do_is_update_needed() const override { return _update_flag; }
	// The stages' memories hold nothing: only the level moves.
	void do_skip_block(long nbr_spl) override { _level.skip_block(nbr_spl, get_part_tick_len(), get_part_rest()); }
	bool do_is_using_reso() const override { return true; }
	bool do_is_using_aux() const override { return _shape != FilterShape_NOTCH; }
	void do_get_aux_label(char* buf, long len) const override;
};

}  // namespace jx_lib
