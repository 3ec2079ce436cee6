/*
 * Builds whole plug-in instances through create_aeffect, drives them through their AEffect
 * dispatcher as a host would, and checks the outcome in three places: the log file, the counts of
 * deleted parts and the sound produced. EntryBundle lays out a bundle on disk and resets the
 * shared globals, so it has to be built before a test sets a failure switch or calls the entry.
 * The counted classes stand in for the DSP, background and editor parts and raise the counters in
 * their destructors. host_cb plays the host. The last groups of tests cover the property list
 * reader on its own, then notes on the MIDI channels.
 */
#include "mppi/host/GuiInterface.h"
#include "mppi/host/HostGuiInterface.h"
#include "mppi/vst2linux/EffOpcode.h"
#include "mppi/vst2linux/HostOpcode.h"
#include "mppi/vst2linux/TimerServiceManual.h"
#include "mppi/vst2linux/VstEvents.h"
#include "mppi/vst2linux/main_vst2linux.hpp"
#include "brn/util/LogMgr.h"
#include "sys/PersistentKeyList.h"

#include "app/synth/support/DspRootFixture.h"
#include "app/synth/support/GuiRootFixture.h"
#include "app/synth/support/OwnProcess.h"
#include "support/Mutator.h"

#include "synth/editor/GuiTempo.h"
#include "synth/editor/JXVarnixGui.h"

#include "mppi/vst2linux/ERect.h"
#include "mppi/vst2linux/Vst2LinuxPlugin.h"
#include "pengui/headless/WindowImpl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace
{

// The counters run on across instances and go back to zero when the next EntryBundle is built, so
// a test must read them before it makes another bundle.
int g_nbr_dsp_deleted = 0;
int g_nbr_bkg_deleted = 0;
int g_nbr_gui_deleted = 0;
bool g_dsp_init_throws = false;
bool g_dsp_init_fails = false;
// What host_cb answers to the version question. Zero makes the entry give up before it builds any
// part.
intptr_t g_host_version = 2400;

class CountedDsp : public JXVarnixDsp
{
public:
	~CountedDsp() override { ++g_nbr_dsp_deleted; }
	int init() override
	{
		// Thrown before the base init runs, so teardown meets an engine that was constructed but
		// not initialised. g_dsp_init_fails covers the other end, after the base init has done its
		// work.
		if (g_dsp_init_throws)
		{
			throw std::runtime_error("no room");
		}
		const int ret_val = JXVarnixDsp::init();
		// As a missing default bank answers, but late: teardown meets an
		// almost whole engine.
		return g_dsp_init_fails ? -1 : ret_val;
	}
};

class CountedBkg : public JXVarnixBkg
{
public:
	~CountedBkg() override { ++g_nbr_bkg_deleted; }
};

// An editor that does nothing but own its host adapter.
class CountedGui : public mppi::GuiInterface
{
public:
	// The adapter is deleted here, so nobody else may delete it. set_host just stores the pointer,
	// which means one editor is meant to receive one adapter.
	~CountedGui() override { ++g_nbr_gui_deleted; delete _host_ptr; }
	int init() override { return 0; }
	void set_default_state() override {}
	void restore() override {}
	mppi::HostGuiInterface* get_host() const override { return _host_ptr; }
	void set_host(mppi::HostGuiInterface& host) override { _host_ptr = &host; }
	mppi::DspInterface* get_dsp() const override { return _dsp_ptr; }
	void set_dsp(mppi::DspInterface& dsp) override { _dsp_ptr = &dsp; }
	void set_msg_mgr_ptr(void*) override {}
	void* get_msg_mgr_ptr() const override { return nullptr; }
	void get_max_window_size(int& w, int& h) const override { w = 1; h = 1; }
	void get_window_size(int& w, int& h) const override { w = 1; h = 1; }
	int open(void*) override { return -1; }
	void close() override {}
	void set_param(int, float, int) override {}
	void set_hidden_param(int, float) override {}
	void update_bank(mppi::BankManager const&) override {}
	void set_tempo(float) override {}
	void set_control_top_layer_pic(int, int) override {}

private:
	mppi::HostGuiInterface* _host_ptr = nullptr;
	mppi::DspInterface* _dsp_ptr = nullptr;
};

// The plug-in's editor, counted like the other parts.
class CountedEditor : public JXVarnixGui
{
public:
	// The entry creates the editor itself and hands back an AEffect, so this pointer is how a test
	// reaches the editor. It holds the latest one made and is cleared when an editor is deleted,
	// so it suits tests with one live editor at a time.
	CountedEditor() { g_editor_ptr = this; }
	~CountedEditor() override
	{
		++g_nbr_gui_deleted;
		g_editor_ptr = nullptr;
	}
	static CountedEditor* g_editor_ptr;
};
CountedEditor* CountedEditor::g_editor_ptr = nullptr;

struct Automation
{
	int32_t index;
	float val;
};
// Filled by host_cb and emptied by the EntryBundle constructor.
std::vector<Automation> g_automation;

// A host that gives no tempo and records the parameters the plug-in automates.
intptr_t host_cb(mppi::vst2::AEffect*, int32_t opcode, int32_t index, intptr_t, void*, float opt)
{
	if (opcode == mppi::vst2::HostOpcode_AUTOMATE)
	{
		g_automation.push_back(Automation { index, opt });
		return 1;
	}
	// Opcodes other than these two get 0, which is also how this host says that it has no tempo to
	// give.
	return (opcode == mppi::vst2::HostOpcode_VERSION) ? g_host_version : 0;
}

// A bundle as the Release build lays it out, with both factory banks.
class EntryBundle
{
public:
	// log_info_flag: the setting that asks for the notices, which these tests
	// follow the entry's steps by.
	explicit EntryBundle(const char* bundle_id = "com.Brantel.Plexivo.Macho.Vst", bool log_info_flag = true)
	{
		// The setting is stored outside the bundle and outlives it, so both values are written
		// out: a "0" left by one test would otherwise silence the log of the next. It must be in
		// place before create_aeffect runs.
		sys::PersistentKeyList("Brantel/Plexivo", false).set_key(mppi::vst2_main::KEY_LOG_INFO, log_info_flag ? "1" : "0");
		// Everything a former test may have changed goes back to its normal value here. A test
		// that wants a failure therefore sets its switch after this constructor, or the switch is
		// lost.
		g_nbr_dsp_deleted = 0;
		g_nbr_bkg_deleted = 0;
		g_nbr_gui_deleted = 0;
		g_automation.clear();
		g_dsp_init_throws = false;
		g_dsp_init_fails = false;
		g_host_version = 2400;
		const std::string c = _bundle.path() + "/Contents";
		::mkdir((c + "/x86_64-linux").c_str(), 0755);
		// An empty file is enough: the entry is compiled into the test, and the library serves as
		// a path from which the bundle is found.
		std::ofstream(c + "/x86_64-linux/Plexivo.so") << "";
		// The entry looks for a bundle with its own identifier. With any other bundle_id the path
		// search fails and no plug-in is made.
		std::ofstream(c + "/Info.plist") << "<plist><dict>\n\t<key>CFBundleIdentifier</key>\n\t<string>"
			<< bundle_id << "</string>\n</dict></plist>\n";
		mppi::BtpbFileOp::save_bank((c + "/Resources/btpb/static_presets.btpb").c_str(), plx_test::make_flat_bank());
		_param._so_path = c + "/x86_64-linux/Plexivo.so";
		_param._timer_factory = [] { return std::unique_ptr<mppi::TimerService>(new mppi::TimerServiceManual); };
	}

	mppi::vst2_main::EntryParam _param;
	plx_test::RootBundle _bundle;
};

std::string log_path()
{
	// XDG_STATE_HOME must be set before this is called, because getenv gives null for a missing
	// variable and a string cannot be built from null.
	return std::string(std::getenv("XDG_STATE_HOME")) + "/Brantel Plexivo VST.log.txt";
}

// The messages of the log file, in order.
std::vector<std::string> log_messages()
{
	// Without the flush, messages still held by the log manager would be absent from the file read
	// below.
	brn::util::LogMgr::use_instance().flush();
	std::vector<std::string> msgs;
	std::ifstream in(log_path());
	std::string line;
	while (std::getline(in, line))
	{
		std::vector<std::string> f;
		std::stringstream ss(line);
		std::string field;
		// Fields are separated by tabs, so a message that held a tab itself would be cut at it.
		while (std::getline(ss, field, '\t'))
		{
			f.push_back(field);
		}
		// A levelled line has its level in the fifth field and its text in the sixth: fields 4 and
		// 5 of "INFO" and "main OK." give "INFO main OK.". Other lines, such as "Log started",
		// give their fourth field, and lines with fewer than four fields are dropped.
		if (f.size() > 5 && (f[4] == "INFO" || f[4] == "ERROR" || f[4] == "PANIC" || f[4] == "WARNING"))
		{
			msgs.push_back(f[4] + " " + f[5]);
		}
		else if (f.size() > 3)
		{
			msgs.push_back(f[3]);
		}
	}
	return msgs;
}

// needles appear in this order among msgs.
bool in_order(std::vector<std::string> const& msgs, std::vector<std::string> const& needles)
{
	// One forward pass: each search starts just after the previous match. Other messages may lie
	// between the needles, so A, C is found in A, B, C while C, A is not. A needle listed twice
	// needs two occurrences, and an empty list is always found.
	auto it = msgs.begin();
	for (std::string const& n : needles)
	{
		it = std::find(it, msgs.end(), n);
		if (it == msgs.end())
		{
			return false;
		}
		++it;
	}
	return true;
}

// Closing deletes the instance with its parts, so the pointer must not be used afterwards. The
// deletion counters are final once this returns.
void close_effect(mppi::vst2::AEffect* e)
{
	e->dispatcher(e, mppi::vst2::EffOpcode_CLOSE, 0, 0, nullptr, 0);
}

// For opcodes that need at most a pointer: index, value and the float argument go out as zero.
intptr_t dispatch(mppi::vst2::AEffect* e, int32_t opcode, void* ptr = nullptr)
{
	return e->dispatcher(e, opcode, 0, 0, ptr, 0);
}

// The peak of the left output over 16 blocks after a note-on on a channel.
float play_note(mppi::vst2::AEffect* e, int chn = 0)
{
	// Rate and block size are given while the effect is still off; MAINS_CHANGED with value 1 then
	// switches it on. Events and audio come after that.
	e->dispatcher(e, mppi::vst2::EffOpcode_SET_SAMPLE_RATE, 0, 0, nullptr, 44100.0f);
	e->dispatcher(e, mppi::vst2::EffOpcode_SET_BLOCK_SIZE, 0, 512, nullptr, 0);
	e->dispatcher(e, mppi::vst2::EffOpcode_MAINS_CHANGED, 0, 1, nullptr, 0);
	mppi::vst2::VstMidiEvent ev {};
	ev.type = mppi::vst2::EventType_MIDI;
	// By the VST 2 convention the size leaves out the type and byteSize fields themselves, two
	// integers of 4 bytes each.
	ev.byteSize = int32_t(sizeof(ev) - 8);
	// Status byte of a note-on with the channel in its low four bits: channel 3 gives 0x93. chn
	// must stay within 0 to 15, or its higher bits would run into the status part.
	ev.midiData[0] = char(0x90 | chn);
	ev.midiData[1] = 60;
	ev.midiData[2] = 100;
	mppi::vst2::VstEventsBlock<2> list {};
	list.numEvents = 1;
	// The list holds a pointer to ev, not a copy. Both are locals of this function and so stay
	// alive through the blocks processed below.
	list.events[0] = reinterpret_cast<mppi::vst2::VstEvent*>(&ev);
	e->dispatcher(e, mppi::vst2::EffOpcode_PROCESS_EVENTS, 0, 0, list.use(), 0);
	std::vector<float> left(512), right(512);
	float* out[2] = { left.data(), right.data() };
	float p = 0;
	// 16 blocks of 512 samples make 8192 samples, about 186 ms at 44100 Hz, which leaves a sound
	// with a slow attack some time to rise. No note-off is sent.
	for (int k = 0; k < 16; ++k)
	{
		e->processReplacing(e, nullptr, out, 512);
		for (float x : left)
		{
			p = std::max(p, std::fabs(x));
		}
	}
	return p;
}

using mppi::vst2_main::create_aeffect;

}  // namespace

TEST(PluginEntry, a_whole_instance_is_made_in_two_phases)
{
	EntryBundle b;
	mppi::vst2::AEffect* e = create_aeffect<CountedDsp, CountedBkg, CountedGui>(&host_cb, b._param);
	ASSERT_NE(e, nullptr);
	EXPECT_EQ(e->dispatcher(e, mppi::vst2::EffOpcode_GET_PROGRAM, 0, 0, nullptr, 0), 0);
	EXPECT_EQ(e->numPrograms, 12);
	const auto msgs = log_messages();
	ASSERT_FALSE(msgs.empty());
	EXPECT_EQ(msgs.front(), "Log started");
	// The list follows the order of construction: DSP and editor parts with their host adapters,
	// then the factory bank, then the plug-in object, and only in the second phase its init and
	// default state. Moving a step in the entry shows up here even if the instance still works.
	EXPECT_TRUE(in_order(msgs, {
		"INFO ***shared presets activated***",
		"INFO Plugin path = " + b._bundle.path(),
		"INFO main entry...", "INFO new PluginDsp...", "INFO new HostDspVst2Cocoa...", "INFO new PluginGui...",
		"INFO new HostGuiVst2Cocoa...", "INFO Vst2CocoaPlugin::load_bank_from_rsc...", "INFO new Vst2CocoaPlugin...",
		"INFO host_dsp_ptr->set_plugin...", "INFO second phase entry...", "INFO plugin_ptr->set_rel_plugin_dir...",
		"INFO Brantel/Plexivo", "INFO plugin_ptr->init...", "INFO plugin_ptr->set_default_state...",
		"INFO plugin_ptr->getAeffect...", "INFO main OK." }));
	EXPECT_EQ(msgs.back(), "INFO main OK.");
	EXPECT_EQ(sys::VarMac::use_instance().get_plugin_path(), b._bundle.path());
	// One close must bring down all three parts, each exactly once, which the counts below verify.
	close_effect(e);
	EXPECT_EQ(g_nbr_dsp_deleted, 1);
	EXPECT_EQ(g_nbr_bkg_deleted, 1);
	EXPECT_EQ(g_nbr_gui_deleted, 1);
}

TEST(PluginEntry, a_second_instance_starts_the_log_again_and_leaves_the_first_alone)
{
	EntryBundle b;
	mppi::vst2::AEffect* e1 = create_aeffect<CountedDsp, CountedBkg>(&host_cb, b._param);
	mppi::vst2::AEffect* e2 = create_aeffect<CountedDsp, CountedBkg>(&host_cb, b._param);
	ASSERT_NE(e1, nullptr);
	ASSERT_NE(e2, nullptr);
	EXPECT_NE(e1, e2);
	const auto msgs = log_messages();
	// Two instances were made but a single start and a single "main OK." remain, so the second
	// entry emptied the file instead of adding to it.
	EXPECT_EQ(std::count(msgs.begin(), msgs.end(), "Log started"), 1);
	EXPECT_EQ(std::count(msgs.begin(), msgs.end(), "INFO main OK."), 1);
	close_effect(e2);
	// The first instance is questioned after the second is gone, which would fail if closing one
	// tore down something both rely on.
	EXPECT_EQ(e1->dispatcher(e1, mppi::vst2::EffOpcode_GET_PROGRAM, 0, 0, nullptr, 0), 0);
	close_effect(e1);
	EXPECT_EQ(g_nbr_dsp_deleted, 2);
}

TEST(PluginEntry, failures_give_no_plugin_and_delete_each_part_once)
{
	struct Case
	{
		const char* what;
		std::vector<std::string> lines;
		// Expected count for each of the three parts: 0 when the entry stops before building them,
		// 1 when it has to clean up what it built.
		int nbr_deleted;
	};
	for (Case const& c : {
		// "INFO main OK." also ends runs that return null, so it marks the end of the entry and
		// not its success. In the texts %B stands for the bundle's path, which is unknown until
		// the bundle is made inside the loop.
		Case { "host version 0", { "INFO main OK." }, 0 },
		Case { "other bundle", { "PANIC Bundle path search failed !" }, 0 },
		Case { "no factory bank", { "INFO Vst2CocoaPlugin::load_bank_from_rsc...",
			"WARNING Factory bank %B/Contents/Resources/btpb/no_such_bank.btpb not read: it is missing or empty (code -1).",
			"ERROR std::exception &e catched : 'No factory bank read: %B/Contents/Resources/btpb/no_such_bank.btpb'", "INFO main OK." }, 1 },
		Case { "throwing init", { "INFO plugin_ptr->init...", "ERROR std::exception &e catched in second phase: 'no room'", "INFO main OK." }, 1 },
		// The DSP part answers its own init with a code: the entry must still give up.
		Case { "failing init", { "INFO plugin_ptr->init...",
			"ERROR std::exception &e catched in second phase: 'DSP part init failed with code -1'", "INFO main OK." }, 1 } })
	{
		const std::string what = c.what;
		EntryBundle b((what == "other bundle") ? "com.Brantel.Other.Macho.Vst" : "com.Brantel.Plexivo.Macho.Vst");
		if (what == "host version 0")
		{
			// Set after the bundle, whose constructor puts the version back to 2400. The two init
			// switches below follow the same rule.
			g_host_version = 0;
		}
		if (what == "no factory bank")
		{
			b._param._factory_bank = mppi::FactoryBankCopies { { "no_such_bank" }, std::string() };
		}
		g_dsp_init_fails = (what == "failing init");
		g_dsp_init_throws = (what == "throwing init");
		// The extra parentheses keep the commas between the template arguments from being taken as
		// separators of macro arguments.
		EXPECT_EQ((create_aeffect<CountedDsp, CountedBkg, CountedGui>(&host_cb, b._param)), nullptr) << what;
		std::vector<std::string> lines = c.lines;
		for (std::string& line : lines)
		{
			// The search restarts from the beginning after each replacement and ends because the
			// bundle's path does not itself contain %B.
			for (size_t pos = line.find("%B"); pos != std::string::npos; pos = line.find("%B"))
			{
				line.replace(pos, 2, b._bundle.path());
			}
		}
		EXPECT_TRUE(in_order(log_messages(), lines)) << what << ::testing::PrintToString(log_messages());
		EXPECT_EQ(g_nbr_dsp_deleted, c.nbr_deleted) << what;
		EXPECT_EQ(g_nbr_bkg_deleted, c.nbr_deleted) << what;
		EXPECT_EQ(g_nbr_gui_deleted, c.nbr_deleted) << what;
		const auto msgs = log_messages();
		// Confirms that the first two cases stop before the DSP part is created, so their zero
		// deletions are not leaked parts.
		EXPECT_EQ(std::count(msgs.begin(), msgs.end(), "INFO new PluginDsp..."), (what == "host version 0" || what == "other bundle") ? 0 : 1) << what;
	}
}

// By default the log holds warnings and errors only: the notices of a start
// cost more than the rest of it.
TEST(PluginEntry, without_the_setting_the_log_keeps_warnings_and_errors_only)
{
	// rfind with position 0 can match at the start alone, so this is a prefix test. "Log started"
	// has no level in front and does not count as a notice.
	auto has_notice = [] (std::vector<std::string> const& msgs) {
		return std::any_of(msgs.begin(), msgs.end(), [] (std::string const& m) { return m.rfind("INFO ", 0) == 0; });
	};
	{
		EntryBundle b("com.Brantel.Plexivo.Macho.Vst", false);
		mppi::vst2::AEffect* e = create_aeffect<CountedDsp, CountedBkg, CountedGui>(&host_cb, b._param);
		ASSERT_NE(e, nullptr);
		close_effect(e);
		const auto msgs = log_messages();
		EXPECT_FALSE(has_notice(msgs)) << ::testing::PrintToString(msgs);
		EXPECT_EQ(std::count(msgs.begin(), msgs.end(), "Log started"), 1);
	}
	{
		EntryBundle b("com.Brantel.Plexivo.Macho.Vst", false);
		b._param._factory_bank = mppi::FactoryBankCopies { { "no_such_bank" }, std::string() };
		EXPECT_EQ((create_aeffect<CountedDsp, CountedBkg, CountedGui>(&host_cb, b._param)), nullptr);
		const auto msgs = log_messages();
		EXPECT_FALSE(has_notice(msgs)) << ::testing::PrintToString(msgs);
		// Just the start of the message is compared, as the rest holds the path of the missing
		// bank, which changes with the bundle.
		EXPECT_TRUE(std::any_of(msgs.begin(), msgs.end(), [] (std::string const& m) {
			return m.rfind("ERROR std::exception &e catched : 'No factory bank read: ", 0) == 0; })) << ::testing::PrintToString(msgs);
	}
	// Asked for, the notices come back at the next instance.
	EntryBundle b;
	mppi::vst2::AEffect* e = create_aeffect<CountedDsp, CountedBkg, CountedGui>(&host_cb, b._param);
	ASSERT_NE(e, nullptr);
	EXPECT_TRUE(has_notice(log_messages()));
	close_effect(e);
}

// Returns a copy of the saved state, since the chunk's memory belongs to the plug-in. The copy
// lets a test compare the state before and after a change. An empty vector means that no chunk was
// given.
std::vector<unsigned char> get_state(mppi::vst2::AEffect* e)
{
	void* data_ptr = nullptr;
	intptr_t const size = dispatch(e, mppi::vst2::EffOpcode_GET_CHUNK, &data_ptr);
	if (data_ptr == nullptr || size <= 0)
	{
		return {};
	}
	unsigned char const* const byte_ptr = static_cast<unsigned char const*>(data_ptr);
	return std::vector<unsigned char>(byte_ptr, byte_ptr + size);
}

// The entry as the plug-in's own exports call it, with the headless window
// in place of the host's X11 one.
TEST(PluginEntry, the_editor_opens_in_the_adapters_window_and_its_tempo_spin_automates)
{
	using namespace mppi::vst2;
	EntryBundle b;
	// The pictures must be in the bundle before the entry runs: the editor is built during
	// create_aeffect, as the is_built check below shows.
	plx_test::put_editor_skin(b._bundle.path());
	AEffect* e = create_aeffect<CountedDsp, CountedBkg, CountedEditor>(&host_cb, b._param);
	ASSERT_NE(e, nullptr);
	ASSERT_NE(CountedEditor::g_editor_ptr, nullptr);
	JXVarnixGui& gui = *CountedEditor::g_editor_ptr;
	EXPECT_TRUE(gui.is_built());
	EXPECT_NE(0, e->flags & EffFlag_HAS_EDITOR);
	// The plug-in fills in a pointer to a rectangle of its own, so the address of the pointer is
	// passed and nothing is freed here.
	ERect* rect_ptr = nullptr;
	ASSERT_EQ(1, dispatch(e, EffOpcode_EDIT_GET_RECT, &rect_ptr));
	ASSERT_NE(rect_ptr, nullptr);
	EXPECT_EQ(965, rect_ptr->right - rect_ptr->left);
	EXPECT_EQ(565, rect_ptr->bottom - rect_ptr->top);

	// The void pointer is taken back to pengui::Window first and then down to the headless class.
	// A direct cast from void to WindowImpl would skip any pointer adjustment between the two
	// types.
	auto* win_ptr = static_cast<pengui::headless::WindowImpl*>(static_cast<pengui::Window*>(gui.get_msg_mgr_ptr()));
	ASSERT_NE(win_ptr, nullptr);
	// The second round checks that an editor once closed can be opened again in the same instance.
	for (int n = 0; n < 2; ++n)
	{
		ASSERT_EQ(1, dispatch(e, EffOpcode_EDIT_OPEN)) << n;
		EXPECT_TRUE(win_ptr->is_open());
		EXPECT_TRUE(gui.use_gui_tempo().is_spin_shown());
		dispatch(e, EffOpcode_EDIT_CLOSE);
		EXPECT_FALSE(win_ptr->is_open());
	}

	// A drag up on the spin's handle, as the window reports it.
	ASSERT_EQ(1, dispatch(e, EffOpcode_EDIT_OPEN));
	mppi::NormalizedParamInterface& tempo = gui.get_dsp()->get_param_ref(0);
	double const bpm_before = tempo.get_val();
	// Taken before the drag, as the reference for the state comparison at the end.
	std::vector<unsigned char> const state_before = get_state(e);
	pengui::Coord2D const handle = gui.use_gui_tempo().use_spin().get_coord() + pengui::Coord2D(0, 6);
	using Ev = pengui::EventTranslator;
	Ev::PointerEvent ev;
	ev._type = Ev::Type_PRESS;
	ev._button = 1;
	ev._pos = handle;
	win_ptr->post_event(ev);
	// Eight steps of one pixel upwards, y growing downwards. The press is 6 below the spin's
	// coordinate, so the last motion is at 6 - 8 = -2, past that coordinate, and the release
	// happens there too because ev keeps its position.
	for (int k = 1; k <= 8; ++k)
	{
		ev._type = Ev::Type_MOTION;
		ev._button = 0;
		ev._pos = handle - pengui::Coord2D(0, k);
		win_ptr->post_event(ev);
	}
	ev._type = Ev::Type_RELEASE;
	ev._button = 1;
	win_ptr->post_event(ev);
	dispatch(e, EffOpcode_EDIT_IDLE);

	double const bpm = tempo.get_val();
	EXPECT_GT(bpm, bpm_before);
	EXPECT_LT(bpm, 240);
	// The text box is compared as text with two decimals: a value of 120.5 has to read "120.50".
	char shown [32];
	std::snprintf(shown, sizeof(shown), "%.2f", bpm);
	EXPECT_STREQ(shown, gui.use_gui_tempo().use_text_box().get_text());
	// The adapter took the change into the state the host stores; the
	// plug-in hides its parameters, so the host is sent no automation.
	EXPECT_NE(state_before, get_state(e));
	EXPECT_TRUE(g_automation.empty());
	dispatch(e, EffOpcode_EDIT_CLOSE);
	close_effect(e);
	EXPECT_EQ(g_nbr_dsp_deleted, 1);
	EXPECT_EQ(g_nbr_gui_deleted, 1);
}

// In a process of its own: pictures once read stay for the process's life,
// whichever bundle asks for them again.
TEST(PluginEntry, an_editor_without_its_pictures_leaves_an_instance_that_plays_with_its_editor_shut)
{
	// The child reports through the returned string: empty for success, otherwise the reason of
	// the failure. The counters and the editor pointer are checked inside the lambda since they
	// belong to that process.
	plx_test::expect_in_own_process([] () -> std::string {
		EntryBundle b;
		plx_test::put_editor_skin(b._bundle.path());
		std::string const pic = b._bundle.path() + "/Contents/Resources/apic2/" + JXVarnixGui::_pic_ref_arr [0].name + ".apic";
		// The first picture is cut to zero bytes after the skin is copied and before the editor is
		// built, so the loader finds a file that exists but has no header.
		std::filesystem::resize_file(pic, 0);
		mppi::vst2::AEffect* e = create_aeffect<CountedDsp, CountedBkg, CountedEditor>(&host_cb, b._param);
		if (e == nullptr)
		{
			return "no plug-in";
		}
		if (dispatch(e, mppi::vst2::EffOpcode_EDIT_OPEN) != 0)
		{
			return "the editor opened";
		}
		std::string const why = std::string("Apic header truncated. Name = ") + JXVarnixGui::_pic_ref_arr [0].name;
		// The order separates two moments: the first error is logged while the entry runs, ahead
		// of "main OK.", and the second comes from the EDIT_OPEN call above. Both carry the same
		// reason.
		if (! in_order(log_messages(), { "ERROR Editor pictures not loaded, the editor stays shut: " + why,
		                                 "INFO main OK.", "ERROR Editor not opened: " + why }))
		{
			return "log: " + ::testing::PrintToString(log_messages());
		}
		float const peak = play_note(e);
		close_effect(e);
		if (! (peak > 1e-3f))
		{
			return "silent: " + std::to_string(peak);
		}
		if (g_nbr_dsp_deleted != 1 || g_nbr_bkg_deleted != 1 || g_nbr_gui_deleted != 1 || CountedEditor::g_editor_ptr != nullptr)
		{
			return "parts not deleted once";
		}
		return "";
	});
}

// The factory programs come from the bundle's first copy that reads; the
// log names each copy that does not and the one read in its place.
TEST(PluginEntry, a_damaged_factory_bank_gives_way_to_another_copy_and_none_gives_no_plug_in)
{
	struct Case
	{
		std::vector<std::string> damaged;
		bool made;
		std::vector<std::string> lines;
	};
	std::string const s = "%B/Contents/Resources/btpb/static_presets.btpb";
	std::string const d = "%B/Contents/Resources/btpb/default_preset_bank.btpb";
	std::string const f = "%B/Contents/Resources/banks/Plexivo Factory.jxv";
	auto const not_read = [] (std::string const& path) {
		return "WARNING Factory bank " + path + " not read: it is shorter than a bank file's header (code -1005).";
	};
	auto const read_from = [] (std::string const& path, std::string const& first) {
		return "WARNING Factory bank read from " + path + " in place of " + first + ".";
	};
	// The preferred copy depends on the stage. The first load tries s, then d, then f, whereas
	// init asks for d first and falls back on s, which is why the second case has its warnings
	// after the init notice. The entry gives up when all three copies are damaged.
	for (Case const& c : {
		Case { { s }, true, { not_read(s), read_from(d, s) } },
		Case { { d }, true, { "INFO plugin_ptr->init...", not_read(d), read_from(s, d) } },
		Case { { s, d }, true, { not_read(s), not_read(d), read_from(f, s) } },
		Case { { s, d, f }, false, { not_read(s), not_read(d),
			"WARNING BtpbFileOp::load_bank the bank file " + f + " is refused: it is shorter than a bank file's header (code -1005).",
			"ERROR std::exception &e catched : 'No factory bank read: " + s + ", " + d + ", " + f + "'", "INFO main OK." } } })
	{
		EntryBundle b;
		b._param._factory_bank = JXVarnixDsp::make_factory_bank_copies(JXVarnixDsp::STATIC_BANK_NAME);
		std::string const banks = b._bundle.path() + "/Contents/Resources/banks";
		// EntryBundle does not write this third copy, so the directory and the bank are made here,
		// before any copy is damaged.
		std::filesystem::create_directories(banks);
		mppi::BtpbFileOp::save_bank((banks + "/Plexivo Factory.jxv").c_str(), plx_test::make_flat_bank());
		std::vector<std::string> lines = c.lines;
		for (std::string& line : lines)
		{
			for (size_t pos = line.find("%B"); pos != std::string::npos; pos = line.find("%B"))
			{
				line.replace(pos, 2, b._bundle.path());
			}
		}
		for (std::string path : c.damaged)
		{
			// Each path begins with the two characters %B, so they are replaced in place. The loop
			// variable is a copy because the case itself is const.
			path.replace(0, 2, b._bundle.path());
			// Truncates a good bank to three bytes, less than a bank file's header, which is what
			// the expected code -1005 reports. It must come after the banks are saved and before
			// the entry reads them.
			std::ofstream(path, std::ios::trunc).write("BTP", 3);
		}
		mppi::vst2::AEffect* e = create_aeffect<CountedDsp, CountedBkg, CountedGui>(&host_cb, b._param);
		EXPECT_EQ(c.made, e != nullptr) << lines.back();
		EXPECT_TRUE(in_order(log_messages(), lines)) << ::testing::PrintToString(log_messages());
		if (e != nullptr)
		{
			EXPECT_GT(play_note(e), 1e-3f) << lines.back();
			close_effect(e);
		}
		// Holds for both outcomes: a finished instance was closed just above, and a refused one
		// was cleaned up by the entry.
		EXPECT_EQ(g_nbr_dsp_deleted, 1) << lines.back();
	}
}

TEST(PluginEntry, the_bundle_identifier_is_read_from_the_property_list)
{
	using mppi::vst2_main::find_bundle_id;
	struct Case { const char* text; const char* id; };
	for (Case const& c : {
		// White space between key and value is accepted, but the value must be the very next
		// element: with an integer in between, the later string is not taken. A missing key, a
		// missing closing tag and an empty text give an empty identifier.
		Case { "<key>CFBundleIdentifier</key><string>a.b</string>", "a.b" },
		Case { "<key>CFBundleIdentifier</key>\n\t <string>x</string>", "x" },
		Case { "<key>CFBundleIdentifier</key><integer>1</integer><string>x</string>", "" },
		Case { "<key>CFBundleIdentifier</key><string>unterminated", "" },
		Case { "<key>CFBundleName</key><string>x</string>", "" },
		Case { "", "" } })
	{
		EXPECT_EQ(find_bundle_id(c.text), c.id) << c.text;
	}
	// The same identifier that EntryBundle writes by default, so the other tests' bundles are
	// found.
	EXPECT_EQ(mppi::vst2_main::make_bundle_id(), "com.Brantel.Plexivo.Macho.Vst");
}

// Damaged property lists: an identifier or nothing, never a read past the text.
TEST(PluginEntry, damaged_property_lists_never_fault)
{
	const std::string good = "<plist><dict>\n\t<key>CFBundleIdentifier</key>\n\t<string>com.Brantel.Plexivo.Macho.Vst</string>\n</dict></plist>\n";
	// The fragments given to the mutator come from the syntax the reader looks for, so that damage
	// can hit tags and key names and not just random bytes.
	plx_test::Mutator mut(35, "<>/key string CFBundleIdentifier\n\t");
	const plx_test::Mutator::Bytes good_bytes(good.begin(), good.end());
	for (int k = 0; k < 2000; ++k)
	{
		const plx_test::Mutator::Bytes bad = mut.mutate(good_bytes);
		const std::string text(bad.begin(), bad.end());
		const std::string id = mppi::vst2_main::find_bundle_id(text);
		// Two properties that hold for whatever the damage was: an identifier is a piece of the
		// text, so it cannot be longer, and it ends before the first closing tag, so it cannot
		// contain one.
		EXPECT_LE(id.size(), text.size());
		EXPECT_EQ(id.find("</string>"), std::string::npos);
	}
}

// A note from the host on any of the 16 channels sounds while no channel is
// chosen: the whole way from the event's status byte to the voices.
TEST(PluginEntry, a_note_on_any_channel_sounds)
{
	EntryBundle b;
	for (int chn = 0; chn < 16; ++chn)
	{
		// A fresh instance for each channel, so a voice still sounding from the previous channel
		// cannot make a silent one pass.
		mppi::vst2::AEffect* e = create_aeffect<CountedDsp, CountedBkg>(&host_cb, b._param);
		ASSERT_NE(e, nullptr);
		EXPECT_GT(play_note(e, chn), 1e-3f) << "channel " << chn;
		close_effect(e);
	}
}
