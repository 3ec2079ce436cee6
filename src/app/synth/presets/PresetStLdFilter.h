#pragma once

// The parts of a preset that a store or load leaves alone in its
// destination: the low 16 bits are PresetFltFlag values, 0 excludes nothing.
class PresetStLdFilter
{
public:
	PresetStLdFilter() = default;
	virtual ~PresetStLdFilter() = default;

	long get_exclusion_filter() const { return _exclusion_filter; }
	void set_exclusion_filter(long mask) { _exclusion_filter = mask; }

private:
	long _exclusion_filter = 0;
};
