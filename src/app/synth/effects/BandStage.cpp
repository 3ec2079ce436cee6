#include "synth/effects/BandStage.h"

#include "synth/effects/BandsPathStage.h"

#include "dsp/LevelScan.h"
#include "dsp/SectionChain.h"

#include <algorithm>
#include <cstdint>

int BandStage::init(mppi::PluginInternal& plugin, ScratchBufArray& buf, BandsLinkStage& link, BandsPathStage& path, mppi::ModChannel& chn, int band)
{
	const int ret = _tap_delay_unit.init(plugin, buf, link, path, chn, band);
	_filter_unit.init(plugin, buf, link, path, chn, band);
	_disto_unit.init(plugin, buf, path, chn, band);
	_dry_wet_unit.init(plugin, buf, path, chn, band);
	_stereo_level_unit.init(plugin, buf, path, chn, band);
	_final_unit.init(buf, path, band);
	_path_ptr = &path;
	_buf_ptr = &buf;
	_band = band;
	return ret;
}

int BandStage::set_sample_freq(float fs)
{
	_tick_sets_idle_flag = false;
	const int ret = _tap_delay_unit.set_sample_freq(fs);
	_filter_unit.set_sample_freq(fs);
	_disto_unit.set_sample_freq(fs);
	_dry_wet_unit.set_sample_freq(fs);
	_stereo_level_unit.set_sample_freq(fs);
	// Both sections are designed here only.
	_lane_sym_flag = dsp::SectionChain::is_symmetric(_tap_delay_unit.use_dc_filter(), _disto_unit.use_post_run());
	return ret;
}

template <bool STEREO>
void BandStage::process_block(long len, Inputs inputs)
{
	_input_matched_flag = false;
	_slept_again_flag = false;
	_slept_flag = (_asleep_flag && sleep_on<STEREO>(len, inputs));
	if (_slept_flag)
	{
		return;
	}
	const bool in_silent_flag = is_input_silent(_path_ptr->use_band_connection(_band), len);
	_last_write = Write_OTHER;
	if (_asleep_flag)
	{
		wake_up();
		_quiet_flag = _quiet_wake_allowed_flag;
	}
	// Once run in full, the tails are the band's own again.
	_quiet_flag = can_run_quiet(in_silent_flag);
	_ran_quiet_flag = _quiet_flag;
	process_block_awake<STEREO>(len, _quiet_flag);
	watch_for_sleep(in_silent_flag, len);
}

// Most bands sleep most of the time: the rows are looked up once and the
// checks run inline. An input that repeats what a sleeping band found
// silent, or is all zero, needs no scan. False, with nothing done, when the
// band must wake.
template <bool STEREO>
bool BandStage::sleep_on(long len, Inputs inputs)
{
	if (! _sleep_allowed_flag)
	{
		return false;
	}
	BandsPathStage::Cnx const& cnx = _path_ptr->use_band_connection(_band);
	ScratchBufArray& buf = *_buf_ptr;
	const float* in = buf[cnx._in].data();
	const float* in2 = (cnx._in2 < 0) ? nullptr : buf[cnx._in2].data();
	// A row mixed anew from sounding buses by gains of zero holds the same
	// offsets in every block: the ring took it last, found silent.
	const bool match_flag = ! inputs._repeat_flag && in2 == nullptr && _last_write == Write_PLAIN
		&& _input_match_allowed_flag && _tap_delay_unit.is_last_input(in, len);
	const bool same_flag = inputs._repeat_flag || match_flag;
	// A NaN counts as sound.
	if ((! same_flag && dsp::LevelScan::reaches(in, len, SILENT_LVL))
	 || (in2 != nullptr && ! inputs._added_zero_flag && dsp::LevelScan::reaches(in2, len, SILENT_LVL))
	 || ! can_sleep())
	{
		return false;
	}
	_input_matched_flag = match_flag;
	// The ring takes the input (plus a zero row) as in the last sub-block:
	// the same samples again.
	const int kind = (in2 == nullptr) ? Write_PLAIN : (inputs._added_zero_flag ? Write_ADD_ZERO : Write_OTHER);
	const uint64_t run = make_run(inputs._steady_run, kind);
	if (! (same_flag && kind != Write_OTHER && kind == _last_write
	       && _tap_delay_unit.repeat_input(len, run)))
	{
		_tap_delay_unit.process_input_only(in, in2, len, run);
	}
	_last_write = kind;
	if (! inputs._rows_zero_flag)
	{
		float* work = buf[cnx._work].data();
		std::fill(work, work + len, 0.0f);
	}
	_stereo_level_unit.process_silence(len, STEREO, inputs._rows_zero_flag);
	return true;
}

void BandStage::watch_for_sleep(bool in_silent_flag, long len)
{
	if (! in_silent_flag)
	{
		_in_silent_spl = 0;
		_out_silent_spl = 0;
		_sound_end_spl = _buf_ptr->get_fx_spl();
		return;
	}
	_in_silent_spl += len;
	const int work = _path_ptr->use_band_connection(_band)._work;
	_out_silent_spl = is_row_silent(work, len) ? _out_silent_spl + len : 0;
	if (_out_silent_spl >= SETTLE_SPL
	 && double(_in_silent_spl) >= _tap_delay_unit.get_reach() + double(SETTLE_SPL)
	 && can_sleep())
	{
		fall_asleep();
	}
}

void BandStage::fall_asleep()
{
	_quiet_flag = false;
	_tap_delay_unit.sleep();
	_filter_unit.sleep();
	_disto_unit.sleep();
	_dry_wet_unit.sleep();
	_asleep_flag = true;
}

void BandStage::wake_up()
{
	_asleep_flag = false;
	_quiet_flag = false;
	_ran_quiet_flag = false;
	_slept_flag = false;
	_slept_again_flag = false;
	_last_write = Write_OTHER;
	_in_silent_spl = 0;
	_out_silent_spl = 0;
}

void BandStage::allow_sleep(bool flag)
{
	_sleep_allowed_flag = flag;
	if (! flag)
	{
		wake_up();
	}
}

template <bool STEREO>
void BandStage::process_block_awake(long len, bool quiet_flag)
{
	_one_pass_flag = false;
	// Decided before the dry/wet unit takes a new value: the block in which
	// the wet amount leaves 0 is still bypassed.
	if (_dry_wet_unit.need_band_processing())
	{
		if (quiet_flag)
		{
			process_quiet(len);
		}
		else
		{
			process_delay_filter_disto(len);
		}
	}
	else
	{
		_tap_delay_unit.process_input_only(len);
	}
	_dry_wet_unit.process_block(len);
	if (STEREO)
	{
		_stereo_level_unit.process_block_stereo(len);
	}
	else
	{
		_stereo_level_unit.process_block_mono(len);
	}
	_final_unit.process_block(len);
}

// Silence in, through a delay that reads silence, a filter that stays silent
// and a distortion whose gain stays shut: the row that gain leaves.
void BandStage::process_quiet(long len)
{
	_tap_delay_unit.take_input(len);
	_tap_delay_unit.skip_read(len);
	_filter_unit.skip_block(len);
	_disto_unit.process_shut_block(len);
}

void BandStage::process_delay_filter_disto(long len)
{
	_tap_delay_unit.take_input(len);
	_one_pass_flag = (_one_pass_allowed_flag && process_one_pass(len));
	if (_one_pass_flag)
	{
		return;
	}
	_tap_delay_unit.process_read(len);
	_filter_unit.process_block(len);
	_disto_unit.process_block(len);
}

// The commonest band at rest: a steady delay, one biquad at a steady level
// and nothing shaped. Its three recursions run interleaved, each still with
// its own operations. False, with nothing done that the units would not do
// first, for any other band.
bool BandStage::process_one_pass(long len)
{
	if (! _disto_unit.is_unshaped())
	{
		return false;
	}
	BandTapDelayUnit::SteadyRead read;
	if (! _tap_delay_unit.find_steady_read(len, read))
	{
		return false;
	}
	OnePassStage st;
	if (! find_one_pass_stage(st))
	{
		return false;
	}
	dsp::RmsDetector& rms = _disto_unit.use_rms_in();
	dsp::BiquadDbl& post = _disto_unit.use_post_run();
	float* lvl = _disto_unit.use_level_row();
	float a = dsp::SectionChain::process_block(read._dst_ptr, read._src_arr[0], read._len_arr[0], *read._dc_ptr, *st._stage, st._gain, rms, post, lvl);
	if (read._len_arr[1] > 0)
	{
		a = dsp::SectionChain::process_block(read._dst_ptr + read._len_arr[0], read._src_arr[1], read._len_arr[1], *read._dc_ptr, *st._stage, st._gain, rms, post, lvl + read._len_arr[0]);
	}
	end_one_pass(len, *st._breed, a, lvl, 1);
	return true;
}

void BandStage::end_one_pass(long len, jx_lib::FilterBreedBiquad& breed, float rms, const float lvl[], long lvl_stride)
{
	_tap_delay_unit.end_steady_read(len);
	_filter_unit.end_steady_block(breed, len);
	_disto_unit.end_unshaped_block(len, rms, lvl, lvl_stride);
}

// What process_block would do for this band, the checks first: none has an
// effect but the filter's design update, which its block runs anyway. The
// read is found with the checks: the input the ring takes after leaves it.
bool BandStage::begin_lane_stereo(long len, float* dst, dsp::SectionChain::Lane& lane)
{
	BandTapDelayUnit::SteadyRead read;
	if (_asleep_flag || _quiet_flag || ! _one_pass_allowed_flag || ! _dry_wet_unit.need_band_processing()
	 || ! _disto_unit.is_unshaped() || ! _tap_delay_unit.find_plain_steady_read(len, read))
	{
		return false;
	}
	OnePassStage st;
	if (! find_one_pass_stage(st))
	{
		return false;
	}
	_slept_flag = false;
	_slept_again_flag = false;
	_input_matched_flag = false;
	_ran_quiet_flag = false;
	_lane_in_silent_flag = is_input_silent(_path_ptr->use_band_connection(_band), len);
	_last_write = Write_OTHER;
	_tap_delay_unit.take_input(len);
	_lane_work_ptr = read._dst_ptr;
	_lane_breed_ptr = st._breed;
	lane = { (dst != nullptr) ? dst : read._dst_ptr, read._src_arr[0], read._dc_ptr, st._stage, st._gain,
		&_disto_unit.use_rms_in(), &_disto_unit.use_post_run(), _lane_sym_flag };
	return true;
}

void BandStage::end_lane_stereo(long len, const float* dst, float rms, const float lvl[], long lvl_stride)
{
	if (dst != _lane_work_ptr)
	{
		std::copy(dst, dst + len, _lane_work_ptr);
	}
	end_one_pass(len, *_lane_breed_ptr, rms, lvl, lvl_stride);
	_one_pass_flag = true;
	_dry_wet_unit.process_block(len);
	_stereo_level_unit.process_block_stereo(len);
	_final_unit.process_block(len);
	watch_for_sleep(_lane_in_silent_flag, len);
}

void BandStage::process_block_stereo(long len, Inputs inputs)
{
	process_block<true>(len, inputs);
}

void BandStage::process_block_mono(long len, Inputs inputs)
{
	process_block<false>(len, inputs);
}

void BandStage::set_wake_parent(mppi::ModWakeFlag& parent)
{
	_tap_delay_unit.set_wake_parent(parent);
	_filter_unit.set_wake_parent(parent);
	_disto_unit.set_wake_parent(parent);
	_dry_wet_unit.set_wake_parent(parent);
	_stereo_level_unit.set_wake_parent(parent);
}

void BandStage::begin_part()
{
	_tap_delay_unit.begin_part();
	_filter_unit.begin_part();
	_disto_unit.begin_part();
	_dry_wet_unit.begin_part();
	_stereo_level_unit.begin_part();
	_final_unit.begin_part();
}

void BandStage::tick(long len, bool woken_flag)
{
	// Every tick set idle after the last tick and none woken since: their
	// ticks would do nothing.
	_ticked_idle_flag = (! woken_flag && _tick_sets_idle_flag);
	if (_ticked_idle_flag)
	{
		_tap_delay_unit.tick_idle();
		_filter_unit.tick_idle();
		_disto_unit.tick_idle(len);
		_dry_wet_unit.tick_idle();
		_stereo_level_unit.tick_idle();
		_final_unit.tick(len);
		return;
	}
	_tap_delay_unit.tick(len);
	_filter_unit.tick(len);
	_disto_unit.tick(len);
	_dry_wet_unit.tick(len);
	_stereo_level_unit.tick(len);
	_final_unit.tick(len);
	_tick_sets_idle_flag = _idle_ticks_allowed_flag && _tap_delay_unit.is_tick_set_idle() && _filter_unit.is_tick_set_idle()
		&& _disto_unit.is_tick_set_idle() && _dry_wet_unit.is_tick_set_idle() && _stereo_level_unit.is_tick_set_idle();
}

void BandStage::clear_buffers()
{
	_tick_sets_idle_flag = false;
	wake_up();
	_tap_delay_unit.clear_buffers();
	_filter_unit.clear_buffers();
	_disto_unit.clear_buffers();
	_dry_wet_unit.clear_buffers();
	_stereo_level_unit.clear_buffers();
	_final_unit.clear_buffers();
}

void BandStage::update_time()
{
	_tick_sets_idle_flag = false;
	_tap_delay_unit.update_time();
	_filter_unit.update_time();
	_disto_unit.update_time();
	_dry_wet_unit.update_time();
	_stereo_level_unit.update_time();
	_final_unit.update_time();
}

void BandStage::set_default_state()
{
	_tick_sets_idle_flag = false;
	_tap_delay_unit.set_default_state();
	_filter_unit.set_default_state();
	_disto_unit.set_default_state();
	_dry_wet_unit.set_default_state();
	_stereo_level_unit.set_default_state();
	_final_unit.set_default_state();
}

void BandStage::activate_rms_detection(bool flag)
{
	if (_input_detection_flag)
	{
		_tap_delay_unit.activate_rms_detection(flag);
	}
	_dry_wet_unit.activate_rms_detection(flag);
}
