#pragma once

// Plays a score through a started plug-in, block by block, and writes what it
// outputs to a WAV file (32-bit float, through a temporary file and rename).

#include <cstdint>
#include <string>

namespace render_host
{

class MidiScore;
class PluginInstance;

class Renderer
{
public:
	struct Options
	{
		double sample_rate = 44100;
		int max_block = 512;
		// Block sizes drawn from 1..max_block, the same sequence every run.
		bool vary_blocks = false;
		double length_s = 2;
		std::string out_path;
		// A WAV file of the same rate and channels, added into the output
		// (layers of several renders); empty: none.
		std::string add_path;
	};

	struct Result
	{
		int64_t nbr_frames = 0;
		int nbr_chn = 0;
		double peak = 0;
		double rms = 0;
		// Time spent in the plug-in's calls only (on a pinned core, their
		// processor time).
		double cpu_s = 0;
		// The same with every call that took over OUTLIER_RATIO times the
		// median time a frame counted at the median: on a shared core such a
		// call was mostly another process's turn.
		double kept_s = 0;
	};
	static constexpr double OUTLIER_RATIO = 10;

	// 0, or -1 with a message when the file cannot be written.
	static int render(PluginInstance& plugin, MidiScore const& score, Options const& opt, Result& result, std::string& err_msg);
};

}  // namespace render_host
