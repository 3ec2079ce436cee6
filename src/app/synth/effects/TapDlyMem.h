#pragma once

#include "brn/mem/ResidentPages.h"
#include "synth/effects/VuRmsDetector.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

// The ring of a band's tap delay: a power-of-two length so every index is
// masked, sized for the longest delay plus the glide's reach. Also carries
// the band's input meter. Resizing allocates: only while audio is suspended.
// The ring's pages are resident from its allocation on, so the audio thread's
// writes never fault.
class TapDlyMem
{
public:
	// Rings longer than this are refused (64 MiB of samples).
	static constexpr int64_t MAX_BUF_SIZE = int64_t(1) << 24;
	static constexpr int64_t MIN_SPL = 44099;
	// Repeats counted at most before they are written out.
	static constexpr int64_t MAX_REPEAT_SPL = 2048;

	TapDlyMem() = default;
	virtual ~TapDlyMem() = default;

	void set_max_dly_time(float t) { _max_dly_time = t; }
	float get_max_dly_time() const { return _max_dly_time; }
	// Rate of the ring and of its meter; the ring is resized by update().
	void set_sample_freq(float fs);
	// Resizes for the rate and the longest delay. 0, or -1 when the ring
	// cannot be had: it is then empty, writes are dropped and reads silent.
	int update_buf_size();
	int update() { return update_buf_size(); }
	// Resize, and the meter's follower times.
	int init();
	void clear_buffers();

	// Input (or the sum of two) written from the write position on. Inline:
	// a sleeping band writes its ring in every sub-block. run: the input is
	// part of a run of inputs that repeat cell after cell of the grid, the
	// same run as long as the number stays (0 for any other input).
	void process(const float* in, long len, uint64_t run = 0)
	{
		write_pieces(len, run, [in] (float* dst, long ofs, long n) {
			std::copy(in + ofs, in + ofs + n, dst);
		});
	}
	void process(const float* in1, const float* in2, long len, uint64_t run = 0)
	{
		write_pieces(len, run, [in1, in2] (float* dst, long ofs, long n) {
			for (long i = 0; i < n; ++i)
			{
				dst[i] = in1[ofs + i] + in2[ofs + i];
			}
		});
	}
	// The samples of the last write once more, the same input again: only
	// counted, and written out in one pass at the latest before the next
	// write. False, with nothing done, when they cannot be counted (another
	// length, a meter that would move, a block across the ring's end).
	bool repeat(long len, uint64_t run = 0)
	{
		if (len != _last_len || ! _vu.would_rest_again())
		{
			return false;
		}
		if (_steady_flag || is_steady_on(run))
		{
			_pending_spl += len;
			return true;
		}
		const int64_t run_end = _last_pos + _last_len + _repeat_spl;
		if (_last_pos < 0 || run_end != ((_write_pos + _pending_spl) & _buf_mask)
		 || run_end + len > _buf_size || _repeat_spl + len > MAX_REPEAT_SPL)
		{
			if (! repeat_further(len))
			{
				return false;
			}
		}
		else
		{
			_repeat_spl += len;
			_pending_spl += len;
		}
		count_run(run, len);
		return true;
	}
	// Whether repeat would only count len more samples: the ring holds what
	// repeats write everywhere already; or, in a run (see process), the
	// ring holds the run's inputs everywhere, whatever the length.
	bool is_steady_for(long len, uint64_t run = 0) const
	{
		return ((_steady_flag && len == _last_len) || is_steady_on(run)) && _vu.would_rest_again();
	}
	// The ring took the run's inputs all round, in cells of the grid: any
	// part of the run writes what the ring holds.
	bool is_steady_on(uint64_t run) const { return run != 0 && run == _run && _run_spl >= _buf_size && _repeat_spl == 0; }
	// A part of a run (see process) that the ring holds everywhere: only
	// counted, as a steady repeat. False, with nothing done, otherwise.
	bool repeat_run(long len, uint64_t run)
	{
		if (! (is_steady_on(run) && _vu.would_rest_again()))
		{
			return false;
		}
		_pending_spl += len;
		return true;
	}
	// After is_steady_for(len): the block's input becomes the past (as
	// process_post) and the next len samples repeat it.
	void repeat_steady(long len)
	{
		process_post();
		_pending_spl += len;
	}
	// Writes out the counted repeats.
	void flush_repeats();
	// Whether in holds, bit for bit, the samples the last write took in one
	// piece, at this length: writing it would be a repeat. Inline: a row
	// that differs mostly does so at its ends.
	bool is_last_write(const float* in, long len) const
	{
		if (_last_pos < 0 || len != _last_len || len <= 0)
		{
			return false;
		}
		const float* last = buf_data() + _last_pos;
		return std::bit_cast<uint32_t>(in[0]) == std::bit_cast<uint32_t>(last[0])
			&& std::bit_cast<uint32_t>(in[len - 1]) == std::bit_cast<uint32_t>(last[len - 1])
			&& std::memcmp(in, last, size_t(len) * sizeof(float)) == 0;
	}

	// The block's input becomes the past.
	void process_post()
	{
		if (has_buffer())
		{
			_write_pos = (_write_pos + _pending_spl) & _buf_mask;
		}
		_pending_spl = 0;
	}

	void activate_rms_detection(bool flag) { _vu.activate_rms_detection(flag); }
	float get_rms_val() const { return _vu.get_val(); }
	VuRmsDetector& use_vu() { return _vu; }

	bool has_buffer() const { return _buf_size > 0; }
	int64_t get_buf_size() const { return _buf_size; }
	int64_t get_buf_mask() const { return _buf_mask; }
	int64_t get_write_pos() const { return _write_pos; }
	int64_t get_max_dly_spl() const { return _max_dly_spl; }
	float get_sample_freq() const { return _sample_freq; }
	const float* use_buffer_data() const { return buf_data(); }

	// Smallest power of two above max(max_dly_spl + 255, MIN_SPL).
	static int64_t compute_buf_size(int64_t max_dly_spl);

private:
	template <class W>
	[[gnu::always_inline]] inline void write_pieces(long len, uint64_t run, W write);
	// Counts len samples more of a run: once they fill the ring, whatever
	// repeats were counted are written out.
	void count_run(uint64_t run, long len)
	{
		if (run != 0 && run == _run)
		{
			_run_spl += len;
			if (_run_spl >= _buf_size && _repeat_spl > 0)
			{
				flush_repeats();
			}
		}
		else
		{
			_run = run;
			_run_spl = (run != 0) ? len : 0;
		}
	}
	bool repeat_further(long len);
	void forget_last();
	void release();
	float* buf_data() const { return static_cast<float*>(_buf.data()); }

	brn::mem::ResidentPages _buf;
	int64_t _max_dly_spl = 0;
	// The repeats of the last write counted since it (see _last_pos).
	int64_t _repeat_spl = 0;
	// Samples written in one phase since the last write began: once they
	// fill the ring, every sample of it is already what a repeat would
	// write (steady), and repeats only move on.
	int64_t _chain_spl = 0;
	// Where the last write started and its length (_last_len), when it lay
	// in one piece (else -1).
	int64_t _last_pos = -1;
	// A sleeping band's steady repeat and the block's end read this line
	// alone, the meter's switch and rest included.
	alignas(64) int64_t _pending_spl = 0;
	int64_t _buf_size = 0;
	int64_t _buf_mask = 0;
	int64_t _write_pos = 0;
	long _last_len = 0;
	// The run the last writes took part in (see process), and how many
	// samples of it the ring took since, repeats included.
	uint64_t _run = 0;
	int64_t _run_spl = 0;
	bool _steady_flag = false;
	// Nothing was written since the ring came zero from the system or was
	// cleared: clearing has nothing to do.
	bool _zero_flag = true;
	float _max_dly_time = 0;
	VuRmsDetector _vu;
	float _sample_freq = 0;
};

// Calls write(ring_ptr, offset_in_input, count) for the one or two pieces
// the ring's wrap cuts the block into, and meters each piece as written.
template <class W>
void TapDlyMem::write_pieces(long len, uint64_t run, W write)
{
	if (! has_buffer())
	{
		return;
	}
	if (_repeat_spl > 0)
	{
		flush_repeats();
	}
	count_run(run, len);
	int64_t pos = (_write_pos + _pending_spl) & _buf_mask;
	_last_pos = (pos + len <= _buf_size) ? pos : -1;
	_last_len = len;
	_chain_spl = len;
	_steady_flag = false;
	if (len > 0)
	{
		_zero_flag = false;
	}
	long done = 0;
	while (done < len)
	{
		const long n = long(std::min<int64_t>(len - done, _buf_size - pos));
		float* dst = buf_data() + pos;
		write(dst, done, n);
		_vu.process(dst, int(n));
		done += n;
		pos = (pos + n) & _buf_mask;
	}
	_pending_spl += len;
}
