#pragma once

#include "dsp/LfoOscChaosin.h"
#include "dsp/LfoOscHalfCos.h"
#include "dsp/LfoOscInterface.h"
#include "dsp/LfoOscNPhase.h"
#include "dsp/LfoOscNoiseBrown.h"
#include "dsp/LfoOscNoiseRed.h"
#include "dsp/LfoOscNoiseWhite.h"
#include "dsp/LfoOscSaw.h"
#include "dsp/LfoOscSin.h"
#include "dsp/LfoOscSquare.h"
#include "dsp/LfoOscTriangle.h"

#include <algorithm>
#include <cstddef>

namespace dsp
{

// The LFO of the modulated parameters and of the sound engine: one waveform shape,
// switchable without allocating (built in place in the module's own storage), then a
// sample-and-hold whose step is a fraction of the period and a one-pole smoothing
// whose time is a fraction of the period. Advanced once per block: tick(n), then
// get_val(), about -1 to +1.
class LfoModule
{
public:
	enum Type
	{
		TYPE_SIN = 0,
		TYPE_TRIANGLE,
		TYPE_SQUARE,
		TYPE_SAW,
		TYPE_HALF_COS,
		TYPE_NOISE_WHITE,
		TYPE_NOISE_BROWN,
		TYPE_NOISE_RED,
		TYPE_N_PHASE,
		TYPE_CHAOSIN,

		TYPE_NBR_ELT
	};

	LfoModule();
	LfoModule(const LfoModule& other);
	LfoModule& operator=(const LfoModule& other);
	~LfoModule();

	// Types outside 0 to 9 are ignored.
	void set_type(int type);
	void set_sample_freq(float fs);
	void set_period(float per);
	// Whether set_period changes the state even for the period the LFO has:
	// the chaotic sine starts its wait over. For the other shapes, setting
	// the same period again is a no-op.
	bool restarts_at_period() const { return _type == TYPE_CHAOSIN; }
	// The phase is taken modulo 1.
	void set_phase(double phase);
	// The active shape's phase, 0 to 1.
	double get_phase() const { return use_osc().get_phase(); }
	// Indices other than 0 and 1 are ignored.
	void set_variation(int index, float val);
	bool is_using_variation(int index) const;
	// Hold length as a fraction of the period; 1e-6 or less is off.
	void set_snh(float len);
	// Smoothing time as a fraction of the period; 0 or less is off.
	void set_smooth(float amount);
	void update_snh();
	void update_smooth();
	void apply_osc_settings();
	void tick(long nbr_spl);
	float get_val() const;
	void clear_buffers();
	// Where each random shape built from now on starts its sequence: the
	// owner's, the same from run to run (a shape's own address is not).
	void set_seed(int64_t seed) { _seed = seed; }
	int64_t get_seed() const { return _seed; }

private:
	static constexpr size_t STORAGE_SIZE = std::max({
		sizeof(LfoOscSin), sizeof(LfoOscTriangle), sizeof(LfoOscSquare), sizeof(LfoOscSaw),
		sizeof(LfoOscHalfCos), sizeof(LfoOscNoiseWhite), sizeof(LfoOscNoiseBrown),
		sizeof(LfoOscNoiseRed), sizeof(LfoOscNPhase), sizeof(LfoOscChaosin) });
	static constexpr size_t STORAGE_ALIGN = std::max({
		alignof(LfoOscSin), alignof(LfoOscNoiseBrown), alignof(LfoOscNoiseRed),
		alignof(LfoOscNPhase), alignof(LfoOscChaosin) });

	LfoOscInterface& use_osc();
	const LfoOscInterface& use_osc() const;
	void construct_osc(int type, const LfoOscInterface* copy_ptr);
	void destroy_osc();
	void process_segment(long nbr_spl);

	// What a tick and a read take, first: the output stages' flags and
	// values, then the shape, whose phase and step open its storage. The
	// settings follow.
	bool _snh_flag = false;
	bool _smooth_flag = false;
	float _held_val = 0;
	float _smoothed_val = 0;
	float _smooth_coef = 0;
	alignas(STORAGE_ALIGN) unsigned char _osc_storage[STORAGE_SIZE];
	float _sample_freq = 44100;
	float _period = 1;
	float _variation[2] = { 0, 0 };
	float _snh_len = 0;
	float _smooth_amount = 0;
	int _type = -1;
	double _snh_pos = 0;
	double _snh_step = 0;
	int64_t _seed = 1;
};

}  // namespace dsp
