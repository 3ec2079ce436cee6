// Whole instances driven as a host drives them, from several threads at once:
// what the host saves is always a state that was set.

#include "mppi/host/BankManager.h"
#include "mppi/vst2linux/EffOpcode.h"
#include "mppi/vst2linux/HostOpcode.h"
#include "mppi/vst2linux/VstEvents.h"
#include "mppi/vst2linux/main_vst2linux.hpp"

#include "mppi/vst2linux/Vst2LinuxPlugin.h"

#include "support/AllocWatch.h"
#include "app/synth/support/DspRootFixture.h"
#include "app/synth/support/GuiRootFixture.h"

#include "synth/editor/JXVarnixGui.h"
#include "synth/editor/JxvPresetMgr.h"
#include "synth/editor/JxvPresetPaneToolkit.h"
#include "synth/editor/PanePresetMgr.h"
#include "synth/editor/PresetNumberListener.h"
#include "synth/presets/StateChunk.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

namespace plugin_threads
{

using namespace mppi::vst2;

typedef std::vector<unsigned char> Bytes;

intptr_t quiet_host(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float)
{
	return (opcode == HostOpcode_VERSION) ? 2400 : 0;
}

// The editor each instance makes, found again by the test.
class TrackedEditor : public JXVarnixGui
{
public:
	TrackedEditor() { _last_ptr = this; }
	static inline TrackedEditor* _last_ptr = nullptr;
};

// A bundle with both factory banks and the editor's skin; the adapter runs
// its own timer thread.
class ThreadsBundle
{
public:
	ThreadsBundle()
	{
		const std::string c = _bundle.path() + "/Contents";
		::mkdir((c + "/x86_64-linux").c_str(), 0755);
		std::ofstream(c + "/x86_64-linux/Plexivo.so") << "";
		std::ofstream(c + "/Info.plist")
			<< "<plist><dict>\n\t<key>CFBundleIdentifier</key>\n\t<string>com.Brantel.Plexivo.Macho.Vst</string>\n</dict></plist>\n";
		mppi::BtpbFileOp::save_bank((c + "/Resources/btpb/static_presets.btpb").c_str(), plx_test::make_flat_bank());
		_param._so_path = c + "/x86_64-linux/Plexivo.so";
		plx_test::put_editor_skin(_bundle.path());
	}

	mppi::vst2_main::EntryParam _param;
	plx_test::RootBundle _bundle;
};

intptr_t dispatch(AEffect* e, int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr, float opt = 0)
{
	return e->dispatcher(e, opcode, index, value, ptr, opt);
}

Bytes get_chunk(AEffect* e)
{
	void* data_ptr = nullptr;
	const intptr_t size = dispatch(e, EffOpcode_GET_CHUNK, 0, 0, &data_ptr);
	if (data_ptr == nullptr || size <= 0)
	{
		return {};
	}
	unsigned char const* const byte_ptr = static_cast<unsigned char const*>(data_ptr);
	return Bytes(byte_ptr, byte_ptr + size);
}

Bytes bank_bytes(mppi::BankManager const& bank)
{
	Bytes b(size_t(bank.get_object_size()));
	bank.write_to_memory(b.data());
	return b;
}

// The state read back as the plug-in reads it; false for a state it refuses.
bool parse_state(Bytes const& chunk, mppi::BankManager& bank)
{
	mppi::ProgramSlot cur;
	StateChunk::Settings settings;
	return ! chunk.empty() && StateChunk::read(chunk.data(), long(chunk.size()), cur, bank, settings) == 0;
}

// A state like the plug-in's own, with every program of the bank renamed and
// its parameters moved to a value of the state's own.
Bytes make_state(Bytes const& base, const char* tag, float val)
{
	mppi::ProgramSlot cur;
	mppi::BankManager bank;
	StateChunk::Settings settings;
	if (StateChunk::read(base.data(), long(base.size()), cur, bank, settings) != 0)
	{
		return {};
	}
	for (int p = 0; p < bank.get_nbr_prog(); ++p)
	{
		bank[p].set_name(std::string(tag) + " " + std::to_string(p));
		for (int i = 0; i < bank[p].get_nbr_param(); ++i)
		{
			bank[p].set_param(i, val + 0.001f * float(p));
		}
	}
	Bytes out(size_t(StateChunk::get_max_size()));
	StateChunk::write(out.data(), long(out.size()), cur, bank, settings);
	return out;
}

// One instance: set up, resumed, with two states to set.
struct Instance
{
	AEffect* e = nullptr;
	JXVarnixGui* gui_ptr = nullptr;
	Bytes state_arr[2];
	Bytes bank_arr[2];

	explicit Instance(mppi::vst2_main::EntryParam const& param)
	{
		TrackedEditor::_last_ptr = nullptr;
		e = mppi::vst2_main::create_aeffect<JXVarnixDsp, JXVarnixBkg, TrackedEditor>(&quiet_host, param);
		if (e == nullptr)
		{
			return;
		}
		gui_ptr = TrackedEditor::_last_ptr;
		dispatch(e, EffOpcode_SET_SAMPLE_RATE, 0, 0, nullptr, 44100.0f);
		dispatch(e, EffOpcode_SET_BLOCK_SIZE, 0, 256);
		dispatch(e, EffOpcode_MAINS_CHANGED, 0, 1);
		const Bytes base = get_chunk(e);
		state_arr[0] = make_state(base, "Alpha", 0.25f);
		state_arr[1] = make_state(base, "Beta", 0.75f);
		for (int s = 0; s < 2; ++s)
		{
			mppi::BankManager bank;
			if (parse_state(state_arr[s], bank))
			{
				bank_arr[s] = bank_bytes(bank);
			}
		}
	}

	~Instance()
	{
		if (e != nullptr)
		{
			dispatch(e, EffOpcode_EDIT_CLOSE);
			dispatch(e, EffOpcode_MAINS_CHANGED, 0, 0);
			dispatch(e, EffOpcode_CLOSE);
		}
	}

	bool is_ready() const { return e != nullptr && gui_ptr != nullptr && ! bank_arr[0].empty() && ! bank_arr[1].empty(); }

	// A press on a preset key, as the editor's thread makes it: under the
	// adapter's main-thread lock, like every editor event.
	bool press_preset_key(int slot)
	{
		auto* const plugin_ptr = static_cast<mppi::Vst2LinuxPlugin*>(static_cast<mppi::vst2::AudioEffect*>(e->object));
		std::lock_guard<std::recursive_mutex> lock(plugin_ptr->use_main_mutex());
		JxvPresetPaneToolkit& toolkit = gui_ptr->use_preset_mgr().use_pane_mgr().use_toolkit();
		PresetNumberListener* const listener_ptr = toolkit.use_number_listener(slot);
		if (listener_ptr == nullptr)
		{
			return false;
		}
		listener_ptr->send_custom_event(0, nullptr);
		return true;
	}
};

// Notes, the modulation wheel, pitch bend and program changes, a few per block.
class MidiPlayer
{
public:
	void play(AEffect* e, int block)
	{
		_list.numEvents = 0;
		const int note = 48 + (block * 7) % 24;
		add(0x90, note, 100);
		add(0x80, 48 + ((block + 20) * 7) % 24, 0);
		add(0xB0, 1, block % 128);
		add(0xE0, 0, (block * 5) % 128);
		if (block % 64 == 0)
		{
			add(0xC0, (block / 64) % 12, 0);
		}
		dispatch(e, EffOpcode_PROCESS_EVENTS, 0, 0, _list.use());
	}

private:
	void add(int status, int d1, int d2)
	{
		VstMidiEvent& ev = _ev_arr[_list.numEvents];
		ev = VstMidiEvent {};
		ev.type = EventType_MIDI;
		ev.byteSize = int32_t(sizeof(ev) - 8);
		ev.deltaFrames = _list.numEvents * 16;
		ev.midiData[0] = char(status);
		ev.midiData[1] = char(d1);
		ev.midiData[2] = char(d2);
		_list.events[_list.numEvents] = reinterpret_cast<VstEvent*>(&ev);
		++_list.numEvents;
	}

	VstMidiEvent _ev_arr[8] {};
	VstEventsBlock<8> _list {};
};


// Per instance one audio thread (MIDI and blocks), one host thread (states
// set and saved, programs selected), one editor thread (preset keys and the
// editor's idle calls in its window) and the adapter's own timer thread.
TEST(PluginThreads, every_saved_state_holds_a_bank_that_was_set)
{
	ThreadsBundle b;
	Instance inst_arr[2] { Instance(b._param), Instance(b._param) };
	for (Instance& inst : inst_arr)
	{
		ASSERT_TRUE(inst.is_ready());
		ASSERT_EQ(1, dispatch(inst.e, EffOpcode_EDIT_OPEN));
	}
	ASSERT_NE(inst_arr[0].bank_arr[0], inst_arr[0].bank_arr[1]);

	std::atomic<bool> done { false };
	std::atomic<long> nbr_alloc { 0 };
	std::atomic<long> nbr_block { 0 };
	std::atomic<long> nbr_saved { 0 };
	std::atomic<long> nbr_bad { 0 };
	std::atomic<long> nbr_press { 0 };
	std::vector<std::thread> thread_arr;
	for (Instance& inst : inst_arr)
	{
		AEffect* const e = inst.e;
		thread_arr.emplace_back([e, &done, &nbr_alloc, &nbr_block] {
			std::vector<float> left(256), right(256);
			float* out[2] = { left.data(), right.data() };
			MidiPlayer player;
			for (int block = 0; ! done.load(std::memory_order_acquire); ++block)
			{
				plx_test::AllocWatch watch;
				player.play(e, block);
				e->processReplacing(e, nullptr, out, 256);
				nbr_alloc.fetch_add(watch.get_nbr_alloc(), std::memory_order_relaxed);
				nbr_block.fetch_add(1, std::memory_order_relaxed);
			}
		});
		thread_arr.emplace_back([&inst, &done, &nbr_saved, &nbr_bad] {
			for (int k = 0; ! done.load(std::memory_order_acquire); ++k)
			{
				Bytes& state = inst.state_arr[(k / 3) % 2];
				if (k % 3 == 0)
				{
					dispatch(inst.e, EffOpcode_SET_CHUNK, 0, intptr_t(state.size()), state.data());
				}
				dispatch(inst.e, EffOpcode_SET_PROGRAM, 0, k % 12);
				mppi::BankManager bank;
				const bool ok = parse_state(get_chunk(inst.e), bank);
				const Bytes saved = ok ? bank_bytes(bank) : Bytes();
				if (saved != inst.bank_arr[0] && saved != inst.bank_arr[1])
				{
					nbr_bad.fetch_add(1, std::memory_order_relaxed);
				}
				nbr_saved.fetch_add(1, std::memory_order_relaxed);
			}
		});
		thread_arr.emplace_back([&inst, &done, &nbr_press] {
			for (int k = 0; ! done.load(std::memory_order_acquire); ++k)
			{
				nbr_press.fetch_add(inst.press_preset_key(k % 12) ? 1 : 0, std::memory_order_relaxed);
				dispatch(inst.e, EffOpcode_EDIT_IDLE);
				std::this_thread::yield();
			}
		});
	}
	std::this_thread::sleep_for(std::chrono::seconds(3));
	done.store(true, std::memory_order_release);
	for (std::thread& t : thread_arr)
	{
		t.join();
	}
	EXPECT_GT(nbr_saved.load(), 10);
	EXPECT_GT(nbr_block.load(), 10);
	EXPECT_GT(nbr_press.load(), 10);
	EXPECT_EQ(0, nbr_bad.load()) << "of " << nbr_saved.load() << " saved states";
	if (plx_test::AllocWatch::is_available())
	{
		EXPECT_EQ(0, nbr_alloc.load()) << "in " << nbr_block.load() << " audio blocks";
	}
}

}  // namespace plugin_threads
