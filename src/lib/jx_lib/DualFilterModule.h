#pragma once

#include "jx_lib/FilterModule.h"
#include "jx_lib/FilterType.h"

#include <array>

namespace jx_lib
{

// Two filter modules, one active. A type change prepares the idle one with
// the new type, from silence, and crossfades to it over 128 samples; then the
// roles swap. A request made during a crossfade waits for its end. Settings go
// to both modules, so the idle one is always ready.
// Each dual filter has its own two scratch buffers, so the filters of
// several plug-in instances run on their own audio threads. Blocks longer
// than the scratch buffers are crossfaded in pieces. Nothing here allocates.
template <class M>
class DualFilterModule
{
public:
	static constexpr long XFADE_LEN = 128;
	// Scratch length every dual filter can count on.
	static constexpr long DEFAULT_MAX_PROCESS_LEN = 64;

	// Module 0 active, both "LP STD 12dB", no crossfade.
	DualFilterModule();
	virtual ~DualFilterModule() = default;
	DualFilterModule(const DualFilterModule&) = delete;
	DualFilterModule& operator=(const DualFilterModule&) = delete;

	// Longest piece a crossfade runs at once.
	static constexpr long get_max_process_len() { return DEFAULT_MAX_PROCESS_LEN; }

	void set_sample_freq(float fs);
	void set_freq(float hz);
	void set_reso(float r);
	void set_fatness(float a);
	// Carried out by the next process_block() that finds no crossfade running.
	// A type outside 0..29 is ignored.
	void set_type(FilterType t);
	void update_filter();
	// Silences both modules and ends a crossfade or a pending change: the
	// requested type is taken at once.
	void clear_buffers();

	// dst may be src.
	void process_block(float dst[], const float src[], long nbr_spl) { process_block_part(dst, src, nbr_spl, nbr_spl, nbr_spl); }
	// The same as a part of a longer stretch (FilterBreedInterface::process_block_part).
	void process_block_part(float dst[], const float src[], long nbr_spl, long tick_len, long rest);
	void process_block_xfade(float dst[], const float src[], long nbr_spl, long tick_len, long rest);
	// What process_block_part does but the sound, for a filter that is
	// silent and stays so: a type change and its crossfade go on as over a
	// block, the modules' smoothing too.
	void skip_block_part(long nbr_spl, long tick_len, long rest);

	// The module that runs the next block alone: null while a change waits
	// or a crossfade runs.
	M* use_steady_module() { return (_change_pending_flag || _xfade_flag) ? nullptr : &_module_arr[_active_idx]; }
	M& use_module(int idx) { return _module_arr[idx]; }
	const M& use_module(int idx) const { return _module_arr[idx]; }
	int get_active_index() const { return _active_idx; }
	int get_incoming_index() const { return _incoming_idx; }
	bool is_change_pending() const { return _change_pending_flag; }
	FilterType get_requested_type() const { return _req_type; }
	bool is_crossfading() const { return _xfade_flag; }
	long get_xfade_pos() const { return _xfade_pos; }

private:
	M& use_active() { return _module_arr[_active_idx]; }
	// A change waiting and no crossfade: the idle module takes the new type,
	// from silence, and the crossfade starts.
	void start_pending_change();
	// The incoming module becomes the active one.
	void end_xfade();
	M& use_incoming() { return _module_arr[_incoming_idx]; }

	std::array<M, 2> _module_arr;
	bool _change_pending_flag = false;
	FilterType _req_type = -1;
	bool _xfade_flag = false;
	long _xfade_pos = XFADE_LEN;
	int _active_idx = 0;
	int _incoming_idx = 1;
	std::array<std::array<float, DEFAULT_MAX_PROCESS_LEN>, 2> _scratch_arr {};
};

extern template class DualFilterModule<FilterModule>;

}  // namespace jx_lib
