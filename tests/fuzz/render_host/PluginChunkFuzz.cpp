#include "fuzz/Targets.h"

#include "MidiScore.h"
#include "PluginInstance.h"

#include "mppi/vst2linux/EffOpcode.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using render_host::PluginInstance;
using render_host::ScoreEvent;
using namespace mppi::vst2;

namespace plx_fuzz
{

namespace
{

constexpr int BLOCK = 256;

// The built plug-in, loaded from its bundle as a host loads it, once per
// process: loading and bringing its samples in is the slow part. Its own
// bank and program chunks after loading are the good states.
class Loaded
{
public:
	Loaded()
	{
		std::string err;
		if (! _plugin.load(PLX_FUZZ_BUNDLE, err))
		{
			throw std::runtime_error("plug-in chunk target: " + err);
		}
		_plugin.start(44100, BLOCK, 120);
		_plugin.preroll(0.5);
		_good[0] = get_chunk(false);
		_good[1] = get_chunk(true);
		// Inputs and outputs share the buffers, as a host may have it.
		const int nbr_chn = std::max(_plugin.effect()->numOutputs, std::max(_plugin.effect()->numInputs, 2));
		_buf.assign(size_t(nbr_chn), std::vector<float>(BLOCK, 0.0f));
		for (auto& chn : _buf)
		{
			_ptr.push_back(chn.data());
		}
	}

	Bytes get_chunk(bool preset)
	{
		void* data = nullptr;
		const intptr_t size = _plugin.dispatch(EffOpcode_GET_CHUNK, preset ? 1 : 0, 0, &data);
		if (size <= 0 || data == nullptr)
		{
			return {};
		}
		return to_bytes(data, size_t(size));
	}

	intptr_t set_chunk(uint8_t const* data_ptr, size_t len, bool preset)
	{
		// The host's own copy: the plug-in may keep nothing of it.
		Bytes copy(data_ptr, data_ptr + len);
		return _plugin.dispatch(EffOpcode_SET_CHUNK, preset ? 1 : 0, intptr_t(copy.size()), copy.data());
	}

	// Blocks of a held chord (notes on in the first); false when a sample is
	// not finite.
	bool play(int nbr_block, bool chord)
	{
		static const ScoreEvent on[] = {
			{ 0, { 0x90, 48, 100 }, 3 }, { 0, { 0x90, 60, 100 }, 3 }, { 0, { 0x90, 64, 100 }, 3 }, { 0, { 0x90, 67, 100 }, 3 },
		};
		static const ScoreEvent off[] = { { 0, { 0xB0, 123, 0 }, 3 } };
		bool finite = true;
		for (int b = 0; b < nbr_block; ++b)
		{
			const bool first = (b == 0);
			ScoreEvent const* ev_ptr = first ? (chord ? on : off) : nullptr;
			const int nbr_ev = first ? (chord ? 4 : 1) : 0;
			for (auto& chn : _buf)
			{
				std::fill(chn.begin(), chn.end(), 0.0f);
			}
			_plugin.process(ev_ptr, nbr_ev, std::vector<int>(size_t(nbr_ev), 0), _ptr.data(), _ptr.data(), BLOCK);
			for (auto const& chn : _buf)
			{
				for (float x : chn)
				{
					finite = finite && std::isfinite(x);
				}
			}
		}
		return finite;
	}

	Bytes _good[2];

private:
	PluginInstance _plugin;
	std::vector<std::vector<float>> _buf;
	std::vector<float*> _ptr;
};

Loaded& use_loaded()
{
	static Loaded loaded;
	return loaded;
}

// Input: a byte choosing a program chunk (bit 0 set) or the whole state,
// then the chunk the host hands over. A taken chunk saves, restores and saves
// again the same; a chord played then is finite, and so is one played after
// the plug-in's own good state is restored.
void run(uint8_t const* data_ptr, size_t len)
{
	if (len == 0)
	{
		return;
	}
	const bool preset = (data_ptr[0] & 1) != 0;
	Loaded& p = use_loaded();
	const intptr_t ret = p.set_chunk(data_ptr + 1, len - 1, preset);
	require(ret == 0 || ret == 1, "plug-in chunk: taken or refused");
	if (ret == 1)
	{
		const Bytes saved = p.get_chunk(preset);
		require(! saved.empty(), "plug-in chunk: a taken chunk can be saved");
		require(p.set_chunk(saved.data(), saved.size(), preset) == 1, "plug-in chunk: the saved chunk is taken");
		require(p.get_chunk(preset) == saved, "plug-in chunk: a second save gives the same bytes");
	}
	require(p.play(4, true), "plug-in chunk: a chord plays finite");
	p.play(1, false);
	Bytes const& good = p._good[preset ? 1 : 0];
	require(p.set_chunk(good.data(), good.size(), preset) == 1, "plug-in chunk: the good state is taken again");
	require(p.play(2, true), "plug-in chunk: the good state plays finite from its first block");
	p.play(1, false);
}

// The plug-in's own state and program chunks.
std::vector<Bytes> make_seeds()
{
	Loaded& p = use_loaded();
	std::vector<Bytes> seeds;
	for (uint8_t sel : { 0, 1 })
	{
		Bytes seed(1, sel);
		seed.insert(seed.end(), p._good[sel].begin(), p._good[sel].end());
		seeds.push_back(seed);
	}
	return seeds;
}

}  // namespace

Target const plugin_chunk { "plugin_chunk", &run, &make_seeds };

}  // namespace plx_fuzz
