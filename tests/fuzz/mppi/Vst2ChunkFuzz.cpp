#include "fuzz/Targets.h"
#include "fuzz/mppi/BankSeeds.h"

#include "mppi/vst2linux/EffOpcode.h"

#include "lib/mppi/vst2linux/Vst2TestPlugin.h"

#include <string>

using namespace mppi::vst2;

namespace plx_fuzz
{

namespace
{

constexpr int NBR_PARAM = 3;
constexpr long NBR_EXTRA = 2;

// The adapter over a small DSP part, on its second program, as a host has
// it when it restores a saved state.
class Opened
{
public:
	Opened()
	{
		_dsp_ptr = new plx_test::TestDsp(_count);
		for (int i = 0; i < NBR_PARAM; ++i)
		{
			_dsp_ptr->add_param("P" + std::to_string(i), 0, 10);
		}
		_plugin_ptr = new plx_test::TestPlugin(&plx_test::RecordingHost::callback, _dsp_ptr, nullptr, make_bank(3, NBR_PARAM, "Prog", NBR_EXTRA));
		_effect_ptr = _plugin_ptr->getAeffect();
		_effect_ptr->user = &_host;
		_plugin_ptr->init();
		_plugin_ptr->set_default_state();
		call(EffOpcode_SET_PROGRAM, 0, 1);
	}
	~Opened() { call(EffOpcode_CLOSE); }
	Opened(Opened const&) = delete;
	Opened& operator=(Opened const&) = delete;

	intptr_t call(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr)
	{
		return _effect_ptr->dispatcher(_effect_ptr, opcode, index, value, ptr, 0);
	}

	Bytes get_chunk(bool preset)
	{
		void* data = nullptr;
		const intptr_t size = call(EffOpcode_GET_CHUNK, preset ? 1 : 0, 0, &data);
		if (size <= 0 || data == nullptr)
		{
			return {};
		}
		return to_bytes(data, size_t(size));
	}

	intptr_t set_chunk(uint8_t const* data_ptr, size_t len, bool preset)
	{
		return call(EffOpcode_SET_CHUNK, preset ? 1 : 0, intptr_t(len), const_cast<uint8_t*>(data_ptr));
	}

private:
	plx_test::PartCount _count;
	plx_test::RecordingHost _host;
	plx_test::TestDsp* _dsp_ptr = nullptr;
	plx_test::TestPlugin* _plugin_ptr = nullptr;
	AEffect* _effect_ptr = nullptr;
};

// Input: a byte choosing a program chunk (bit 0 set) or a bank chunk, then
// the chunk the host hands over. A refused chunk changes nothing; a taken
// one is what the plug-in gives back, and taking that again changes nothing.
void run(uint8_t const* data_ptr, size_t len)
{
	if (len == 0)
	{
		return;
	}
	const bool preset = (data_ptr[0] & 1) != 0;
	Opened p;
	const Bytes before = p.get_chunk(preset);
	const intptr_t ret = p.set_chunk(data_ptr + 1, len - 1, preset);
	require(ret == 0 || ret == 1, "vst2 chunk: taken or refused");
	const Bytes after = p.get_chunk(preset);
	require(p.call(EffOpcode_GET_PROGRAM) == 1, "vst2 chunk: the current program stays");
	if (ret == 0)
	{
		require(after == before, "vst2 chunk: a refused chunk changes nothing");
		return;
	}
	require(!after.empty(), "vst2 chunk: a taken chunk can be saved");
	require(p.set_chunk(after.data(), after.size(), preset) == 1, "vst2 chunk: the saved chunk is taken");
	require(p.get_chunk(preset) == after, "vst2 chunk: same state after save and restore");
}

// The adapter's own program and bank chunks.
std::vector<Bytes> make_seeds()
{
	Opened p;
	std::vector<Bytes> seeds;
	for (uint8_t sel : { 0, 1 })
	{
		Bytes seed(1, sel);
		const Bytes chunk = p.get_chunk(sel != 0);
		seed.insert(seed.end(), chunk.begin(), chunk.end());
		seeds.push_back(seed);
	}
	return seeds;
}

}  // namespace

Target const vst2_set_chunk { "vst2_set_chunk", &run, &make_seeds };

}  // namespace plx_fuzz
