#include "synth/effects/MixStage.h"

#include "dsp/StereoLevel.h"
#include "synth/effects/CpuOpt.h"
#include "synth/params/ParamMatrixMixGain.h"
#include "synth/params/clear_param_now.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr int SUB_FIRST = 8;
constexpr int RM_FIRST = 12;
constexpr int NBR_GAINS = MixStage::NBR_BUSES * MixStage::NBR_BANDS;

}  // namespace

MixStage::MixStage(mppi::PluginInternal& plugin, ScratchBufArray& buf)
:	_plugin(plugin)
,	_buf(buf)
{
}

double MixStage::get_default_vol(int bus, int band)
{
	return ParamMatrixMixGain::conv_gain_to_pos((bus == band) ? DEFAULT_GAIN : 0.0);
}

int MixStage::init(mppi::ModChannel& chn)
{
	for (int bus = 0; bus < NBR_BUSES; ++bus)
	{
		for (int band = 0; band < NBR_BANDS; ++band)
		{
			auto* desc_ptr = new ParamMatrixMixGain;
			FullJxvParamBase::ParamSPtr desc_sptr(desc_ptr);
			desc_ptr->init(get_default_vol(bus, band), 0, bus, band);
			GainParam& param = _gain_param[bus][band];
			param.init(desc_sptr, _plugin, FullJxvParamBase::LEVEL_OFFSET, chn);
			param.set_observer(&_param_change_flag);
			_tick_set.add(param);
		}
		_vu_arr[bus].set_analysis_time(250);
	}
	for (int k = 0; k < NBR_BUSES; ++k)
	{
		_bus_buf_ptr_arr[k] = _buf.use_buf(ScratchBufArray::Buf_VOICE_BUS_BEG + k);
		_band_buf_ptr_arr[k] = _buf.use_buf(ScratchBufArray::Buf_BAND_IN_0 + k);
	}
	return 0;
}

void MixStage::set_sample_freq(float fs)
{
	clear_buffers();
	for (int bus = 0; bus < NBR_BUSES; ++bus)
	{
		for (auto& param : _gain_param[bus])
		{
			param.set_sample_freq(fs);
		}
		_vu_arr[bus].set_sample_freq(fs);
	}
}

void MixStage::tick(int len)
{
	_tick_set.tick(len);
}

void MixStage::process_block_pre(long len)
{
	SubBlockSpan const& span = _buf.use_span();
	if (span.is_fresh())
	{
		tick(int(span.get_tick_len(len)));
		// Unraised, the update would find nothing to take.
		if (! _morph_flag && _param_change_flag.get_state())
		{
			update_params(false);
		}
	}
	if (_morph_flag)
	{
		update_activity();
	}
}

void MixStage::save_params()
{
	std::copy(std::begin(_gain_arr), std::end(_gain_arr), std::begin(_gain_old_arr));
}

void MixStage::init_morphing()
{
	_morph_pos = 0;
	_morph_flag = true;
}

void MixStage::update_params(bool force)
{
	if (! force && ! _param_change_flag.read_and_reset())
	{
		return;
	}
	_silent_len = -1;
	_steady_run = 0;
	save_params();
	for (int bus = 0; bus < NBR_BUSES; ++bus)
	{
		for (int band = 0; band < NBR_BANDS; ++band)
		{
			const double n = double(float(_gain_param[bus][band].get_mod_val()));
			_gain_arr[bus * NBR_BANDS + band] = ParamMatrixMixGain::conv_pos_to_gain(n);
		}
	}
	compute_params_steps();
	init_morphing();
}

void MixStage::compute_params_steps()
{
	float sum = 0;
	for (int i = 0; i < NBR_GAINS; ++i)
	{
		const float step = (float(_gain_arr[i]) - float(_gain_old_arr[i])) * (1.0f / FADE_LEN);
		_gain_step_arr[i] = step;
		if (i >= SUB_FIRST)
		{
			sum += std::fabs(step);
		}
	}
	_sub_step_sum = FADE_LEN * sum;
	find_sel_buses();
}

void MixStage::find_sel_buses()
{
	_sel_flag = true;
	_sel_none_mask = 0;
	for (int band = 0; band < NBR_BANDS; ++band)
	{
		int sel = -1;
		for (int bus = 0; bus < NBR_BUSES; ++bus)
		{
			if (float(_gain_arr[bus * NBR_BANDS + band]) != 0)
			{
				_sel_flag = _sel_flag && sel < 0;
				sel = bus;
			}
		}
		_sel_bus_arr[band] = int8_t(sel);
		_sel_none_mask |= (sel < 0) ? uint32_t(1) << band : 0;
		_sel_gain_arr[band] = (sel < 0) ? 0.0f : float(_gain_arr[sel * NBR_BANDS + band]);
	}
}

void MixStage::update_activity()
{
	_use_sub_flag = check_sub_activity();
	_use_rm_flag = check_rm_activity();
}

// Exactly 0 only: a gain of 0 multiplies the row into nothing.
bool MixStage::check_rm_activity() const
{
	for (int i = RM_FIRST; i < NBR_GAINS; ++i)
	{
		if (float(_gain_arr[i]) != 0 || (_morph_flag && float(_gain_old_arr[i]) != 0))
		{
			return true;
		}
	}
	return false;
}

bool MixStage::check_sub_activity() const
{
	float s = 0;
	for (int i = SUB_FIRST; i < NBR_GAINS; ++i)
	{
		s += float(_gain_arr[i]);
	}
	if (_morph_flag)
	{
		s += _sub_step_sum;
	}
	return s >= SUB_ACTIVITY_MIN;
}

void MixStage::process_detection(long len, bool again_flag)
{
	const bool on_flag = _detection_flag.load(std::memory_order_relaxed);
	if (! on_flag && _vu_zero_flag)
	{
		return;
	}
	_vu_zero_flag = ! on_flag;
	for (int bus = 0; bus < NBR_BUSES; ++bus)
	{
		if (again_flag)
		{
			_vu_arr[bus].process_again(bus_row(bus), int(len));
		}
		else
		{
			_vu_arr[bus].process(bus_row(bus), int(len));
		}
	}
}

void MixStage::process_block_any(long len, long place)
{
	SubBlockSpan const& span = _buf.use_span();
	const bool silent_flag = (_buses_silent_flag && ! _morph_flag);
	const bool repeat_flag = (silent_flag && len == _silent_len && place == _silent_place);
	// Silent buses at one length and place hold the same offsets as in the
	// last block. Meters off and at 0 need no call.
	if (! _vu_zero_flag || _detection_flag.load(std::memory_order_relaxed))
	{
		process_detection(len, repeat_flag);
	}
	_buf.set_band_in_repeat(repeat_flag);
	const long none_len = _none_len;
	forget_none();
	// The same place lies in a whole cell or not alike: a run goes on.
	if (repeat_flag)
	{
		_buf.set_band_in_owed(false);
		return;
	}
	if (silent_flag && _repeat_allowed_flag && span.is_in_whole_cell(len))
	{
		if (_steady_run == 0)
		{
			++_steady_run_cnt;
			_steady_run_cnt += (_steady_run_cnt == 0) ? 1 : 0;
			_steady_run = _steady_run_cnt;
		}
	}
	else
	{
		_steady_run = 0;
	}
	_buf.set_band_in_steady(_steady_run);
	// The rows of a run's block are what they would be at its place in the
	// cell: mixed when read.
	_buf.set_band_in_owed(_steady_run != 0);
	if (_steady_run != 0)
	{
		return;
	}
	_silent_len = (silent_flag && _repeat_allowed_flag) ? len : -1;
	_silent_place = place;
	if (_morph_flag)
	{
		// The fade ends where its length does, whatever the block: the rest
		// of the block holds the new gains.
		const long n = long(std::min<int64_t>(len, FADE_LEN - _morph_pos));
		process_block_vv(0, n);
		_morph_pos += n;
		if (_morph_pos >= FADE_LEN)
		{
			_morph_flag = false;
			update_activity();
			if (n < len)
			{
				process_block_cv(n, len - n);
			}
		}
	}
	else
	{
		process_block_cv(0, len);
		note_none(len, place, none_len);
	}
	add_offsets(len, span);
}

// A band that takes no bus gets zeros and the offsets of its length and
// place: the same rows as the last block of those.
void MixStage::note_none(long len, long place, long last_len)
{
	if (! (_use_sub_flag && _sel_flag && _repeat_allowed_flag))
	{
		return;
	}
	const uint32_t mask = _sel_none_mask;
	const bool same_flag = (len == last_len && place == _none_place);
	_buf.set_band_in_same_mask(same_flag ? mask & _none_mask : 0);
	_none_mask = mask;
	_none_len = len;
	_none_place = place;
}

void MixStage::pay_band_in(long len)
{
	_buf.set_band_in_owed(false);
	forget_none();
	_silent_len = len;
	_silent_place = _buf.use_span().get_place(len);
	process_block_cv(0, len);
	add_offsets(len, _buf.use_span());
}

// At the quarters of the stretch, in order: in a stretch shorter than 4
// samples they all fall on its first.
void MixStage::add_offsets(long len, SubBlockSpan const& span)
{
	static constexpr float ofs_arr[4] = { 7e-10f, -2e-10f, 1e-10f, -3e-10f };
	const long pos = span.get_stretch_pos();
	const long q = span.get_stretch_len(len) / 4;
	// The commonest part is its whole stretch: every quarter falls in it.
	if (pos == 0 && span.get_stretch_len(len) == len)
	{
		for (float* band : _band_buf_ptr_arr)
		{
			band[0] += ofs_arr[0];
			band[q] += ofs_arr[1];
			band[2 * q] += ofs_arr[2];
			band[3 * q] += ofs_arr[3];
		}
		return;
	}
	for (float* band : _band_buf_ptr_arr)
	{
		for (int k = 0; k < 4; ++k)
		{
			const long i = k * q - pos;
			if (i >= 0 && i < len)
			{
				band[i] += ofs_arr[k];
			}
		}
	}
}

void MixStage::point_rows(float* (&out) [NBR_BANDS], const float* (&in) [NBR_BUSES], long ofs) const
{
	static_assert(NBR_BUSES == NBR_BANDS);
	for (int k = 0; k < NBR_BUSES; ++k)
	{
		out[k] = _band_buf_ptr_arr[k] + ofs;
		in[k] = _bus_buf_ptr_arr[k] + ofs;
	}
}

void MixStage::process_block_cv(long ofs, long len)
{
	if (len <= 0)
	{
		return;
	}
	auto lvl = [this] (int b0, int k0)
	{
		dsp::StereoLevel l;
		l._l2l = float(_gain_arr[b0 * NBR_BANDS + k0]);
		l._l2r = float(_gain_arr[b0 * NBR_BANDS + k0 + 1]);
		l._r2l = float(_gain_arr[(b0 + 1) * NBR_BANDS + k0]);
		l._r2r = float(_gain_arr[(b0 + 1) * NBR_BANDS + k0 + 1]);
		return l;
	};
	float* out[NBR_BANDS];
	const float* in[NBR_BUSES];
	point_rows(out, in, ofs);
	// A gain of 0 adds nothing but a zero: a band that takes one bus is that
	// bus times its gain, and a bus that no band takes is not read, as the
	// ring-modulation bus of every factory program.
	if (_use_sub_flag && _sel_flag)
	{
		const float* sel_in[NBR_BANDS];
		for (int band = 0; band < NBR_BANDS; ++band)
		{
			const int bus = _sel_bus_arr[band];
			sel_in[band] = (bus < 0) ? nullptr : in[bus];
		}
		CpuOpt::copy_sel_4_v(out, sel_in, len, _sel_gain_arr);
		return;
	}
	if (_use_sub_flag)
	{
		float gain[NBR_GAINS];
		for (int i = 0; i < NBR_GAINS; ++i)
		{
			gain[i] = float(_gain_arr[i]);
		}
		CpuOpt::copy_mat_4_4_v(out, in, len, gain);
		return;
	}
	CpuOpt::copy_mat_2_2_v(out[0], out[1], in[0], in[1], len, lvl(0, 0));
	CpuOpt::copy_mat_2_2_v(out[2], out[3], in[0], in[1], len, lvl(0, 2));
}

void MixStage::process_block_vv(long ofs, long len)
{
	const float p = float(_morph_pos);
	const float p_end = p + float(len);
	auto lvl = [this] (int b0, int k0, float pos)
	{
		auto g = [this, pos] (int i)
		{
			return float(_gain_old_arr[i]) + float(_gain_step_arr[i]) * pos;
		};
		dsp::StereoLevel l;
		l._l2l = g(b0 * NBR_BANDS + k0);
		l._l2r = g(b0 * NBR_BANDS + k0 + 1);
		l._r2l = g((b0 + 1) * NBR_BANDS + k0);
		l._r2r = g((b0 + 1) * NBR_BANDS + k0 + 1);
		return l;
	};
	float* out[NBR_BANDS];
	const float* in[NBR_BUSES];
	point_rows(out, in, ofs);
	CpuOpt::copy_mat_2_2_vlrauto(out[0], out[1], in[0], in[1], len, lvl(0, 0, p), lvl(0, 0, p_end));
	CpuOpt::copy_mat_2_2_vlrauto(out[2], out[3], in[0], in[1], len, lvl(0, 2, p), lvl(0, 2, p_end));
	if (_use_sub_flag)
	{
		CpuOpt::mix_mat_2_2_vlrauto(out[0], out[1], in[2], in[3], len, lvl(2, 0, p), lvl(2, 0, p_end));
		CpuOpt::mix_mat_2_2_vlrauto(out[2], out[3], in[2], in[3], len, lvl(2, 2, p), lvl(2, 2, p_end));
	}
}

void MixStage::update_time()
{
	for (auto& row : _gain_param)
	{
		for (auto& param : row)
		{
			param.update_time();
		}
	}
	update_params(true);
}

void MixStage::clear_buffers()
{
	for (auto& row : _gain_param)
	{
		for (auto& param : row)
		{
			clear_param_now(param);
		}
	}
	for (auto& vu : _vu_arr)
	{
		vu.clear_buffers();
	}
	_morph_flag = false;
	_morph_pos = 0;
	update_params(true);
	// Nothing sounds after a clear: the gains take their values at once.
	save_params();
	compute_params_steps();
	_morph_flag = false;
	update_activity();
	_silent_len = -1;
	_steady_run = 0;
	forget_none();
}

void MixStage::allow_repeat(bool flag)
{
	_repeat_allowed_flag = flag;
	_silent_len = -1;
	_steady_run = 0;
	forget_none();
}

void MixStage::set_default_state()
{
	clear_buffers();
	for (int bus = 0; bus < NBR_BUSES; ++bus)
	{
		for (int band = 0; band < NBR_BANDS; ++band)
		{
			const double n = get_default_vol(bus, band);
			_gain_param[bus][band].set_default_state(_gain_param[bus][band].use_param().denormalize_val(float(n)));
		}
	}
}

// On before the meters, off after them: while any meter is on, so is the
// switch the audio side looks at first.
void MixStage::activate_rms_detection(bool flag)
{
	if (flag)
	{
		_detection_flag.store(true, std::memory_order_relaxed);
	}
	for (auto& vu : _vu_arr)
	{
		vu.activate_rms_detection(flag);
	}
	if (! flag)
	{
		_detection_flag.store(false, std::memory_order_relaxed);
	}
}
