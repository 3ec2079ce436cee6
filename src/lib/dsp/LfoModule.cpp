/*
 * Runs one waveform shape through an optional hold and an optional smoothing stage. tick() cuts
 * the block at a hold boundary and passes the parts to process_segment(), which advances the
 * shape, moves the smoothed value toward its target, then updates the hold; get_val() returns the
 * output of the last stage in use. The shape lives in raw bytes, so construct_osc() and
 * destroy_osc() have to stay paired, with _type telling whether a shape is there. Settings are
 * kept in the module as well, so that a newly built shape can be given them again.
 */
#include "dsp/LfoModule.h"

#include "dsp/fast_exp2.h"
#include "dsp/pow_int.h"

#include <cmath>
#include <new>

namespace dsp
{

namespace
{

// Constructs the shape of a type in place, as a copy when a source is given.
template <class T>
void build(void* storage_ptr, const LfoOscInterface* copy_ptr)
{
	// The cast relies on copy_ptr pointing to a T, so construct_osc() must be given the type of
	// the source shape together with the shape.
	if (copy_ptr != nullptr)
	{
		new (storage_ptr) T(*static_cast<const T*>(copy_ptr));
	}
	else
	{
		new (storage_ptr) T();
	}
}

// A random shape built anew starts from the module's seed.
template <class T>
void build_seeded(void* storage_ptr, const LfoOscInterface* copy_ptr, int64_t seed)
{
	if (copy_ptr != nullptr)
	{
		new (storage_ptr) T(*static_cast<const T*>(copy_ptr));
	}
	else
	{
		new (storage_ptr) T(seed);
	}
}

}  // namespace

LfoModule::LfoModule()
{
	// A shape has to exist before anything calls use_osc(), so this comes first.
	construct_osc(TYPE_SIN, nullptr);
	_type = TYPE_SIN;
	_sample_freq = 44100;
	use_osc().set_sample_freq(_sample_freq);
	update_snh();
	update_smooth();
	apply_osc_settings();
	update_snh();
	update_smooth();
	set_phase(0);
}

// The shape lives in raw storage: copies build a shape of their own.
LfoModule::LfoModule(const LfoModule& other)
{
	*this = other;
}

LfoModule& LfoModule::operator=(const LfoModule& other)
{
	if (this == &other)
	{
		return *this;
	}
	// During copy construction _type is still -1, so nothing is destroyed. Otherwise the old shape
	// must go before its storage is reused.
	destroy_osc();
	construct_osc(other._type, &other.use_osc());
	_type = other._type;
	_sample_freq = other._sample_freq;
	_period = other._period;
	_variation[0] = other._variation[0];
	_variation[1] = other._variation[1];
	_snh_len = other._snh_len;
	_smooth_amount = other._smooth_amount;
	_snh_pos = other._snh_pos;
	_snh_step = other._snh_step;
	_held_val = other._held_val;
	_smoothed_val = other._smoothed_val;
	_smooth_coef = other._smooth_coef;
	_snh_flag = other._snh_flag;
	_smooth_flag = other._smooth_flag;
	_seed = other._seed;
	return *this;
}

LfoModule::~LfoModule()
{
	destroy_osc();
}

void LfoModule::set_type(int type)
{
	// Setting the current type again returns early, so the running shape keeps its phase and
	// random state.
	if (type == _type || type < 0 || type >= TYPE_NBR_ELT)
	{
		return;
	}
	const double phase = use_osc().get_phase();
	destroy_osc();
	construct_osc(type, nullptr);
	_type = type;
	use_osc().set_sample_freq(_sample_freq);
	// The phase is restored last because LfoOscNPhase derives its index from the speed and phase
	// count that the variations set.
	apply_osc_settings();
	set_phase(phase);
}

void LfoModule::set_sample_freq(float fs)
{
	// Written as a negated test so that NaN is rejected too.
	if (! (fs > 0 && std::isfinite(fs)))
	{
		return;
	}
	_sample_freq = fs;
	use_osc().set_sample_freq(fs);
	update_snh();
	update_smooth();
}

void LfoModule::set_period(float per)
{
	if (! (per > 0 && std::isfinite(per)))
	{
		return;
	}
	_period = per;
	use_osc().set_period(per);
	update_smooth();
	update_snh();
}

void LfoModule::set_phase(double phase)
{
	// The hold segmentation of tick() needs a position below 1.
	phase -= std::floor(phase);
	// A tiny negative phase such as -1e-20 rounds to exactly 1 after the wrap, and an infinite or
	// NaN one ends as NaN; both become 0.
	if (! (phase >= 0 && phase < 1))
	{
		phase = 0;
	}
	use_osc().set_phase(phase);
	_snh_pos = phase;
	_held_val = use_osc().get_val();
}

void LfoModule::set_variation(int index, float val)
{
	if (index < 0 || index > 1)
	{
		return;
	}
	// Stored even when the active shape ignores it, so that a later set_type() can hand it to a
	// shape that uses it.
	_variation[index] = val;
	use_osc().set_variation(index, val);
}

bool LfoModule::is_using_variation(int index) const
{
	return use_osc().is_using_variation(index);
}

void LfoModule::set_snh(float len)
{
	_snh_len = len;
	update_snh();
}

void LfoModule::set_smooth(float amount)
{
	_smooth_amount = amount;
	update_smooth();
}

void LfoModule::update_snh()
{
	if (double(_snh_len) > 1e-6)
	{
		// When the hold is switched on, it starts from the shape's current value instead of an old
		// one; if it was already on, the held value stays until the next boundary.
		if (! _snh_flag)
		{
			_held_val = use_osc().get_val();
		}
		_snh_flag = true;
		// Holds per sample: a period of 1 s, a length of 0.25 and 44100 Hz give one hold every
		// 11025 samples.
		_snh_step = 1.0 / double(_period * _snh_len * _sample_freq);
	}
	else
	{
		_snh_step = 0;
		_snh_flag = false;
	}
}

// After period * amount seconds the smoothed value has covered 1 - 2^-5.75 of a step.
void LfoModule::update_smooth()
{
	if (! (_smooth_amount > 0))
	{
		_smooth_coef = 0;
		_smooth_flag = false;
	}
	else
	{
		// Smoothing starts from the value currently output, so switching it on causes no jump.
		if (! _smooth_flag)
		{
			_smoothed_val = _snh_flag ? _held_val : use_osc().get_val();
		}
		// The 0.1 keeps the divisor above zero when the smoothing time is a tiny part of a sample.
		_smooth_coef = fast_exp2(-5.75f / (_period * _smooth_amount * _sample_freq + 0.1f));
		_smooth_flag = true;
	}
}

void LfoModule::apply_osc_settings()
{
	use_osc().set_period(_period);
	update_smooth();
	update_snh();
	use_osc().set_variation(0, _variation[0]);
	use_osc().set_variation(1, _variation[1]);
}

// The block is cut at the last hold boundary it crosses, so that the value held is
// the one at that boundary (earlier crossings in the same block are not sampled).
void LfoModule::tick(long nbr_spl)
{
	long first = nbr_spl;
	if (_snh_flag)
	{
		// k counts the hold boundaries reached in this block, and m is the number of samples to
		// the last of them. With position 0.5, step 0.3 and 4 samples, k is 1 and m is ceil(0.5 /
		// 0.3) = 2, so the block splits into 2 and 2.
		const double k = std::floor(double(nbr_spl) * _snh_step + _snh_pos);
		if (k > 0)
		{
			const double m = std::ceil((k - _snh_pos) / _snh_step);
			first = long(std::clamp(m, 0.0, double(nbr_spl)));
		}
	}
	process_segment(first);
	if (nbr_spl - first > 0)
	{
		process_segment(nbr_spl - first);
	}
}

float LfoModule::get_val() const
{
	// The smoothed value already follows the held one, so it takes precedence.
	if (_smooth_flag)
	{
		return _smoothed_val;
	}
	if (_snh_flag)
	{
		return _held_val;
	}
	return use_osc().get_val();
}

void LfoModule::clear_buffers()
{
	// Goes to the shape directly, not through the module's set_phase(), so the hold position and
	// the held and smoothed values stay as they are.
	use_osc().clear_buffers();
	use_osc().set_phase(0);
}

LfoOscInterface& LfoModule::use_osc()
{
	return *std::launder(reinterpret_cast<LfoOscInterface*>(_osc_storage));
}

const LfoOscInterface& LfoModule::use_osc() const
{
	return *std::launder(reinterpret_cast<const LfoOscInterface*>(_osc_storage));
}

// Leaves _type alone: the caller destroys the previous shape first and sets _type afterwards.
void LfoModule::construct_osc(int type, const LfoOscInterface* copy_ptr)
{
	void* p = _osc_storage;
	switch (type)
	{
	case TYPE_TRIANGLE:    build<LfoOscTriangle>(p, copy_ptr); break;
	case TYPE_SQUARE:      build<LfoOscSquare>(p, copy_ptr); break;
	case TYPE_SAW:         build<LfoOscSaw>(p, copy_ptr); break;
	case TYPE_HALF_COS:    build<LfoOscHalfCos>(p, copy_ptr); break;
	case TYPE_NOISE_WHITE: build_seeded<LfoOscNoiseWhite>(p, copy_ptr, _seed); break;
	case TYPE_NOISE_BROWN: build_seeded<LfoOscNoiseBrown>(p, copy_ptr, _seed); break;
	case TYPE_NOISE_RED:   build<LfoOscNoiseRed>(p, copy_ptr); break;
	case TYPE_N_PHASE:     build<LfoOscNPhase>(p, copy_ptr); break;
	case TYPE_CHAOSIN:     build_seeded<LfoOscChaosin>(p, copy_ptr, _seed); break;
	default:               build<LfoOscSin>(p, copy_ptr); break;
	}
}

void LfoModule::destroy_osc()
{
	if (_type >= 0)
	{
		use_osc().~LfoOscInterface();
		// Marks the storage as empty, so a second call does nothing.
		_type = -1;
	}
}

void LfoModule::process_segment(long nbr_spl)
{
	LfoOscInterface& osc = use_osc();
	osc.tick(nbr_spl);
	if (_smooth_flag)
	{
		// The hold is updated further down, because the samples of this segment come before the
		// boundary at its end and still aim at the old held value.
		const float target = _snh_flag ? _held_val : osc.get_val();
		// Applies the one-pole filter for the whole segment at once: a coefficient of 0.5 over 3
		// samples covers 1 - 0.125 = 0.875 of the distance.
		const float g = (nbr_spl == 0) ? 0.0f : 1 - pow_int(_smooth_coef, nbr_spl);
		_smoothed_val += g * (target - _smoothed_val);
	}
	if (_snh_flag)
	{
		_snh_pos += double(nbr_spl) * _snh_step;
		if (_snh_pos >= 1)
		{
			_snh_pos -= std::floor(_snh_pos);
			_held_val = use_osc().get_val();
		}
	}
}

}  // namespace dsp
