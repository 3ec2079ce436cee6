/*
 * Plays a score's events into a plug-in one block at a time, mixes in a second WAV when one is
 * given, and writes the interleaved sum as float frames while it gathers peak, RMS and call times.
 * Each block goes through the same steps: choose a size, collect the events that fall inside it,
 * time the plug-in's call, mix, write. The frames go to a temporary path, and the wanted file is
 * replaced by the commit that ends a successful render, so the error returns in the loop leave
 * before that point.
 */
#include "Renderer.h"

#include "MidiScore.h"
#include "PluginInstance.h"

#include "brn/sys/FileReplace.h"

#include <sndfile.h>

#include <time.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace render_host
{

namespace
{

// The monotonic clock, as hosts time their audio cycles: it is read without
// a system call, where the process clock is one that can cost a microsecond,
// as much as a small block's whole work, and would count against every call.
double call_clock_now()
{
	timespec ts {};
	::clock_gettime(CLOCK_MONOTONIC, &ts);
	return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

struct CallTime
{
	float _s;
	int _nbr_spl;
};

// The calls' total, each call over OUTLIER_RATIO times the median time a
// frame taken at the median.
double keep_calls(std::vector<CallTime> const& call_arr)
{
	if (call_arr.empty())
	{
		return 0;
	}
	std::vector<float> spf;
	spf.reserve(call_arr.size());
	for (CallTime const& c : call_arr)
	{
		// Times are compared per frame because blocks differ in size; the floor of 1 keeps the
		// division defined.
		spf.push_back(c._s / float(std::max(c._nbr_spl, 1)));
	}
	// With an even count this is the upper of the two middle values: 4 calls give index 2, the
	// third smallest. The partial sort reorders spf alone.
	const auto mid = spf.begin() + ptrdiff_t(spf.size() / 2);
	std::nth_element(spf.begin(), mid, spf.end());
	const double med = *mid;
	double total = 0;
	for (CallTime const& c : call_arr)
	{
		const double n = double(std::max(c._nbr_spl, 1));
		// With a median of 1 us a frame, a 100-frame call may take 1 ms: one of 0.9 ms counts as
		// it is, one of 3 ms counts as 0.1 ms.
		total += (double(c._s) > Renderer::OUTLIER_RATIO * med * n) ? med * n : double(c._s);
	}
	return total;
}

struct SndCloser
{
	void operator()(SNDFILE* f) const { sf_close(f); }
};

}  // namespace

int Renderer::render(PluginInstance& plugin, MidiScore const& score, Options const& opt, Result& result, std::string& err_msg)
{
	const int nbr_out = std::max(plugin.effect()->numOutputs, 0);
	const int nbr_in = std::max(plugin.effect()->numInputs, 0);
	// At least 1, so that pos advances in each turn of the loop and the modulo below has a
	// divisor.
	const int block = std::max(opt.max_block, 1);
	if (nbr_out == 0)
	{
		err_msg = "the plug-in has no output";
		return -1;
	}

	brn::sys::FileReplace replace(opt.out_path);
	SF_INFO info {};
	info.samplerate = int(opt.sample_rate);
	info.channels = nbr_out;
	info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
	std::unique_ptr<SNDFILE, SndCloser> file(sf_open(replace.get_tmp_path().c_str(), SFM_WRITE, &info));
	if (! file)
	{
		// No handle exists after a failed open, so the library is asked for its last general
		// error.
		err_msg = "cannot write " + opt.out_path + ": " + sf_strerror(nullptr);
		return -1;
	}
	// The peak chunk carries the time of writing: without it the same render
	// gives the same bytes.
	sf_command(file.get(), SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);

	std::unique_ptr<SNDFILE, SndCloser> add_file;
	if (! opt.add_path.empty())
	{
		SF_INFO add_info {};
		add_file.reset(sf_open(opt.add_path.c_str(), SFM_READ, &add_info));
		if (! add_file || add_info.channels != nbr_out || add_info.samplerate != int(opt.sample_rate))
		{
			err_msg = "cannot add " + opt.add_path + ": not a WAV file of " + std::to_string(nbr_out) + " channels at this rate";
			return -1;
		}
	}
	std::vector<float> add_buf(add_file ? size_t(block) * size_t(nbr_out) : 0);

	const std::vector<float> zeros(size_t(block), 0.0f);
	std::vector<std::vector<float>> out_buf(size_t(nbr_out), zeros);
	// One silent buffer exists even for a plug-in without inputs, so the pointer table is not
	// empty.
	std::vector<std::vector<float>> in_buf(size_t(std::max(nbr_in, 1)), zeros);
	std::vector<float*> out_ptr;
	std::vector<float*> in_ptr;
	// These pointers hold because the buffers are not resized after this.
	for (auto& b : out_buf) out_ptr.push_back(b.data());
	for (auto& b : in_buf) in_ptr.push_back(b.data());
	std::vector<float> interleaved(size_t(block) * size_t(nbr_out));
	std::vector<int> offsets;
	std::vector<CallTime> call_arr;
	// 2 s at 44100 in blocks of 512 reserves 173 calls. Varied blocks can need more; the growth
	// then happens outside the timed span.
	call_arr.reserve(size_t(std::ceil(opt.length_s * opt.sample_rate) / block) + 1);

	auto const& events = score.events();
	size_t next_ev = 0;
	const int64_t total = int64_t(std::ceil(opt.length_s * opt.sample_rate));
	// A fixed seed repeats the block sizes from run to run. It must not be 0, a value the shifts
	// and xors below would never leave.
	uint32_t rng = 0x9E3779B9u;
	double sum_sq = 0;
	result = Result {};
	result.nbr_chn = nbr_out;
	for (int64_t pos = 0; pos < total; )
	{
		int n = block;
		if (opt.vary_blocks)
		{
			rng ^= rng << 13;
			rng ^= rng >> 17;
			rng ^= rng << 5;
			n = 1 + int(rng % uint32_t(block));
		}
		// The last block is cut to what is left: 88200 frames in blocks of 512 end with one of
		// 136.
		n = int(std::min<int64_t>(n, total - pos));

		const size_t first_ev = next_ev;
		offsets.clear();
		while (next_ev < events.size())
		{
			// Rounded to the nearest frame: an event at 0.5 s and 44100 Hz lands on frame 22050,
			// offset 34 in the 512-frame block that starts at 22016.
			const int64_t at = std::max<int64_t>(int64_t(std::llround(events[next_ev].time_s * opt.sample_rate)), 0);
			// The scan stops at the first event beyond this block, which relies on events sorted
			// by time. Those at or after the total length are not sent.
			if (at >= pos + n)
			{
				break;
			}
			offsets.push_back(int(std::max<int64_t>(at - pos, 0)));
			++ next_ev;
		}
		const double t0 = call_clock_now();
		plugin.process(events.data() + first_ev, int(next_ev - first_ev), offsets, out_ptr.data(), in_ptr.data(), n);
		const double call_s = call_clock_now() - t0;
		result.cpu_s += call_s;
		call_arr.push_back(CallTime { float(call_s), n });

		sf_count_t nbr_add = 0;
		if (add_file)
		{
			// Past the end of the added file fewer than n frames come back, and the rest of the
			// block passes unmixed.
			nbr_add = std::max<sf_count_t>(sf_readf_float(add_file.get(), add_buf.data(), n), 0);
		}
		for (int i = 0; i < n; ++i)
		{
			for (int c = 0; c < nbr_out; ++c)
			{
				float v = out_buf[size_t(c)][size_t(i)];
				if (i < nbr_add)
				{
					v += add_buf[size_t(i) * size_t(nbr_out) + size_t(c)];
				}
				interleaved[size_t(i) * size_t(nbr_out) + size_t(c)] = v;
				result.peak = std::max(result.peak, double(std::fabs(v)));
				sum_sq += double(v) * double(v);
			}
		}
		if (sf_writef_float(file.get(), interleaved.data(), n) != n)
		{
			err_msg = "cannot write " + opt.out_path + ": " + sf_strerror(file.get());
			return -1;
		}
		pos += n;
		result.nbr_frames = pos;
	}
	// Closed before the commit, so that the header and the last data are in the temporary file
	// when it is renamed.
	file.reset();
	result.kept_s = keep_calls(call_arr);
	if (result.nbr_frames > 0)
	{
		result.rms = std::sqrt(sum_sq / double(result.nbr_frames * nbr_out));
	}
	if (replace.commit() != 0)
	{
		err_msg = "cannot rename the temporary file over " + opt.out_path;
		return -1;
	}
	return 0;
}

}  // namespace render_host
