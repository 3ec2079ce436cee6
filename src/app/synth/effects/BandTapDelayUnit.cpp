/*
 * Delays a band's input by writing it into a ring and reading it back behind the write position
 * into the work row. A block's input is taken first; process_read then walks the block, looking
 * for a new delay only between glides and choosing the steady or the moving read for each stretch.
 * _spl_pos is the place within the rows, moved on by each block and set back at a tick or part
 * start. skip_read makes the same walk without sound, so the two must stay in step.
 */
#include "synth/effects/BandTapDelayUnit.h"

#include "basic/round_int.h"
#include "jx_lib/ParamVoiceDlyTime.h"
#include "mppi/host/PluginInternal.h"
#include "mppi/params/TimeUnit.h"
#include "synth/effects/BandsLinkStage.h"
#include "synth/effects/BandsPathStage.h"
#include "synth/params/clear_param_now.h"

#include <algorithm>
#include <cmath>

float BandTapDelayUnit::_xfade_arr[GLIDE_LEN] = {};
bool BandTapDelayUnit::_xfade_built_flag = false;

BandTapDelayUnit::BandTapDelayUnit()
{
	build_xfade_arr();
}

void BandTapDelayUnit::build_xfade_arr()
{
	if (_xfade_built_flag)
	{
		return;
	}
	for (int i = 0; i < GLIDE_LEN; ++i)
	{
		// Dividing by GLIDE_LEN - 1 lets the last entry reach exactly 1. The fade-out weight is 1
		// minus this one, so the two heads sum to unity gain.
		const double x = i / double(GLIDE_LEN - 1);
		_xfade_arr[i] = float((3 - 2 * x) * x * x);
	}
	_xfade_built_flag = true;
}

int BandTapDelayUnit::init(mppi::PluginInternal& plugin, ScratchBufArray& buf, BandsLinkStage& link, BandsPathStage& path, mppi::ModChannel& chn, int band)
{
	_buf_ptr = &buf;
	_link_ptr = &link;
	_path_ptr = &path;
	_band = band;
	_time_unit_ptr = &plugin.get_time_unit();

	auto* desc_ptr = new jx_lib::ParamVoiceDlyTime;
	FullJxvParamBase::ParamSPtr desc_sptr(desc_ptr);
	desc_ptr->init(0.0, 5, band, *_time_unit_ptr);
	_dly_param.init(desc_sptr, plugin, FullJxvParamBase::LEVEL_OFFSET, chn);
	_tick_set.add(_dly_param);
	_dly_param.set_observer(&_dly_change_flag);

	_dc_filter.set_freq(DC_FREQ);
	_dc_filter.set_gain(0);
	_dc_filter.make_low_shelf();

	_dly_mem.set_max_dly_time(MAX_DLY_TIME);
	return _dly_mem.init();
}

int BandTapDelayUnit::set_sample_freq(float fs)
{
	_sample_freq = fs;
	_dly_param.set_sample_freq(fs);
	_dly_mem.set_sample_freq(fs);
	const int ret = _dly_mem.update_buf_size();
	_dc_filter.set_sample_freq(fs);
	_dc_filter.transform_s_to_z();
	_dc_filter.make_low_shelf();
	return ret;
}

double BandTapDelayUnit::get_max_dly_spl() const
{
	if (! _dly_mem.has_buffer())
	{
		return 0;
	}
	// The old head of a crossfade reaches two glides further back.
	const int64_t reach = _dly_mem.get_buf_size() - 2 * GLIDE_LEN - ScratchBufArray::MAX_LEN;
	return double(std::min(_dly_mem.get_max_dly_spl(), reach));
}

double BandTapDelayUnit::get_cur_delay_time() const
{
	return _time_unit_ptr->convert_beats_to_time(_dly_param.get_mod_val());
}

// The time comes from the link stage or from this band's own beat value: one beat at 120 BPM is
// 0.5 s, or 24000 samples at 48 kHz. Without a ring the upper limit, and so the delay, is 0.
double BandTapDelayUnit::find_dly_spl() const
{
	double t = 0;
	if (_link_ptr->get_delay_link_flag())
	{
		t = _link_ptr->get_link_delay_time(_band);
	}
	else
	{
		t = get_cur_delay_time();
	}
	// A slow tempo could ask for more than the ring holds: keep the reads
	// inside the written past.
	return std::clamp(double(_sample_freq) * t, 0.0, get_max_dly_spl());
}

void BandTapDelayUnit::compute_delay_val()
{
	_dly_spl = find_dly_spl();
	// Rounded once here: the steady read runs every sub-block.
	_dly_spl_int = basic::round_int(_dly_spl);
}

void BandTapDelayUnit::compute_params_steps()
{
	_dly_step = (_dly_spl - _dly_spl_old) * (1.0 / GLIDE_LEN);
}

void BandTapDelayUnit::save_params()
{
	_dly_spl_old = _dly_spl;
	_dly_step_old = _dly_step;
}

void BandTapDelayUnit::init_interpolation()
{
	if (_dly_spl_old != _dly_spl)
	{
		_interp_pos = 0;
		_interp_flag = true;
	}
}

// The old delay and step must be saved before the new delay overwrites them, and the step needs
// both delays: from 1000 to 1128 samples it is 128 / 256 = 0.5. An unchanged delay starts no
// glide.
void BandTapDelayUnit::take_params()
{
	save_params();
	compute_delay_val();
	compute_params_steps();
	init_interpolation();
}

// Runs in band 1's tick while its change is pending; the relay then fires the followers, which
// fetch their delays themselves. Unlinked, they do not depend on band 1.
void BandTapDelayUnit::pass_delay_link()
{
	if (_link_ptr->get_delay_link_flag())
	{
		notify_observer();
	}
}

void BandTapDelayUnit::process_input_added(long pos, long len)
{
	BandsPathStage::Cnx const& cnx = _path_ptr->use_band_connection(_band);
	_dly_mem.process((*_buf_ptr)[cnx._in].data() + pos, (*_buf_ptr)[cnx._in2].data() + pos, len);
}

void BandTapDelayUnit::process_input_only(long len)
{
	process_input(long(_spl_pos), len);
	_spl_pos += len;
}

void BandTapDelayUnit::process_block(long len)
{
	// Input first: a delay shorter than the block reads samples that this same block brings.
	take_input(len);
	process_read(len);
}

void BandTapDelayUnit::process_read(long len)
{
	long p = long(_spl_pos);
	const long end = p + len;
	while (p < end)
	{
		if (! _interp_flag)
		{
			update_params(false);
		}
		float* work = use_work_row(p);
		if (! _interp_flag)
		{
			process_block_ct(p, end - p);
			break;
		}
		// Stopping at the glide's end also keeps the fade table index below 256. With 200 samples
		// done and a 64-sample block, 56 glide and the next turn reads the last 8 steadily, unless
		// another change waits.
		const long n = long(std::min<int64_t>(end - p, GLIDE_LEN - _interp_pos));
		process_block_vt(p, long(_interp_pos), n);
		_dc_filter.process_block(work, work, n);
		p += n;
		_interp_pos += n;
		if (_interp_pos >= GLIDE_LEN)
		{
			_interp_flag = false;
		}
	}
	_spl_pos += len;
}

void BandTapDelayUnit::skip_read(long len)
{
	long p = 0;
	while (p < len)
	{
		if (! _interp_flag)
		{
			update_params(false);
		}
		if (! _interp_flag)
		{
			break;
		}
		const long n = long(std::min<int64_t>(len - p, GLIDE_LEN - _interp_pos));
		p += n;
		_interp_pos += n;
		if (_interp_pos >= GLIDE_LEN)
		{
			_interp_flag = false;
		}
	}
	_spl_pos += len;
}

// The ring is read straight through the DC filter, without a copy first.
void BandTapDelayUnit::process_block_ct(long pos, long len)
{
	float* out = use_work_row(pos);
	if (! _dly_mem.has_buffer())
	{
		std::fill(out, out + len, 0.0f);
		_dc_filter.process_block(out, out, len);
		return;
	}
	const int64_t mask = _dly_mem.get_buf_mask();
	const int64_t size = _dly_mem.get_buf_size();
	const float* ring = _dly_mem.use_buffer_data();
	// The mask also wraps a negative difference. In a ring of 1024 with r = 1000, a 64-sample
	// block is read as 24 samples up to the end and 40 from the start.
	int64_t r = (_dly_mem.get_write_pos() + pos - _dly_spl_int) & mask;
	long done = 0;
	while (done < len)
	{
		const long n = long(std::min<int64_t>(len - done, size - r));
		_dc_filter.process_block(out + done, ring + r, n);
		done += n;
		r = (r + n) & mask;
	}
}

// Gives a ring index and a 32-bit binary fraction: 10.25 becomes 10 and 2^30. Flooring keeps the
// fraction positive for negative values too, so split_speed turns -1.5 into -2 and one half.
void BandTapDelayUnit::split_pos(double x, int64_t mask, int64_t& idx, uint32_t& frac)
{
	const double fl = std::floor(x);
	idx = int64_t(fl) & mask;
	frac = uint32_t((x - fl) * 4294967296.0);
}

void BandTapDelayUnit::split_speed(double s, int64_t& step_int, uint32_t& step_frac)
{
	const double fl = std::floor(s);
	step_int = int64_t(fl);
	step_frac = uint32_t((s - fl) * 4294967296.0);
}

void BandTapDelayUnit::process_block_vt(long pos, long interp_pos, long len)
{
	float* out = use_work_row(pos);
	if (! _dly_mem.has_buffer())
	{
		std::fill(out, out + len, 0.0f);
		return;
	}
	const int64_t mask = _dly_mem.get_buf_mask();
	const float* ring = _dly_mem.use_buffer_data();
	const double base = double(_dly_mem.get_write_pos() + pos + _dly_mem.get_buf_size());
	const double s = 1 - _dly_step;
	int64_t idx;
	uint32_t frac;
	int64_t step_int;
	uint32_t step_frac;
	// s is the head's speed in ring samples per output sample. The limit lets the step run from -1
	// to 3: a delay falling by up to 256 samples or growing by up to 768.
	if (std::fabs(s) <= 2)
	{
		split_pos(base - (_dly_spl_old + _dly_step * interp_pos), mask, idx, frac);
		split_speed(s, step_int, step_frac);
		subprocess_block_vt_cv(out, ring, len, mask, idx, frac, step_int, step_frac);
		return;
	}
	// Too fast to glide: the old head fades out while a new one, landing on
	// the target at the end of the window, fades in.
	const double s_old = 1 - _dly_step_old;
	// Neither head runs faster than real time, and each keeps the direction of its own step. Going
	// from 1000 to 5000 after a step of 0, the old head stays 1000 behind (a = 1) while the new
	// one runs backwards (b = -1), its delay e rising from 4488 to 5000 over the window.
	const double r = std::min({ 1.0, std::fabs(s_old), std::fabs(s) });
	const double a = std::copysign(r, s_old);
	split_pos(base - ((1 - a) * interp_pos + _dly_spl_old), mask, idx, frac);
	split_speed(a, step_int, step_frac);
	process_block_vt_xfade(out, ring, len, mask, idx, frac, step_int, step_frac, interp_pos, FadeType_OUT, false);

	const double b = std::copysign(r, s);
	const double e = (1 - b) * (interp_pos - GLIDE_LEN) + _dly_spl;
	// A negative e would lie ahead of the input of the same moment, so the head starts at the
	// write position instead.
	if (e < 0)
	{
		split_pos(base, mask, idx, frac);
		split_speed(1 - _dly_spl / GLIDE_LEN, step_int, step_frac);
	}
	else
	{
		split_pos(base - e, mask, idx, frac);
		split_speed(b, step_int, step_frac);
	}
	process_block_vt_xfade(out, ring, len, mask, idx, frac, step_int, step_frac, interp_pos, FadeType_IN, true);
}

void BandTapDelayUnit::subprocess_block_vt_cv(float* out, const float* buf, long len, int64_t mask, int64_t idx, uint32_t frac, int64_t step_int, uint32_t step_frac)
{
	for (long j = 0; j < len; ++j)
	{
		const float y0 = buf[idx];
		const float y1 = buf[(idx + 1) & mask];
		out[j] = y0 + float(frac * (1.0 / 4294967296.0)) * (y1 - y0);
		// The unsigned sum wraps modulo 2^32; a result smaller than frac is the carry that moves
		// the index one sample further.
		const uint32_t f = frac + step_frac;
		idx = (idx + step_int + (f < frac ? 1 : 0)) & mask;
		frac = f;
	}
}

void BandTapDelayUnit::process_block_vt_xfade(float* out, const float* buf, long len, int64_t mask, int64_t idx, uint32_t frac, int64_t step_int, uint32_t step_frac, long xfade_pos, FadeType fade, bool mix)
{
	for (long j = 0; j < len; ++j)
	{
		const float w_in = _xfade_arr[xfade_pos + j];
		const float w = (fade == FadeType_IN) ? w_in : 1 - w_in;
		const float y0 = buf[idx];
		const float y1 = buf[(idx + 1) & mask];
		const float y = (y0 + float(frac * (1.0 / 4294967296.0)) * (y1 - y0)) * w;
		out[j] = mix ? out[j] + y : y;
		const uint32_t f = frac + step_frac;
		idx = (idx + step_int + (f < frac ? 1 : 0)) & mask;
		frac = f;
	}
}

void BandTapDelayUnit::clear_buffers()
{
	_dly_mem.clear_buffers();
	clear_param_now(_dly_param);
	_dc_filter.clear_buffers();
	_interp_pos = 0;
	_interp_flag = false;
	update_params(true);
}

void BandTapDelayUnit::set_default_state()
{
	_spl_pos = 0;
	_dly_param.set_default_state(0.0);
	clear_buffers();
}

// A tempo change alters the seconds behind the same beat value, so the delay is read again at
// once.
void BandTapDelayUnit::update_time()
{
	_dly_param.update_time();
	update_params(true);
}
