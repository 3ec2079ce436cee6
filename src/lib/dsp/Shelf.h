#pragma once

#include "dsp/OnePoleS.h"

namespace dsp
{

// First-order shelves with the pole at the shelf frequency. A low shelf with
// gain 0 is a first-order high-pass (a DC blocker); gain 1 is the identity.
class Shelf : public OnePoleS
{
public:
	// A first-order low-pass 1 / (1 + s), transformed.
	Shelf();

	void set_gain(float gain) { _gain = gain; }
	float get_gain() const { return _gain; }

	// (gain + s) / (1 + s): gain at DC, 1 at high frequencies.
	void make_low_shelf();
	// (1 + gain s) / (1 + s): 1 at DC, gain at high frequencies.
	void make_high_shelf();

private:
	float _gain = 0;
};

}  // namespace dsp
