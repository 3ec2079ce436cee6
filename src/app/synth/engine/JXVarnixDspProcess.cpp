// Block processing of the DSP root: requests from other threads served at the
// block start, then sub-blocks of at most 64 samples cut at MIDI events.

#include "synth/engine/JXVarnixDsp.h"

#include "synth/effects/CpuOpt.h"
#include "synth/effects/Effect.h"
#include "synth/varnix/JxvVarnAlgoMgr.h"
#include "synth/effects/MixStage.h"
#include "synth/engine/SynthCore.h"

#include "mppi/host/HostDspInterface.h"
#include "mppi/modulation/take_flag.h"

#include <algorithm>

namespace
{

static_assert(JXVarnixDsp::MAX_SUB_BLOCK_LEN == SubBlockSpan::CELL_LEN);

thread_local int audio_call_depth = 0;

// The thread's depth is looked up once: in a plug-in each look-up is a call.
class AudioCall
{
public:
	AudioCall() : _depth(audio_call_depth) { ++_depth; }
	~AudioCall() { --_depth; }
	AudioCall(AudioCall const&) = delete;
	AudioCall& operator=(AudioCall const&) = delete;
private:
	int& _depth;
};

}  // namespace

bool JXVarnixDsp::is_in_audio_call()
{
	return audio_call_depth > 0;
}

int JXVarnixDsp::do_process_replacing(float** out_ptr_arr, const float** /*in_ptr_arr*/, long nbr_spl, bool /*flag*/)
{
	_mix_flag = false;
	process_block(out_ptr_arr, nbr_spl, false);
	return 0;
}

int JXVarnixDsp::do_process_mix(float** out_ptr_arr, const float** /*in_ptr_arr*/, long nbr_spl, bool /*flag*/)
{
	_mix_flag = true;
	process_block(out_ptr_arr, nbr_spl, true);
	return 0;
}

void JXVarnixDsp::process_block(float** out_ptr_arr, long nbr_spl, bool /*mix_flag*/)
{
	const AudioCall audio_call;
	nbr_spl = std::max(nbr_spl, 0L);
	process_mpc_changes();
	serve_requests();
	_gui_midi_fifo.flush(static_cast<mppi::MidiReceiverInterface&>(*this));
	_spl_dsp.check_events();
	if (mppi::take_flag(_clear_req))
	{
		sync_clear_buffers();
	}
	const bool stereo_flag = (_host_ptr == nullptr || _host_ptr->is_output_connected(0, 1));
	// Mono leaves the second channel as the host gave it; a mix adds to
	// what the host gave. Otherwise every sample comes out of the effect
	// section, whose peak guard lets no number that is not finite pass.
	_out_finite_flag = stereo_flag && ! _mix_flag;
	_out_zero_flag = _out_finite_flag;
	render_sub_blocks(out_ptr_arr, nbr_spl, stereo_flag);
	// Events stamped at or past the end act now, then the queue starts over.
	_midi_queue.end_block();
}

// Each flag is cleared before it is acted on: a request raised meanwhile is
// served at the next block.
void JXVarnixDsp::serve_requests()
{
	if (mppi::take_flag(_ovrspl_change_req))
	{
		_synth_ptr->set_ovrspl(_ovrspl_req.load(std::memory_order_acquire));
		_synth_ptr->update_sample_freq();
		_synth_ptr->clear_buffers();
		_span_break_flag = true;
	}
	if (mppi::take_flag(_panic_req))
	{
		_midi_queue.sync_midi_all_notes_off();
	}
	// Varnix settings changed since the last block (a restored state, the
	// editor) reach the manager before the block's first events: a zone key
	// on the first sample acts in the mode the state holds.
	if (is_varn_ready())
	{
		use_param_mgr()->tick();
	}
}

// At least one sub-block, even for 0 samples. The moving controls are taken
// once per span (a cell of a grid of MAX_SUB_BLOCK_LEN samples counted from
// the instance's first sample, cut short at an event other than a zone key,
// which acts at the next tick); a host block that ends inside a span leaves
// its rest to the next block, rendered without taking them again. So where
// nothing happens in between, the output is the same whatever block size the
// host uses.
void JXVarnixDsp::render_sub_blocks(float** out_ptr_arr, long nbr_spl, bool stereo_flag)
{
	SubBlockSpan& span = _buf_arr.use_span();
	long pos = 0;
	do
	{
		bool event_flag = false;
		bool cut_flag = false;
		// A new note's velocity acts for exactly one span: up to the grid,
		// or to the next event, which ends the span before it acts.
		if (_velo_owed_flag && _midi_queue.has_pending_event() && _midi_queue.get_next_event_delay() < 1)
		{
			_trig_velo.touch();
			_velo_owed_flag = false;
		}
		while (_midi_queue.has_pending_event() && _midi_queue.get_next_event_delay() < 1)
		{
			// A zone key acts at the next tick of the grid: a span cut for
			// it would only tick every playing voice once more.
			const unsigned int key_cnt = _varn_algo_mgr_ptr->get_key_cnt();
			_midi_queue.process_next_event();
			event_flag = event_flag || _varn_algo_mgr_ptr->get_key_cnt() == key_cnt;
			cut_flag = true;
		}
		const long to_event = _midi_queue.has_pending_event()
			? _midi_queue.get_next_event_delay()
			: MAX_SUB_BLOCK_LEN;
		if (event_flag || _span_break_flag || ! span.is_driven() || span.get_rest(0) <= 0)
		{
			start_span(span, to_event);
			cut_flag = true;
		}
		else
		{
			span.go_on();
		}
		// Where a host block alone ends a part, the next goes on with its
		// stretch.
		if (cut_flag)
		{
			span.start_stretch(std::min(span.get_rest(0), to_event));
		}
		const long len = std::min({ span.get_rest(0), nbr_spl - pos, to_event });
		if (stereo_flag)
		{
			float* sub_arr[2] = { out_ptr_arr[0] + pos, out_ptr_arr[1] + pos };
			process_frame_stereo(sub_arr, len);
			_out_zero_flag = _out_zero_flag && _effect_ptr->is_output_zero();
		}
		else
		{
			process_frame_mono(out_ptr_arr[0] + pos, len);
		}
		_midi_queue.advance_block_pos(len);
		span.advance(len);
		_velo_owed_flag = true;
		if (span.get_rest(0) <= 0)
		{
			_trig_velo.touch();
			_velo_owed_flag = false;
		}
		pos += len;
		_grid_pos += uint64_t(len);
	}
	while (pos < nbr_spl);
}

// A span ends at the grid or at the next event. The controls move up to its
// end, and no further than they already were: after an event inside a span
// they are taken again but do not move.
void JXVarnixDsp::start_span(SubBlockSpan& span, long /*to_event*/)
{
	const long rest = MAX_SUB_BLOCK_LEN - long(_grid_pos % uint64_t(MAX_SUB_BLOCK_LEN));
	const uint64_t end = _grid_pos + uint64_t(rest);
	const long tick_len = (end > _tick_end) ? long(end - _tick_end) : 0;
	_tick_end = std::max(_tick_end, end);
	_span_break_flag = false;
	span.start(tick_len, rest);
	tick(tick_len);
}

void JXVarnixDsp::tick(long nbr_spl)
{
	_varn_algo_mgr_ptr->do_tick(nbr_spl);
	if (is_varn_ready())
	{
		tick_varn(int(nbr_spl));
	}
	// What a zone key or a morph's start moves at once may reach every
	// voice's modulation: the playing voices take it over the next ticks.
	// A morph's later steps are small and go to every voice at once.
	const bool start_flag = is_morph_starting();
	tick_morpher(int(nbr_spl));
	// Idle at almost every tick: no look at the morpher.
	if (start_flag || _quiet_wake_flag)
	{
		update_quiet_wake(start_flag);
	}
	if (_varn_algo_mgr_ptr->take_key_flag() || start_flag)
	{
		_synth_ptr->spread_next_mod_updates();
	}
	update_param();
}

// A morph moves the settings of every band in every tick for as long as it
// runs, its last step too: a band it wakes on silence runs quiet. A
// program's own modulation wakes a band to run in full, as it always did.
void JXVarnixDsp::update_quiet_wake(bool start_flag)
{
	const bool morph_flag = is_morphing();
	const bool flag = start_flag || morph_flag || _morphed_flag;
	_morphed_flag = morph_flag;
	if (flag != _quiet_wake_flag)
	{
		_quiet_wake_flag = flag;
		_effect_ptr->allow_quiet_wake(flag);
	}
}

void JXVarnixDsp::update_param()
{
	if (_tempo_flag.read_and_reset())
	{
		update_tempo_lfos();
	}
}

void JXVarnixDsp::render_stages(long nbr_spl, bool stereo_flag)
{
	_mix_ptr->process_block_pre(nbr_spl);
	_synth_ptr->set_sub_usage_from_mixer(_mix_ptr->is_using_sub());
	_synth_ptr->set_rm_usage_from_mixer(_mix_ptr->is_using_rm());
	_synth_ptr->process_block(nbr_spl);
	_mix_ptr->set_buses_silent(_synth_ptr->are_buses_silent());
	_mix_ptr->process_block(nbr_spl);
	if (stereo_flag)
	{
		_effect_ptr->process_block_stereo(nbr_spl);
	}
	else
	{
		_effect_ptr->process_block_mono(nbr_spl);
	}
}

void JXVarnixDsp::process_frame_stereo(float** out_ptr_arr, long nbr_spl)
{
	render_stages(nbr_spl, true);
	if (nbr_spl <= 0)
	{
		return;
	}
	float const* const l_ptr = _buf_arr.use_buf(ScratchBufArray::Buf_OUT_L);
	float const* const r_ptr = _buf_arr.use_buf(ScratchBufArray::Buf_OUT_R);
	if (_mix_flag)
	{
		CpuOpt::mix_2_2(out_ptr_arr[0], out_ptr_arr[1], l_ptr, r_ptr, nbr_spl);
	}
	else
	{
		CpuOpt::copy_2_2(out_ptr_arr[0], out_ptr_arr[1], l_ptr, r_ptr, nbr_spl);
	}
}

void JXVarnixDsp::process_frame_mono(float* out_ptr, long nbr_spl)
{
	render_stages(nbr_spl, false);
	if (nbr_spl <= 0)
	{
		return;
	}
	float const* const l_ptr = _buf_arr.use_buf(ScratchBufArray::Buf_OUT_L);
	if (_mix_flag)
	{
		CpuOpt::mix_1_1(out_ptr, l_ptr, nbr_spl);
	}
	else
	{
		CpuOpt::copy_1_1(out_ptr, l_ptr, nbr_spl);
	}
}

void JXVarnixDsp::sync_clear_buffers()
{
	_clear_req.store(false, std::memory_order_release);
	update_param();
	for (int r = 0; r < ScratchBufArray::NBR_BUF; ++r)
	{
		CpuOpt::clear(_buf_arr.use_buf(r), ScratchBufArray::MAX_LEN);
	}
	_synth_ptr->clear_buffers();
	_mix_ptr->clear_buffers();
	_effect_ptr->clear_buffers();
	// The cleared units take their controls anew at the next sub-block.
	_span_break_flag = true;
	// The voices take their settings at a tick: a note at the very start of
	// this block must find them in place.
	_synth_ptr->tick(0);
}
