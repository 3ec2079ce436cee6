#pragma once

#include "synth/presets/PresetChunkPreformated.h"

#include "mppi/host/PresetConsistencyInterface.h"

#include <array>

class SplDsp;
class SplLevelIndex;
class SplLevelProfile;
class SynthCore;
namespace mppi
{
class ProgramSlot;
}

// Repairs a program after its values were changed by generation: the VCA
// level from the voice mixer's settings, the mix gains of overloaded effect
// bands, cutoffs caught by rules of the band's filter type, and the master
// volume as the inverse of the summed band outputs. A program changed from
// another is then kept from sounding louder than that one could: the level
// both can reach counts what a change may move (band gains and pans, mix
// gains, distortion, the voice filter's resonance, VCA, sub and noise gains,
// each as far as its own LFO and envelope take it; the ring modulation of a
// chord's voices; the amplitude envelope's times, sustain and velocity).
// A whole program a morph takes the sound to, which keeps its samples, is
// kept from playing louder on them than on its own samples.
// Not reentrant; allocates nothing.
class PresetConsistency : public mppi::PresetConsistencyInterface
{
public:
	static constexpr int NBR_BUS = 4;
	static constexpr int NBR_BAND = 4;
	static constexpr int NBR_PARAM = 1216;
	// The largest chord the ring modulation is counted for: over more
	// voices it grows past any level worth voicing (the output's peak stage
	// takes what is left).
	static constexpr int MAX_CHORD_VOICES = 8;
	// A changed program reaches at most this much of its source's level
	// (-1 dB).
	static constexpr double LEVEL_ROOM = 0.891250938;
	// A program morphed to on other samples reaches at most this much of
	// its own level (-2.5 dB): the level weighs neither the controllers the
	// sound keeps nor the partials of the samples as the ear weighs them.
	static constexpr double MORPH_ROOM = 0.749894209;
	// The notes a player holds together in a run, where a sound of fewer
	// voices than the program morphed to plays fewer of them.
	static constexpr int MORPH_NOTES = 4;

	PresetConsistency() = default;
	~PresetConsistency() override = default;

	void get_data(mppi::ProgramSlot const& prog);
	void fix_data();
	void fix_vca_data();
	void fix_mix_data();
	void fix_band_data();
	void fix_band_filter_data();
	void update_data(mppi::ProgramSlot& prog) const;
	void update_misc_data(mppi::ProgramSlot& prog) const;
	// The highest level the working data can reach at the output, relative
	// to what the check voices: only compared between programs.
	double estimate_level() const;
	// The voices that can sound together (the engine's polyphony, at least
	// 1; MAX_CHORD_VOICES before any is set).
	void set_nbr_voices(int nbr_voices);
	// From then on each check takes the number of voices from the engine's
	// polyphony (audio thread, where the engine sets it).
	void set_voice_source(SynthCore const& synth) { _synth_ptr = &synth; }
	// Where a morph's level finds the samples the oscillators play and those
	// a program names (audio thread, as the store).
	void set_sample_source(SplDsp const& store) { _store_ptr = &store; }
	// Where a morph's level finds how loud a sample plays while it is not
	// loaded yet: a program's level then does not hang on when the loader
	// brings its samples in.
	void set_level_index(SplLevelIndex const& index) { _index_ptr = &index; }
	// The master volume of values, those of a program whose own samples are
	// own_arr and polyphony own_voices, lowered as far as they would play
	// louder on the samples play_arr (a null entry: no sample), with the
	// voices set, than MORPH_ROOM times the program on its own; unchanged
	// when the samples are the same.
	void limit_morph_level_by(mppi::ProgramSlot& values, SplLevelProfile const* const play_arr[],
	                          SplLevelProfile const* const own_arr[], int own_voices);

	// Working data, for inspection.
	double get_vca_level() const { return _vca; }
	double get_mix_gain(int bus, int band) const { return _mix_gain[bus][band]; }
	double get_band_input(int band) const { return _band_in[band]; }
	double get_cutoff(int band) const { return _band[band]._cutoff; }
	double get_master_vol() const { return _master_vol; }

protected:
	// mppi::PresetConsistencyInterface. A program of fewer parameters than the
	// synthesizer's is left alone.
	void do_check_preset(mppi::ProgramSlot& prog) override;
	// Then the master volume lowered as far as prog's level exceeds
	// LEVEL_ROOM times ref's.
	void do_check_preset_from(mppi::ProgramSlot& prog, mppi::ProgramSlot const& ref) override;
	// Unchanged where a sample of either side is not loaded: its level is
	// not known.
	void do_limit_morph_level(mppi::ProgramSlot& values, mppi::ProgramSlot const& prog) override;

private:
	struct Band
	{
		int _type = 0;
		double _cutoff = 0;
		double _fatness = 0;
		double _disto_lvl = 0;
		double _disto_density = 0;
		double _gain = 0;
		// What their LFOs and envelopes add at the most, and take away.
		double _disto_lvl_up = 0;
		double _disto_density_up = 0;
		double _gain_up = 0;
		double _pan = 0;
		double _pan_up = 0;
		double _pan_down = 0;
	};

	// Reaches of one modulated parameter: LFO amount plus the envelope's
	// amount when positive, and the same for its negative side.
	struct Reach
	{
		double _up = 0;
		double _down = 0;
	};

	void get_pre_vca_data(mppi::ProgramSlot const& prog);
	void get_mix_data(mppi::ProgramSlot const& prog);
	void get_band_data(mppi::ProgramSlot const& prog);
	void get_misc_data(mppi::ProgramSlot const& prog);
	void update_pre_vca_data(mppi::ProgramSlot& prog) const;
	void update_mix_data(mppi::ProgramSlot& prog) const;
	void update_band_data(mppi::ProgramSlot& prog) const;
	static Reach get_reach(mppi::ProgramSlot const& prog, int param);
	// Levels of "Bus1" (with the sub counted there) and "Bus2" per unit of
	// VCA level, for oscillators playing at levels osc_1 and osc_2.
	void compute_bus_levels(double sub_gain, double noise_gain, double osc_1, double osc_2, double& a_lvl, double& b_lvl) const;
	// Sets the oscillators' levels from the samples they play, transposed
	// and restarted as the working data say.
	void set_osc_levels(SplLevelProfile const* const spl_arr[]);
	bool find_osc_samples(SplLevelProfile const* spl_arr[]) const;
	bool find_prog_sound(mppi::ProgramSlot const& prog, SplLevelProfile const* spl_arr[], int& nbr_voices);
	SplLevelProfile const* find_sample(long key) const;
	// Null while the store has not got the sample loaded.
	SplLevelProfile const* find_loaded_sample(long key) const;
	// The ring modulation bus's level per voice, for a sub of level a in
	// each, over a chord of the voices set.
	double compute_rm_weight(double a) const;
	double compute_band_sum(const double band_in[], const double disto[], const double scale[]) const;
	// Whether ref is the last source checked against, weighed as now.
	bool is_kept_ref(mppi::ProgramSlot const& ref) const;
	void keep_ref(mppi::ProgramSlot const& ref, double lvl);

	double _sub_gain = 0;
	double _spread = 0;
	double _osc_bal = 0;
	double _noise_gain = 0;
	double _noise_bal = 0;
	double _vca = 0;
	double _mix_gain[NBR_BUS][NBR_BAND] = {};
	Band _band[NBR_BAND];
	double _master_vol = 0;
	bool _poly_flag = false;
	bool _serial_12_flag = false;
	bool _serial_34_flag = false;
	bool _serial_12_34_flag = false;
	double _bus_weight[NBR_BUS] = {};
	double _band_in[NBR_BAND] = {};
	Reach _mix_reach[NBR_BUS][NBR_BAND];
	Reach _sub_gain_reach;
	Reach _noise_gain_reach;
	double _vca_lfo = 0;
	double _voice_reso = 1;
	double _voice_reso_up = 0;
	// In beats.
	double _vca_attack = 0;
	double _vca_decay = 0;
	double _vca_sustain = 1;
	double _vca_release = 0;
	double _vca_velo = 0;
	double _transp_arr[2] = {};
	double _sync_pos_arr[2] = {};
	bool _sync_flag_arr[2] = {};
	// Relative to a sine at full scale; 1 unless a morph's level sets them.
	double _osc_level_arr[2] = { 1, 1 };
	int _polyphony = MAX_CHORD_VOICES;
	int _chord_voices = MAX_CHORD_VOICES;
	SynthCore const* _synth_ptr = nullptr;
	SplDsp const* _store_ptr = nullptr;
	SplLevelIndex const* _index_ptr = nullptr;
	PresetChunkPreformated _chunk_parser;
	// Mutation keys in turn check against the same source: its level is
	// kept with what it was weighed from.
	std::array<float, NBR_PARAM> _ref_val_arr {};
	double _ref_lvl = 0;
	double _ref_osc_level_arr[2] = {};
	int _ref_polyphony = 0;
	bool _ref_kept_flag = false;
};
