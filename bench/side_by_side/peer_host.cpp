// The comparison peer of bench/side_by_side.sh: FluidSynth rendering held notes
// from a General MIDI sound font, reverb and chorus off, in blocks of the same
// size as the render host's. Prints what the render host's --bench prints.
//   peer_host SF2 PROGRAM KEYS SECONDS [BLOCK]
// KEYS is a comma-separated list (empty for silence). The render itself is the
// function render_blocks, which the callgrind runs collect alone.

#include <fluidsynth.h>

#include <time.h>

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

extern "C" __attribute__((noinline)) double render_blocks(fluid_synth_t* synth, long nbr_frames, int block, float* left, float* right)
{
	double sum = 0;
	for (long pos = 0; pos < nbr_frames; pos += block)
	{
		const int n = int((nbr_frames - pos < block) ? nbr_frames - pos : block);
		fluid_synth_write_float(synth, n, left, 0, 1, right, 0, 1);
		sum += double(left[0]) + double(right[n - 1]);
	}
	return sum;
}

int main(int argc, char** argv)
{
	if (argc < 5)
	{
		std::fprintf(stderr, "usage: peer_host SF2 PROGRAM KEYS SECONDS [BLOCK]\n");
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
	const double cpu_t0 = clock_s(CLOCK_PROCESS_CPUTIME_ID);
	const double sum = render_blocks(synth, nbr_frames, block, left.data(), right.data());
	const double cpu_s = clock_s(CLOCK_PROCESS_CPUTIME_ID) - cpu_t0;

	std::printf("instantiate: %.1f ms\n", open_s * 1e3);
	std::printf("voices:      %d\n", nbr_voices);
	std::printf("cpu time:    %.6f s for %.3f s of audio\n", cpu_s, double(nbr_frames) / rate);
	std::printf("real time:   x%.1f\n", (cpu_s > 0) ? double(nbr_frames) / rate / cpu_s : 0.0);
	std::printf("checksum:    %g\n", sum);
	delete_fluid_synth(synth);
	delete_fluid_settings(settings);
	return 0;
}
