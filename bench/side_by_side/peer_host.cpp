// The comparison peer of bench/side_by_side.sh: FluidSynth rendering held notes
// from a General MIDI sound font, reverb and chorus off, in blocks of the same
// size as the render host's. Prints what the render host's --bench prints,
// timed as it times the plug-in: the monotonic clock around each block's
// call, and again with each call over ten times the median counted at the
// median. Given OUT, it writes each block to that WAV file between the calls,
// as the render host does, so that both synthesizers come back from the same
// work to their next call.
//   peer_host SF2 PROGRAM KEYS SECONDS [BLOCK [OUT]]
// KEYS is a comma-separated list (empty for silence). The callgrind runs
// collect the synthesizer's own call alone (fluid_synth_write_float), as they
// collect the render host's call into the plug-in, without the clock's reads.

#include <fluidsynth.h>
#include <sndfile.h>

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace
{

double clock_s(clockid_t clock_id)
{
	timespec ts {};
	::clock_gettime(clock_id, &ts);
	return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

std::vector<int> parse_keys(std::string const& txt)
{
	std::vector<int> keys;
	std::stringstream in(txt);
	std::string item;
	while (std::getline(in, item, ','))
	{
		if (! item.empty())
		{
			keys.push_back(std::atoi(item.c_str()));
		}
	}
	return keys;
}

}  // namespace

// As the render host's: a call over this many times the median time a frame
// was mostly another process's turn on the shared core.
constexpr double OUTLIER_RATIO = 10;

struct Output
{
	SNDFILE* _file = nullptr;
	std::vector<float> _interleaved;
	double _peak = 0;
};

extern "C" __attribute__((noinline)) double render_blocks(fluid_synth_t* synth, long nbr_frames, int block, float* left, float* right, std::vector<float>& call_arr, Output& out)
{
	double sum = 0;
	for (long pos = 0; pos < nbr_frames; pos += block)
	{
		const int n = int((nbr_frames - pos < block) ? nbr_frames - pos : block);
		const double t0 = clock_s(CLOCK_MONOTONIC);
		fluid_synth_write_float(synth, n, left, 0, 1, right, 0, 1);
		call_arr.push_back(float(clock_s(CLOCK_MONOTONIC) - t0));
		sum += double(left[0]) + double(right[n - 1]);
		if (out._file != nullptr)
		{
			for (int i = 0; i < n; ++i)
			{
				out._interleaved[size_t(2 * i)] = left[i];
				out._interleaved[size_t(2 * i + 1)] = right[i];
				out._peak = std::max(out._peak, double(std::max(std::fabs(left[i]), std::fabs(right[i]))));
			}
			sf_writef_float(out._file, out._interleaved.data(), n);
		}
	}
	return sum;
}

// Every call but the last has the block's length.
double keep_calls(std::vector<float> const& call_arr)
{
	if (call_arr.empty())
	{
		return 0;
	}
	std::vector<float> sorted = call_arr;
	const auto mid = sorted.begin() + ptrdiff_t(sorted.size() / 2);
	std::nth_element(sorted.begin(), mid, sorted.end());
	const double med = *mid;
	double total = 0;
	for (float c : call_arr)
	{
		total += (double(c) > OUTLIER_RATIO * med) ? med : double(c);
	}
	return total;
}

int main(int argc, char** argv)
{
	if (argc < 5)
	{
		std::fprintf(stderr, "usage: peer_host SF2 PROGRAM KEYS SECONDS [BLOCK [OUT]]\n");
		return 1;
	}
	const double rate = 44100;
	const int program = std::atoi(argv[2]);
	const std::vector<int> keys = parse_keys(argv[3]);
	const double seconds = std::atof(argv[4]);
	const int block = (argc > 5) ? std::atoi(argv[5]) : 512;

	const double open_t0 = clock_s(CLOCK_MONOTONIC);
	fluid_settings_t* settings = new_fluid_settings();
	fluid_settings_setnum(settings, "synth.sample-rate", rate);
	fluid_settings_setint(settings, "synth.reverb.active", 0);
	fluid_settings_setint(settings, "synth.chorus.active", 0);
	fluid_settings_setint(settings, "synth.polyphony", 256);
	fluid_settings_setint(settings, "synth.cpu-cores", 1);
	fluid_synth_t* synth = new_fluid_synth(settings);
	const double open_s = clock_s(CLOCK_MONOTONIC) - open_t0;
	// The whole font is read here; not part of the synth's creation.
	const int font_id = fluid_synth_sfload(synth, argv[1], 1);
	if (font_id == FLUID_FAILED)
	{
		std::fprintf(stderr, "peer_host: cannot load %s\n", argv[1]);
		return 2;
	}
	fluid_synth_program_change(synth, 0, program);
	for (int key : keys)
	{
		fluid_synth_noteon(synth, 0, key, 100);
	}

	std::vector<float> left(static_cast<size_t>(block));
	std::vector<float> right(static_cast<size_t>(block));
	const long nbr_frames = long(seconds * rate);
	// One block first: the voices start and their samples are in memory.
	fluid_synth_write_float(synth, block, left.data(), 0, 1, right.data(), 0, 1);
	const int nbr_voices = fluid_synth_get_active_voice_count(synth);
	Output out;
	if (argc > 6)
	{
		SF_INFO info {};
		info.samplerate = int(rate);
		info.channels = 2;
		info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
		out._file = sf_open(argv[6], SFM_WRITE, &info);
		if (out._file == nullptr)
		{
			std::fprintf(stderr, "peer_host: cannot write %s\n", argv[6]);
			return 3;
		}
		sf_command(out._file, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
		out._interleaved.resize(size_t(2 * block));
	}
	std::vector<float> call_arr;
	call_arr.reserve(size_t(nbr_frames / block) + 1);
	const double sum = render_blocks(synth, nbr_frames, block, left.data(), right.data(), call_arr, out);
	if (out._file != nullptr)
	{
		sf_close(out._file);
	}
	double cpu_s = 0;
	for (float c : call_arr)
	{
		cpu_s += double(c);
	}
	const double kept_s = keep_calls(call_arr);

	std::printf("instantiate: %.1f ms\n", open_s * 1e3);
	std::printf("voices:      %d\n", nbr_voices);
	std::printf("cpu time:    %.6f s for %.3f s of audio\n", cpu_s, double(nbr_frames) / rate);
	std::printf("real time:   x%.1f\n", (cpu_s > 0) ? double(nbr_frames) / rate / cpu_s : 0.0);
	std::printf("real time, outlying calls at the median: x%.1f\n", (kept_s > 0) ? double(nbr_frames) / rate / kept_s : 0.0);
	std::printf("checksum:    %g\n", sum);
	delete_fluid_synth(synth);
	delete_fluid_settings(settings);
	return 0;
}
