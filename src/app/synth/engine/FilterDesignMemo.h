#pragma once

#include "dsp/Filter2p.h"

// The last voice filter designed: voices whose cutoff and resonance move
// together (a free-running LFO, a host change) design one filter per
// sub-block between them instead of one each, with the same coefficients.
//
// Audio thread only, shared by the voices of one core.
class FilterDesignMemo
{
public:
	// As f.update_eq().
	void design(dsp::Filter2p& f);

private:
	dsp::Filter2p _last;
	bool _valid_flag = false;
};
