// Programs read from the engine on the main thread while the audio thread
// plays and serves sample requests.

#include "synth/presets/JxvPresetCodec.h"
#include "synth/presets/StateChunk.h"

#include "basic/LockFreeBuffer.h"
#include "mppi/host/BankManager.h"
#include "mppi/host/ProgramSlot.h"

#include "app/synth/support/DspRootFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using plx_test::DspRootFixture;

namespace saved_program_threads
{

JxvPreset decode(mppi::ProgramSlot const& prog)
{
	JxvPresetCodec codec;
	JxvPreset preset;
	codec.program_slot_to_jxv_preset(prog, preset, 0);
	return preset;
}

std::string sample_name(long id)
{
	return "/nowhere/s" + std::to_string(id) + ".wav";
}

// Blocks on a thread of their own until stopped.
class AudioThread
{
public:
	explicit AudioThread(DspRootFixture& f, std::function<void()> before_block = {})
	:	_thread([this, &f, before_block] {
			std::vector<float> out;
			while (! _done.load(std::memory_order_acquire))
			{
				if (before_block)
				{
					before_block();
				}
				f.render(out, 64);
				_nbr_block.fetch_add(1, std::memory_order_release);
			}
		})
	{
	}
	~AudioThread() { stop(); }

	void stop()
	{
		_done.store(true, std::memory_order_release);
		if (_thread.joinable())
		{
			_thread.join();
		}
	}
	long get_nbr_block() const { return _nbr_block.load(std::memory_order_acquire); }

private:
	std::atomic<bool> _done { false };
	std::atomic<long> _nbr_block { 0 };
	std::thread _thread;
};


// Each program names its samples by their ids: a saved program whose name and
// id disagree mixes two requests.
TEST(SavedProgramThreads, a_program_read_while_audio_plays_names_the_samples_that_were_set)
{
	DspRootFixture f;
	mppi::ProgramSlot prog;
	f.dsp->get_program(prog);
	JxvPreset preset = decode(prog);
	JxvPresetCodec codec;
	AudioThread audio(f);
	int nbr_bad = 0;
	for (int k = 0; k < 600; ++k)
	{
		const long id_0 = 100 + k % 5;
		const long id_1 = 200 + k % 3;
		preset.get_spl_set(0).set_activity(true);
		preset.get_spl_set(0).set_id(id_0);
		preset.get_spl_set(0).set_name(sample_name(id_0).c_str());
		preset.get_spl_set(1).set_activity(k % 4 != 0);
		preset.get_spl_set(1).set_id(id_1);
		preset.get_spl_set(1).set_name(sample_name(id_1).c_str());
		codec.jxv_preset_to_program_slot(preset, prog);
		f.dsp->set_program(prog);
		// The background step answers the loads on this thread, as the adapter's timer does.
		f.bkg->process();

		mppi::ProgramSlot back;
		f.dsp->get_program(back);
		JxvPreset const got = decode(back);
		for (int osc = 0; osc < 2; ++osc)
		{
			JxvPresetSampleSet const& set = got.get_spl_set(osc);
			const bool want_active = (osc == 0) || (k % 4 != 0);
			const long want_id = (osc == 0) ? id_0 : id_1;
			if (set.is_active() != want_active
			||  (want_active && (set.get_id() != want_id || sample_name(want_id) != set.use_name())))
			{
				++nbr_bad;
			}
		}
	}
	audio.stop();
	EXPECT_GT(audio.get_nbr_block(), 0);
	EXPECT_EQ(0, nbr_bad);
}

// The saved bank is the one last handed to the audio thread, never the copy
// that thread is taking.
TEST(SavedProgramThreads, the_state_saves_the_bank_last_posted_while_the_audio_thread_takes_it)
{
	DspRootFixture f;
	mppi::BankManager bank_arr[2] { plx_test::make_flat_bank(), plx_test::make_flat_bank() };
	for (int p = 0; p < bank_arr[1].get_nbr_prog(); ++p)
	{
		bank_arr[1][p].set_name("Other " + std::to_string(p));
		for (int i = 0; i < bank_arr[1][p].get_nbr_param(); ++i)
		{
			bank_arr[1][p].set_param(i, 0.25f);
		}
	}
	basic::LockFreeBuffer<mppi::BankManager> buffer;
	buffer.mark_as_read();
	AudioThread audio(f, [&] { f.dsp->update_bank(buffer); });
	std::vector<unsigned char> chunk(size_t(f.dsp->get_object_size()));
	int nbr_bad = 0;
	for (int k = 0; k < 200; ++k)
	{
		mppi::BankManager const& posted = bank_arr[k % 2];
		buffer.write(posted);
		f.dsp->keep_posted_bank(posted);
		ASSERT_EQ(0, f.dsp->write_to_memory(chunk.data()));
		mppi::ProgramSlot cur;
		mppi::BankManager saved;
		StateChunk::Settings settings;
		ASSERT_EQ(0, StateChunk::read(chunk.data(), long(chunk.size()), cur, saved, settings));
		for (int p = 0; p < saved.get_nbr_prog(); ++p)
		{
			nbr_bad += (std::string(saved[p].get_name()) != posted[p].get_name()
			         || saved[p].get_param(p) != posted[p].get_param(p));
		}
	}
	audio.stop();
	EXPECT_EQ(0, nbr_bad);
}

}  // namespace saved_program_threads
