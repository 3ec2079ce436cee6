#include "synth/presets/PresetConsistency.h"

#include "synth/engine/SplDsp.h"
#include "synth/engine/SplLevelIndex.h"
#include "synth/engine/SplLevelProfile.h"
#include "synth/engine/SampleLoadObj.h"
#include "synth/engine/SynthCore.h"
#include "synth/presets/ChunkField.h"
#include "synth/presets/PresetChunk.h"

#include "mppi/host/ProgramSlot.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{

constexpr int param_sub_gain = 277;
constexpr int param_spread = 362;
constexpr int param_osc_bal = 376;
constexpr int param_noise_gain = 319;
constexpr int param_noise_bal = 347;
constexpr int param_voice_reso = 248;
constexpr int param_vca = 390;
constexpr int param_poly_mode = 405;
constexpr int param_master_vol = 630;
constexpr int param_serial_12_34 = 649;
constexpr int param_serial_12 = 650;
constexpr int param_serial_34 = 651;
// Of each oscillator: the coarse transposition (+-36 semitones), where a
// synced one restarts (0 to 1 along the sample) and the playback mode
// ("Normal", "Sync").
constexpr int param_osc_transp_arr[2] = { 1, 117 };
constexpr int param_osc_sync_pos_arr[2] = { 57, 173 };
constexpr int param_osc_pbk_mode_arr[2] = { 115, 231 };

int mix_param(int bus, int band)
{
	return 406 + 14 * (4 * bus + band);
}

int band_param(int band, int ofs)
{
	return 652 + 141 * band + ofs;
}

// Offsets in a modulated parameter's block.
constexpr int ofs_lfo_amt = 2;
constexpr int ofs_adsr_amt = 7;
constexpr int ofs_adsr_atk = 8;
constexpr int ofs_adsr_dcy = 9;
constexpr int ofs_adsr_sus = 11;
constexpr int ofs_adsr_rel = 12;
constexpr int ofs_adsr_velo = 13;

// The notes a level is counted for: sixteenths, the shortest a player
// plays in a run, in beats.
constexpr double note_beats = 0.25;

// Velocity 100 squared: the velocity a program is voiced at.
constexpr double velo_sq_100 = (100.0 / 127) * (100.0 / 127);

// The envelope times' scale, in beats.
double env_beats(double p)
{
	return 256 * (std::pow(65536.0, p) - 1) / 65535;
}

constexpr int ofs_band_disto_lvl = 71;
constexpr int ofs_band_disto_density = 85;
constexpr int ofs_band_gain = 113;
constexpr int ofs_band_pan = 127;

// Exponential gain scales: max x (base^p - 1) / (base - 1) and back.
double exp_gain(double p, double base, double max)
{
	return max * (std::pow(base, p) - 1) / (base - 1);
}

double exp_gain_inv(double v, double base, double max)
{
	return std::log(1 + (base - 1) * v / max) / std::log(base);
}

double bipolar(double p)
{
	return 2 * p - 1;
}

}  // namespace

void PresetConsistency::do_check_preset(mppi::ProgramSlot& prog)
{
	if (prog.get_nbr_param() < NBR_PARAM)
	{
		return;
	}
	get_data(prog);
	fix_data();
	update_data(prog);
}

void PresetConsistency::get_data(mppi::ProgramSlot const& prog)
{
	get_pre_vca_data(prog);
	get_mix_data(prog);
	get_band_data(prog);
	get_misc_data(prog);
}

void PresetConsistency::get_pre_vca_data(mppi::ProgramSlot const& prog)
{
	_sub_gain = exp_gain(prog.get_param(param_sub_gain), 256, 4);
	_spread = prog.get_param(param_spread);
	_osc_bal = bipolar(prog.get_param(param_osc_bal));
	_noise_gain = exp_gain(prog.get_param(param_noise_gain), 256, 4);
	_noise_bal = bipolar(prog.get_param(param_noise_bal));
	_vca = exp_gain(prog.get_param(param_vca), 256, 4);
	_sub_gain_reach = get_reach(prog, param_sub_gain);
	_noise_gain_reach = get_reach(prog, param_noise_gain);
	// The VCA takes its LFO alone: its envelope is the voice's amplitude.
	_vca_lfo = prog.get_param(param_vca + ofs_lfo_amt);
	// The voice filter's resonance, 0.25 x 2^(8 p), times 2^(2 s) when modulated.
	_voice_reso = 0.25 * std::exp2(8.0 * prog.get_param(param_voice_reso));
	_voice_reso_up = get_reach(prog, param_voice_reso)._up;
	for (int osc = 0; osc < 2; ++osc)
	{
		_transp_arr[osc] = 72.0 * (prog.get_param(param_osc_transp_arr[osc]) - 0.5);
		_sync_pos_arr[osc] = prog.get_param(param_osc_sync_pos_arr[osc]);
		_sync_flag_arr[osc] = prog.get_param(param_osc_pbk_mode_arr[osc]) >= 0.5f;
	}
	_vca_attack = env_beats(prog.get_param(param_vca + ofs_adsr_atk));
	_vca_decay = env_beats(prog.get_param(param_vca + ofs_adsr_dcy));
	_vca_sustain = std::clamp(bipolar(prog.get_param(param_vca + ofs_adsr_sus)), 0.0, 1.0);
	_vca_release = env_beats(prog.get_param(param_vca + ofs_adsr_rel));
	_vca_velo = bipolar(prog.get_param(param_vca + ofs_adsr_velo));
}

void PresetConsistency::get_mix_data(mppi::ProgramSlot const& prog)
{
	for (int i = 0; i < NBR_BUS; ++i)
	{
		for (int j = 0; j < NBR_BAND; ++j)
		{
			_mix_gain[i][j] = exp_gain(prog.get_param(mix_param(i, j)), 100, 1);
			_mix_reach[i][j] = get_reach(prog, mix_param(i, j));
		}
	}
}

void PresetConsistency::get_band_data(mppi::ProgramSlot const& prog)
{
	for (int j = 0; j < NBR_BAND; ++j)
	{
		Band& b = _band[j];
		b._type = int(std::floor(29.0 * prog.get_param(band_param(j, 14)) + 0.5));
		b._cutoff = 20 * std::pow(2.0, 10.0 * prog.get_param(band_param(j, 15)));
		b._fatness = prog.get_param(band_param(j, 29));
		b._disto_lvl = prog.get_param(band_param(j, ofs_band_disto_lvl));
		b._disto_density = prog.get_param(band_param(j, ofs_band_disto_density));
		b._gain = exp_gain(prog.get_param(band_param(j, ofs_band_gain)), 1000, 10);
		b._disto_lvl_up = get_reach(prog, band_param(j, ofs_band_disto_lvl))._up;
		b._disto_density_up = get_reach(prog, band_param(j, ofs_band_disto_density))._up;
		b._gain_up = get_reach(prog, band_param(j, ofs_band_gain))._up;
		b._pan = bipolar(prog.get_param(band_param(j, ofs_band_pan)));
		const Reach pan = get_reach(prog, band_param(j, ofs_band_pan));
		b._pan_up = pan._up;
		b._pan_down = pan._down;
	}
}

void PresetConsistency::get_misc_data(mppi::ProgramSlot const& prog)
{
	_master_vol = exp_gain(prog.get_param(param_master_vol), 1000, 10);
	_poly_flag = (std::floor(2.0 * prog.get_param(param_poly_mode) + 0.5) == 0);
	_serial_12_flag = prog.get_param(param_serial_12) > 0.5f;
	_serial_34_flag = prog.get_param(param_serial_34) > 0.5f;
	_serial_12_34_flag = prog.get_param(param_serial_12_34) > 0.5f;
}

void PresetConsistency::fix_data()
{
	fix_vca_data();
	fix_mix_data();
	fix_band_data();
}

void PresetConsistency::compute_bus_levels(double sub_gain, double noise_gain, double osc_1, double osc_2, double& a_lvl, double& b_lvl) const
{
	const double b = _osc_bal;
	const double x = _spread;
	double p1, p2, q1, q2;
	if (b >= 0)
	{
		p1 = (1 - b) * (1 - x);
		p2 = (1 - b) * x;
		q1 = b + (1 - b) * x;
		q2 = 1 - (1 - b) * x;
	}
	else
	{
		p1 = 1 - (1 + b) * x;
		p2 = -b + (1 + b) * x;
		q1 = (1 + b) * x;
		q2 = (1 + b) * (1 - x);
	}
	const double n1 = (1 - _noise_bal) * noise_gain;
	const double n2 = (1 + _noise_bal) * noise_gain;
	p1 *= osc_1;
	q1 *= osc_1;
	p2 *= osc_2;
	q2 *= osc_2;
	a_lvl = std::sqrt(p1 * p1 + p2 * p2 + sub_gain * sub_gain + n1 * n1);
	b_lvl = std::sqrt(q1 * q1 + q2 * q2 + n2 * n2);
}

// The voices' subs s, each at most a (the VCA level: the sub bus carries the
// sub at its own level), multiply on the bus: 1 - prod (1 + s) + sum s, up
// to (1 + a)^n - 1 - n a for n voices, nothing for one; counted per voice as
// the other buses are.
double PresetConsistency::compute_rm_weight(double a) const
{
	const double n = double(_chord_voices);
	return (std::pow(1 + a, n) - 1 - n * a) / n;
}

void PresetConsistency::fix_vca_data()
{
	double a_lvl = 0;
	double b_lvl = 0;
	compute_bus_levels(_sub_gain, _noise_gain, 1, 1, a_lvl, b_lvl);
	const double s = std::sqrt(a_lvl * a_lvl + b_lvl * b_lvl + 1 + (_poly_flag ? 1 : 0));
	_vca = std::clamp(4 / s, 0.0, 4.0);
	_bus_weight[0] = a_lvl * _vca;
	_bus_weight[1] = b_lvl * _vca;
	_bus_weight[2] = _vca;
	_bus_weight[3] = _poly_flag ? compute_rm_weight(_vca) : 0;
}

void PresetConsistency::fix_mix_data()
{
	constexpr int rm = 3;
	for (int j = 0; j < NBR_BAND; ++j)
	{
		// The ring modulation of a chord, at its loudest, adds no more to a
		// band than the other buses bring it: it grows with every voice, and
		// voiced as a bus of its own it drowned the rest.
		double other = 0;
		for (int i = 0; i < rm; ++i)
		{
			const double v = _mix_gain[i][j] * _bus_weight[i];
			other += v * v;
		}
		other = std::sqrt(other);
		if (_mix_gain[rm][j] * _bus_weight[rm] > other)
		{
			_mix_gain[rm][j] = other / _bus_weight[rm];
		}
		double sum = 0;
		for (int i = 0; i < NBR_BUS; ++i)
		{
			const double v = _mix_gain[i][j] * _bus_weight[i];
			sum += v * v;
		}
		const double s = std::sqrt(sum);
		if (s > 1)
		{
			const double inv = 1 / s;
			for (int i = 0; i < NBR_BUS; ++i)
			{
				_mix_gain[i][j] = std::clamp(_mix_gain[i][j] * inv, 0.0, 1.0);
			}
			_band_in[j] = s * inv;
		}
		else
		{
			_band_in[j] = s;
		}
	}
}

void PresetConsistency::fix_band_filter_data()
{
	for (Band& b : _band)
	{
		if ((b._type >= 0 && b._type <= 6) || b._type == 26)
		{
			if (b._cutoff < 100)
			{
				b._cutoff *= 2;
			}
		}
		else if (b._type >= 7 && b._type <= 19)
		{
			if (b._cutoff > 8000)
			{
				b._cutoff -= 2000;
			}
		}
		else if (b._type >= 27 && b._type <= 29)
		{
			if (b._cutoff > 8000)
			{
				b._cutoff -= 4000;
			}
		}
	}
}

void PresetConsistency::fix_band_data()
{
	fix_band_filter_data();

	double d[NBR_BAND];
	const double one[NBR_BAND] = { 1, 1, 1, 1 };
	for (int j = 0; j < NBR_BAND; ++j)
	{
		d[j] = std::pow(2.0, (_band[j]._disto_density + 1) * _band[j]._disto_lvl);
	}
	const double t = compute_band_sum(_band_in, d, one);
	if (t > 0)
	{
		_master_vol = std::clamp(1 / t, 0.0, 10.0);
	}
}

// The band outputs along the routing, each scaled, summed: every band is
// also heard directly.
double PresetConsistency::compute_band_sum(const double band_in[], const double disto[], const double scale[]) const
{
	const double* m = band_in;
	const double* d = disto;
	const double o1 = d[0] * m[0];
	const double o2 = d[1] * std::sqrt(m[1] * m[1] + (_serial_12_flag ? o1 * o1 : 0));
	double feed = 0;
	if (_serial_12_34_flag)
	{
		feed = o2 * o2 + (_serial_12_flag ? 0 : o1 * o1);
	}
	const double o3 = d[2] * std::sqrt(m[2] * m[2] + feed);
	const double o4 = _serial_34_flag
		? d[3] * std::sqrt(m[3] * m[3] + o3 * o3)
		: d[3] * std::sqrt(m[3] * m[3] + feed);
	return o1 * scale[0] + o2 * scale[1] + o3 * scale[2] + o4 * scale[3];
}

PresetConsistency::Reach PresetConsistency::get_reach(mppi::ProgramSlot const& prog, int param)
{
	const double lfo = prog.get_param(param + ofs_lfo_amt);
	const double env = bipolar(prog.get_param(param + ofs_adsr_amt));
	return Reach { lfo + std::max(env, 0.0), lfo + std::max(-env, 0.0) };
}

double PresetConsistency::estimate_level() const
{
	const double vca = std::min(_vca * std::exp2(4 * _vca_lfo), 4.0);
	const double sub = std::min(_sub_gain + _sub_gain_reach._up, 4.0);
	const double noise = std::min(_noise_gain + _noise_gain_reach._up, 4.0);
	double a_lvl = 0;
	double b_lvl = 0;
	// The sub gain mixes the sub into the first oscillator; the sub's own
	// bus, and the product of the voices' subs, carry it at the VCA level.
	compute_bus_levels(sub, noise, _osc_level_arr[0], _osc_level_arr[1], a_lvl, b_lvl);
	// A resonant filter lifts what lies at its cutoff by its resonance.
	const double reso = std::clamp(_voice_reso * std::exp2(2 * _voice_reso_up), 1.0, 64.0);
	const double w[NBR_BUS] = {
		a_lvl * vca * reso, b_lvl * vca * reso, vca, _poly_flag ? compute_rm_weight(vca) : 0
	};
	double band_in[NBR_BAND];
	double disto[NBR_BAND];
	double scale[NBR_BAND];
	for (int j = 0; j < NBR_BAND; ++j)
	{
		double sum = 0;
		for (int i = 0; i < NBR_BUS; ++i)
		{
			// The mix gains move on their position scale, by half the modulation.
			const double pos = exp_gain_inv(_mix_gain[i][j], 100, 1) + 0.5 * _mix_reach[i][j]._up;
			const double g = exp_gain(std::min(pos, 1.0), 100, 1) * w[i];
			sum += g * g;
		}
		band_in[j] = std::sqrt(sum);
		Band const& b = _band[j];
		const double lvl = std::min(b._disto_lvl + b._disto_lvl_up, 1.0);
		const double density = std::min(b._disto_density + b._disto_density_up, 1.0);
		disto[j] = std::pow(2.0, (density + 1) * lvl);
		// The band gain moves on its normalized scale, by half the modulation;
		// the pan by twice it, and the louder side counts.
		const double gain_pos = exp_gain_inv(b._gain, 1000, 10) + 0.5 * b._gain_up;
		const double pan_hi = std::min(b._pan + 2 * b._pan_up, 1.0);
		const double pan_lo = std::max(b._pan - 2 * b._pan_down, -1.0);
		scale[j] = exp_gain(std::min(gain_pos, 1.0), 1000, 10) * (1 + std::max(std::fabs(pan_hi), std::fabs(pan_lo)));
	}
	// Notes ring on over the next ones while they are released, falling: a
	// voice more sounds for every two notes of release time, as far as the
	// voices go, and they add up in power.
	const double ringing = std::min(1 + _vca_release / (2 * note_beats), double(_polyphony));
	// A note reaches its level only when attacked within it: a slower attack
	// gives it less, counted in power; then it holds what its decay toward
	// the sustain level leaves within the note.
	const double attack = std::sqrt(note_beats / std::max(_vca_attack, note_beats));
	const double body = std::max(_vca_sustain + (1 - _vca_sustain) * std::min(_vca_decay / note_beats, 1.0), 1e-3);
	// The VCA's velocity amount at velocity 100.
	const double velo = std::max(1 + _vca_velo * (velo_sq_100 - 1), 0.0);
	return _master_vol * compute_band_sum(band_in, disto, scale) * std::sqrt(ringing) * attack * body * velo;
}

void PresetConsistency::set_nbr_voices(int nbr_voices)
{
	_polyphony = std::max(nbr_voices, 1);
	_chord_voices = std::min(_polyphony, MAX_CHORD_VOICES);
}

void PresetConsistency::do_check_preset_from(mppi::ProgramSlot& prog, mppi::ProgramSlot const& ref)
{
	if (prog.get_nbr_param() < NBR_PARAM)
	{
		return;
	}
	if (ref.get_nbr_param() < NBR_PARAM)
	{
		do_check_preset(prog);
		return;
	}
	if (_synth_ptr != nullptr)
	{
		set_nbr_voices(_synth_ptr->get_polyphony());
	}
	double ref_lvl = _ref_lvl;
	if (! is_kept_ref(ref))
	{
		get_data(ref);
		ref_lvl = estimate_level();
		keep_ref(ref, ref_lvl);
	}
	get_data(prog);
	fix_data();
	// What the level cannot count, the timbre that the ear weighs, keeps a
	// decibel of room.
	const double lvl = estimate_level();
	const double keep_lvl = ref_lvl * LEVEL_ROOM;
	if (lvl > keep_lvl)
	{
		_master_vol = std::clamp(_master_vol * (keep_lvl / lvl), 0.0, 10.0);
	}
	update_data(prog);
}

// Every value counts, bit for bit: what the level reads of them is many and
// scattered, and a NaN is the same NaN again.
bool PresetConsistency::is_kept_ref(mppi::ProgramSlot const& ref) const
{
	return _ref_kept_flag && _ref_polyphony == _polyphony
		&& std::memcmp(_ref_osc_level_arr, _osc_level_arr, sizeof(_osc_level_arr)) == 0
		&& std::memcmp(_ref_val_arr.data(), ref.use_param_buf(), sizeof(_ref_val_arr)) == 0;
}

void PresetConsistency::keep_ref(mppi::ProgramSlot const& ref, double lvl)
{
	std::copy_n(ref.use_param_buf(), NBR_PARAM, _ref_val_arr.begin());
	std::memcpy(_ref_osc_level_arr, _osc_level_arr, sizeof(_osc_level_arr));
	_ref_polyphony = _polyphony;
	_ref_lvl = lvl;
	_ref_kept_flag = true;
}

void PresetConsistency::do_limit_morph_level(mppi::ProgramSlot& values, mppi::ProgramSlot const& prog)
{
	SplLevelProfile const* play_arr[2] = {};
	SplLevelProfile const* own_arr[2] = {};
	int own_voices = 0;
	if (_store_ptr == nullptr || ! find_osc_samples(play_arr) || ! find_prog_sound(prog, own_arr, own_voices))
	{
		return;
	}
	limit_morph_level_by(values, play_arr, own_arr, own_voices);
}

// Both are weighed with the voices the sound keeps; a sound of fewer voices
// than the program's own plays fewer notes together, never more.
void PresetConsistency::limit_morph_level_by(mppi::ProgramSlot& values, SplLevelProfile const* const play_arr[],
                                             SplLevelProfile const* const own_arr[], int own_voices)
{
	if (values.get_nbr_param() < NBR_PARAM || (play_arr[0] == own_arr[0] && play_arr[1] == own_arr[1]))
	{
		return;
	}
	if (_synth_ptr != nullptr)
	{
		set_nbr_voices(_synth_ptr->get_polyphony());
	}
	get_data(values);
	const double own_chord = std::min(std::max(own_voices, 1), MORPH_NOTES);
	const double play_chord = std::min(std::min(_polyphony, MORPH_NOTES), int(own_chord));
	set_osc_levels(play_arr);
	const double play_lvl = estimate_level() * std::sqrt(play_chord / own_chord);
	set_osc_levels(own_arr);
	const double keep_lvl = estimate_level() * MORPH_ROOM;
	_osc_level_arr[0] = 1;
	_osc_level_arr[1] = 1;
	if (play_lvl > keep_lvl)
	{
		_master_vol = std::clamp(_master_vol * (keep_lvl / play_lvl), 0.0, 10.0);
		update_misc_data(values);
	}
}

// Each oscillator is taken at middle C, its sample at its own rate there. A
// synced one replays the sample where it restarts; a plain one plays it
// through. The voice filter is taken open: the controllers the sound keeps
// (velocity, key) open it, whatever the program's own cutoff.
void PresetConsistency::set_osc_levels(SplLevelProfile const* const spl_arr[])
{
	constexpr double open = std::numeric_limits<double>::infinity();
	for (int osc = 0; osc < 2; ++osc)
	{
		double lvl = 0;
		if (spl_arr[osc] != nullptr)
		{
			const double speed = std::exp2(_transp_arr[osc] / 12);
			// A sine at full scale has a mean square of 1/2.
			const double pos = _sync_flag_arr[osc] ? _sync_pos_arr[osc] : -1.0;
			lvl = std::sqrt(2 * spl_arr[osc]->get_heard_power_under(open, speed, pos));
		}
		_osc_level_arr[osc] = lvl;
	}
}

bool PresetConsistency::find_osc_samples(SplLevelProfile const* spl_arr[]) const
{
	for (int osc = 0; osc < 2; ++osc)
	{
		SplDsp::OscRecord const& rec = _store_ptr->use_osc(osc);
		spl_arr[osc] = nullptr;
		if (rec._assigned_flag)
		{
			spl_arr[osc] = find_sample(rec._key);
			if (spl_arr[osc] == nullptr)
			{
				return false;
			}
		}
	}
	return true;
}

// The program's sample entries, one per oscillator (one without a name
// plays nothing), and its polyphony.
bool PresetConsistency::find_prog_sound(mppi::ProgramSlot const& prog, SplLevelProfile const* spl_arr[], int& nbr_voices)
{
	spl_arr[0] = nullptr;
	spl_arr[1] = nullptr;
	nbr_voices = _polyphony;
	if (_chunk_parser.parse_chunk(prog.use_extra_byte_buf(), prog.get_extra_byte_size()) != 0)
	{
		return false;
	}
	if (_chunk_parser.use_misc() != nullptr)
	{
		nbr_voices = ChunkField::read_s32(_chunk_parser.use_misc());
	}
	unsigned char const* set_ptr = _chunk_parser.use_sample_set();
	for (int osc = 0; set_ptr != nullptr && osc < 2; ++osc)
	{
		long id = 0;
		if (! PresetChunk::read_sample_entry(set_ptr + osc * PresetChunk::SAMPLE_ENTRY_LEN, id))
		{
			continue;
		}
		spl_arr[osc] = find_sample(id);
		if (spl_arr[osc] == nullptr)
		{
			return false;
		}
	}
	return true;
}

// The index knows a sample by its file name only, so a user's own file of a
// shipped one's name has the shipped one's entry: once loaded, a sample is
// weighed by itself (a shipped one comes out the same either way).
SplLevelProfile const* PresetConsistency::find_sample(long key) const
{
	SplLevelProfile const* profile_ptr = find_loaded_sample(key);
	if (profile_ptr == nullptr && _index_ptr != nullptr)
	{
		profile_ptr = _index_ptr->find(key);
	}
	return profile_ptr;
}

SplLevelProfile const* PresetConsistency::find_loaded_sample(long key) const
{
	const int index = _store_ptr->find_slot(key);
	if (index < 0)
	{
		return nullptr;
	}
	SplDsp::Slot const& slot = _store_ptr->use_slot(index);
	if (slot._status != SplStatus_AVAILABLE || slot._obj_ptr == nullptr)
	{
		return nullptr;
	}
	return &slot._obj_ptr->use_level_profile();
}

void PresetConsistency::update_data(mppi::ProgramSlot& prog) const
{
	update_pre_vca_data(prog);
	update_mix_data(prog);
	update_band_data(prog);
	update_misc_data(prog);
}

void PresetConsistency::update_pre_vca_data(mppi::ProgramSlot& prog) const
{
	prog.set_param(param_sub_gain, float(exp_gain_inv(_sub_gain, 256, 4)));
	prog.set_param(param_spread, float(_spread));
	prog.set_param(param_osc_bal, float((_osc_bal + 1) / 2));
	prog.set_param(param_noise_gain, float(exp_gain_inv(_noise_gain, 256, 4)));
	prog.set_param(param_noise_bal, float((_noise_bal + 1) / 2));
	prog.set_param(param_vca, float(exp_gain_inv(_vca, 256, 4)));
}

void PresetConsistency::update_mix_data(mppi::ProgramSlot& prog) const
{
	for (int i = 0; i < NBR_BUS; ++i)
	{
		for (int j = 0; j < NBR_BAND; ++j)
		{
			prog.set_param(mix_param(i, j), float(exp_gain_inv(_mix_gain[i][j], 100, 1)));
		}
	}
}

void PresetConsistency::update_band_data(mppi::ProgramSlot& prog) const
{
	for (int j = 0; j < NBR_BAND; ++j)
	{
		Band const& b = _band[j];
		prog.set_param(band_param(j, 14), float(b._type / 29.0));
		prog.set_param(band_param(j, 15), float(std::log2(b._cutoff / 20) / 10));
		prog.set_param(band_param(j, 29), float(b._fatness));
		prog.set_param(band_param(j, ofs_band_disto_lvl), float(b._disto_lvl));
		prog.set_param(band_param(j, ofs_band_disto_density), float(b._disto_density));
		prog.set_param(band_param(j, ofs_band_gain), float(exp_gain_inv(b._gain, 1000, 10)));
	}
}

void PresetConsistency::update_misc_data(mppi::ProgramSlot& prog) const
{
	prog.set_param(param_master_vol, float(exp_gain_inv(_master_vol, 1000, 10)));
}
