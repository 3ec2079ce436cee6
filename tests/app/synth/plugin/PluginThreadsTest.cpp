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

#include "synth/browser/BrowserPresetMgr.h"
#include "synth/browser/GuiPaneBrowser.h"
#include "synth/editor/GuiPane.h"
#include "synth/editor/JXVarnixGui.h"
#include "synth/editor/JxvPresetMgr.h"
#include "synth/editor/JxvPresetPaneToolkit.h"
#include "synth/editor/PanePresetMgr.h"
#include "synth/editor/PresetNumberListener.h"
#include "synth/presets/BankFileNode.h"
#include "synth/presets/StateChunk.h"

#include "mppi/host/BtpbFileOp.h"
#include "pengui/CtrlGroupItem.h"
#include "pengui/EventTranslator.h"
#include "pengui/SPTreeSplit.h"
#include "pengui/TreeView.h"
#include "pengui/TreeViewIntCtrl.h"
#include "pengui/headless/WindowImpl.h"
#include "support/TempEnv.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <string>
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
	using JXVarnixGui::use_window;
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

// Every control of the tree below node.
void collect_controls(pengui::SPTreeNodeInterface* node_ptr, std::vector<pengui::ControlInterface*>& list)
{
	if (auto* item_ptr = dynamic_cast<pengui::CtrlGroupItem*>(node_ptr))
	{
		for (int i = 0; i < item_ptr->get_nbr_controls(); ++i)
		{
			list.push_back(item_ptr->use_control(i));
		}
		for (int i = 0; i < item_ptr->get_nbr_groups(); ++i)
		{
			collect_controls(item_ptr->use_group(i), list);
		}
	}
	if (auto* split_ptr = dynamic_cast<pengui::SPTreeSplit*>(node_ptr))
	{
		for (int i = 0; i < split_ptr->get_nbr_subdivs(); ++i)
		{
			collect_controls(split_ptr->use_subdiv_node(i), list);
		}
	}
}

pengui::Coord2D centre_of(pengui::ControlInterface const& ctrl)
{
	pengui::Rect const& box = ctrl.get_box();
	return ctrl.get_coord() + pengui::Coord2D((box.left + box.right) / 2, (box.top + box.bottom) / 2);
}

// One instance: set up, resumed, with two states to set, and the bank a
// load from the editor's browser brings in.
struct Instance
{
	static constexpr int BROWSER_BANK = 2;

	AEffect* e = nullptr;
	TrackedEditor* gui_ptr = nullptr;
	Bytes state_arr[2];
	Bytes bank_arr[3];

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

	mppi::Vst2LinuxPlugin& plugin() const
	{
		return *static_cast<mppi::Vst2LinuxPlugin*>(static_cast<mppi::vst2::AudioEffect*>(e->object));
	}

	pengui::headless::WindowImpl* window() const
	{
		return dynamic_cast<pengui::headless::WindowImpl*>(gui_ptr->use_window());
	}

	// A click as the display reports it, taken by the window at the next
	// idle call; false without a control shown to click.
	bool post_click(pengui::ControlInterface const* ctrl_ptr, pengui::Coord2D const& offset = pengui::Coord2D(0, 0))
	{
		std::lock_guard<std::recursive_mutex> lock(plugin().use_main_mutex());
		pengui::headless::WindowImpl* const win_ptr = window();
		if (win_ptr == nullptr || ctrl_ptr == nullptr || ! ctrl_ptr->is_shown())
		{
			return false;
		}
		pengui::EventTranslator::PointerEvent ev;
		ev._button = 1;
		ev._pos = centre_of(*ctrl_ptr) + offset;
		ev._type = pengui::EventTranslator::Type_PRESS;
		win_ptr->post_event(ev);
		ev._type = pengui::EventTranslator::Type_RELEASE;
		win_ptr->post_event(ev);
		return true;
	}

	// The control of the window that presses the preset key, or null.
	pengui::ControlInterface* find_preset_key(int slot)
	{
		std::lock_guard<std::recursive_mutex> lock(plugin().use_main_mutex());
		JxvPresetPaneToolkit& toolkit = gui_ptr->use_preset_mgr().use_pane_mgr().use_toolkit();
		PresetNumberListener* const listener_ptr = toolkit.use_number_listener(slot);
		std::vector<pengui::ControlInterface*> list;
		collect_controls(gui_ptr->use_window()->get_ctrl_group_root(), list);
		for (pengui::ControlInterface* ctrl_ptr : list)
		{
			if (listener_ptr != nullptr && ctrl_ptr->get_listener() == listener_ptr && ctrl_ptr->is_shown())
			{
				return ctrl_ptr;
			}
		}
		return nullptr;
	}

	bool click_preset_key(int slot) { return post_click(find_preset_key(slot)); }

	// Selects the bank file on its line of the browser's tree, then presses
	// the browser's load button; false when either is not shown.
	bool click_browser_load(std::string const& bank_path)
	{
		pengui::ControlInterface const* lines_ptr = nullptr;
		pengui::Coord2D offset;
		pengui::ControlInterface const* load_ptr = nullptr;
		{
			std::lock_guard<std::recursive_mutex> lock(plugin().use_main_mutex());
			GuiPaneBrowser& pane = static_cast<GuiPane&>(gui_ptr->use_pane_mgr()).use_pane_browser();
			BrowserTreeListener& tree = gui_ptr->use_browser_preset_mgr().use_tree_listener();
			pengui::TreeView& view = pane.use_tree_view();
			pengui::TreeViewIntCtrl& lines = view.use_int_ctrl();
			BankFileNode* const root_ptr = tree.use_bank_file_tree().use_root();
			if (root_ptr == nullptr)
			{
				return false;
			}
			for (auto const& child : root_ptr->use_child_list())
			{
				if (child->get_name() != bank_path)
				{
					continue;
				}
				for (long pos = view.get_view_pos(); pos < view.get_list_len() && pos < view.get_view_pos() + view.get_page_len(); ++pos)
				{
					if (&view.use_node_from_list_pos(pos) == &child->use_disp_node())
					{
						const int spacing = lines.get_line_spacing();
						const pengui::Coord2D top_left = lines.get_coord() + pengui::Coord2D(lines.get_box().left, lines.get_box().top);
						offset = top_left + pengui::Coord2D(lines.use_size().x / 2, int(pos - view.get_view_pos()) * spacing + spacing / 2)
						       - centre_of(lines);
						lines_ptr = &lines;
					}
				}
			}
			load_ptr = &pane.use_load_pb();
		}
		return post_click(lines_ptr, offset) && post_click(load_ptr);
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
// set and saved, programs selected), one editor thread (clicks on the preset
// keys and loads from the browser, through the window and its idle calls)
// and the adapter's own timer thread.
// An instance holds one copy of its bank: once the audio thread has taken the
// editor's post, the editor's programs and the DSP part's are one block each,
// and an edit in the editor's bank stays the editor's own until it is posted.
TEST(PluginThreads, the_parts_of_an_instance_read_one_copy_of_its_bank)
{
	ThreadsBundle b;
	Instance inst(b._param);
	ASSERT_TRUE(inst.is_ready());
	std::vector<float> left(256), right(256);
	float* out[2] = { left.data(), right.data() };
	inst.e->processReplacing(inst.e, nullptr, out, 256);
	JXVarnixDsp const* const dsp_ptr = dynamic_cast<JXVarnixDsp const*>(inst.gui_ptr->get_dsp());
	ASSERT_NE(nullptr, dsp_ptr);
	mppi::BankManager const& dsp_bank = dsp_ptr->use_bank();
	mppi::BankManager& editor_bank = inst.gui_ptr->use_preset_mgr().use_bank();
	ASSERT_EQ(12, dsp_bank.get_nbr_prog());
	ASSERT_EQ(12, editor_bank.get_nbr_prog());
	for (int p = 0; p < 12; ++p)
	{
		EXPECT_TRUE(editor_bank[p].shares_with(dsp_bank[p])) << p;
	}

	const float dsp_val = dsp_bank[3].get_param(0);
	editor_bank[3].set_param(0, (dsp_val < 0.5f) ? 0.75f : 0.25f);
	EXPECT_EQ(dsp_val, dsp_bank[3].get_param(0));
	EXPECT_FALSE(editor_bank[3].shares_with(dsp_bank[3]));
	EXPECT_TRUE(editor_bank[4].shares_with(dsp_bank[4]));
}

// The DSP part and the editor each read the factory bank from the bundle at
// open, and so does every instance: before any audio block all of them read
// one decoded copy, and an edit in one instance stays its own.
TEST(PluginThreads, instances_read_one_decoded_factory_bank_from_the_open)
{
	ThreadsBundle b;
	Instance inst_arr[2] { Instance(b._param), Instance(b._param) };
	mppi::BankManager const* dsp_bank_arr[2] = {};
	mppi::BankManager* editor_bank_arr[2] = {};
	for (int i = 0; i < 2; ++i)
	{
		ASSERT_TRUE(inst_arr[i].is_ready()) << i;
		JXVarnixDsp const* const dsp_ptr = dynamic_cast<JXVarnixDsp const*>(inst_arr[i].gui_ptr->get_dsp());
		ASSERT_NE(nullptr, dsp_ptr) << i;
		dsp_bank_arr[i] = &dsp_ptr->use_bank();
		editor_bank_arr[i] = &inst_arr[i].gui_ptr->use_preset_mgr().use_bank();
		ASSERT_EQ(12, dsp_bank_arr[i]->get_nbr_prog()) << i;
		ASSERT_EQ(12, editor_bank_arr[i]->get_nbr_prog()) << i;
	}
	for (int p = 0; p < 12; ++p)
	{
		EXPECT_TRUE((*editor_bank_arr[0])[p].shares_with((*dsp_bank_arr[0])[p])) << p;
		EXPECT_TRUE((*editor_bank_arr[1])[p].shares_with((*dsp_bank_arr[1])[p])) << p;
		EXPECT_TRUE((*dsp_bank_arr[0])[p].shares_with((*dsp_bank_arr[1])[p])) << p;
	}

	mppi::ProgramSlot& edited = (*editor_bank_arr[0])[5];
	const float val = edited.get_param(0);
	edited.set_param(0, (val < 0.5f) ? 0.75f : 0.25f);
	EXPECT_FALSE(edited.shares_with((*editor_bank_arr[1])[5]));
	EXPECT_EQ(val, (*editor_bank_arr[1])[5].get_param(0));
	EXPECT_EQ(val, (*dsp_bank_arr[0])[5].get_param(0));
}

// What the threads driving one instance have done. Each kind of work has a
// share to reach; a machine too slow to reach them in minutes is stuck.
struct WorkDone
{
	static constexpr long MIN_BLOCK = 11;
	static constexpr long MIN_SAVED = 11;
	static constexpr long MIN_PRESS = 11;
	static constexpr long MIN_LOAD = 3;
	static constexpr int GIVE_UP_S = 180;

	bool is_complete() const
	{
		return nbr_block.load() >= MIN_BLOCK && nbr_saved.load() >= MIN_SAVED
			&& nbr_press.load() >= MIN_PRESS && nbr_load.load() >= MIN_LOAD;
	}

	std::string describe() const
	{
		return std::to_string(nbr_block.load()) + " of " + std::to_string(MIN_BLOCK) + " audio blocks, "
			+ std::to_string(nbr_saved.load()) + " of " + std::to_string(MIN_SAVED) + " saves, "
			+ std::to_string(nbr_press.load()) + " of " + std::to_string(MIN_PRESS) + " key presses, "
			+ std::to_string(nbr_load.load()) + " of " + std::to_string(MIN_LOAD) + " bank loads";
	}

	std::atomic<long> nbr_block { 0 };
	std::atomic<long> nbr_saved { 0 };
	std::atomic<long> nbr_press { 0 };
	std::atomic<long> nbr_load { 0 };
	std::atomic<long> nbr_bad { 0 };
	std::atomic<long> nbr_alloc { 0 };
};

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

	// The browser shows a folder with one bank of its own. Loaded once
	// through the window, the bank it brings in is the one edit the editor
	// makes to the bank: a saved state may hold it too.
	plx_test::TempDir browser_dir;
	const std::string browser_bank = browser_dir.file("Gamma.jxv");
	{
		mppi::BankManager bank;
		ASSERT_TRUE(parse_state(make_state(get_chunk(inst_arr[0].e), "Gamma", 0.5f), bank));
		ASSERT_EQ(0, mppi::BtpbFileOp::save_bank(browser_bank.c_str(), bank));
	}
	std::vector<std::string> old_root_arr;
	for (Instance& inst : inst_arr)
	{
		BrowserPresetMgr& mgr = inst.gui_ptr->use_browser_preset_mgr();
		old_root_arr.push_back(mgr.get_root());
		ASSERT_EQ(0, mgr.use_tree_listener().set_root_and_rescan(browser_dir.path()));
		dispatch(inst.e, EffOpcode_EDIT_IDLE);
		ASSERT_NE(nullptr, inst.find_preset_key(0));
		ASSERT_TRUE(inst.click_browser_load(browser_bank));
		dispatch(inst.e, EffOpcode_EDIT_IDLE);
		std::vector<float> left(256), right(256);
		float* out[2] = { left.data(), right.data() };
		inst.e->processReplacing(inst.e, nullptr, out, 256);
		mppi::BankManager bank;
		ASSERT_TRUE(parse_state(get_chunk(inst.e), bank));
		inst.bank_arr[Instance::BROWSER_BANK] = bank_bytes(bank);
		ASSERT_NE(inst.bank_arr[0], inst.bank_arr[Instance::BROWSER_BANK]);
		ASSERT_NE(inst.bank_arr[1], inst.bank_arr[Instance::BROWSER_BANK]);
		ASSERT_STREQ("Gamma 3", bank[3].get_name());
	}

	std::atomic<bool> done { false };
	WorkDone work_arr[2];
	std::vector<std::thread> thread_arr;
	for (int i = 0; i < 2; ++i)
	{
		Instance& inst = inst_arr[i];
		WorkDone& work = work_arr[i];
		AEffect* const e = inst.e;
		thread_arr.emplace_back([e, &done, &work] {
			std::vector<float> left(256), right(256);
			float* out[2] = { left.data(), right.data() };
			MidiPlayer player;
			for (int block = 0; ! done.load(std::memory_order_acquire); ++block)
			{
				plx_test::AllocWatch watch;
				player.play(e, block);
				e->processReplacing(e, nullptr, out, 256);
				work.nbr_alloc.fetch_add(watch.get_nbr_alloc(), std::memory_order_relaxed);
				work.nbr_block.fetch_add(1, std::memory_order_relaxed);
			}
		});
		thread_arr.emplace_back([&inst, &done, &work] {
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
				if (saved != inst.bank_arr[0] && saved != inst.bank_arr[1] && saved != inst.bank_arr[Instance::BROWSER_BANK])
				{
					work.nbr_bad.fetch_add(1, std::memory_order_relaxed);
				}
				work.nbr_saved.fetch_add(1, std::memory_order_relaxed);
			}
		});
		thread_arr.emplace_back([&inst, &done, &work, &browser_bank] {
			for (int k = 0; ! done.load(std::memory_order_acquire); ++k)
			{
				// Keys and loads are clicks in the window, taken at its idle call.
				if (k % 8 == 7)
				{
					work.nbr_load.fetch_add(inst.click_browser_load(browser_bank) ? 1 : 0, std::memory_order_relaxed);
				}
				else
				{
					work.nbr_press.fetch_add(inst.click_preset_key((k * 5) % 12) ? 1 : 0, std::memory_order_relaxed);
				}
				dispatch(inst.e, EffOpcode_EDIT_IDLE);
				std::this_thread::yield();
			}
		});
	}
	// All threads run until every one of them has done its share, so that
	// each share overlaps the others however slowly a loaded machine runs them.
	const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(WorkDone::GIVE_UP_S);
	while (! (work_arr[0].is_complete() && work_arr[1].is_complete())
		&& std::chrono::steady_clock::now() < give_up)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(10));
	}
	done.store(true, std::memory_order_release);
	for (std::thread& t : thread_arr)
	{
		t.join();
	}
	for (size_t i = 0; i < old_root_arr.size(); ++i)
	{
		inst_arr[i].gui_ptr->use_browser_preset_mgr().use_tree_listener().set_root_and_rescan(old_root_arr[i]);
	}
	for (int i = 0; i < 2; ++i)
	{
		const WorkDone& work = work_arr[i];
		EXPECT_TRUE(work.is_complete())
			<< "instance " << i << " did only " << work.describe()
			<< " in " << WorkDone::GIVE_UP_S << " s";
		EXPECT_EQ(0, work.nbr_bad.load()) << "instance " << i << ", of " << work.nbr_saved.load() << " saved states";
		if (plx_test::AllocWatch::is_available())
		{
			EXPECT_EQ(0, work.nbr_alloc.load()) << "instance " << i << ", in " << work.nbr_block.load() << " audio blocks";
		}
	}
}

}  // namespace plugin_threads
