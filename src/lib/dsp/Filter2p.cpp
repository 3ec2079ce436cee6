#include "dsp/Filter2p.h"

namespace dsp
{

const char* const Filter2p::TYPE_NAME_0[Type_NBR_ELT] = {
	"Low-pass", "High-pass", "Resonator", "Band-pass"
};

Filter2p::Filter2p()
{
	update_eq();
}

void Filter2p::update_eq()
{
	// An unknown type resets only the outer denominator terms; the rest of the
	// previous prototype stays.
	_a_s[0] = 1;
	_a_s[2] = 1;
	switch (_type)
	{
	case Type_LOW_PASS:
		_b_s[0] = 1;
		_b_s[1] = 0;
		_b_s[2] = 0;
		_a_s[1] = 1 / _reso;
		break;
	case Type_HIGH_PASS:
		_b_s[0] = 0;
		_b_s[1] = 0;
		_b_s[2] = 1;
		_a_s[1] = 1 / _reso;
		break;
	case Type_RESONATOR:
		_b_s[0] = 1;
		_b_s[1] = _reso / _q;
		_b_s[2] = 1;
		_a_s[1] = 1 / _q;
		break;
	case Type_BAND_PASS:
		_b_s[0] = 0;
		_b_s[1] = _reso / _q;
		_b_s[2] = 0;
		_a_s[1] = 1 / _q;
		break;
	default:
		break;
	}
	transform_s_to_z();
}

}  // namespace dsp
