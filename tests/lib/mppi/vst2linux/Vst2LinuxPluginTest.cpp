/*
 * Drives a Linux VST2 adapter made of test parts through its C entry points, as a host would, and
 * checks how the timer, the background part, the editor and the host's time information act on
 * each other. The fixture's open() builds the parts and hands them to the adapter, and close()
 * sends the opcode that ends it. The adapter's questions come back to TimeHost through the
 * effect's user pointer. With the manual timer a tick happens only on fire(), so periods and
 * counts are exact. The last two tests leave the timer null and run real threads, which is why the
 * counters they share are atomic.
 */
#include "mppi/host/BkgInterface.h"
#include "mppi/host/TimeInfo.h"
#include "mppi/vst2linux/EffOpcode.h"
#include "mppi/vst2linux/ERect.h"
#include "mppi/vst2linux/HostDspVst2Linux.h"
#include "mppi/vst2linux/HostGuiVst2Linux.h"
#include "mppi/vst2linux/HostOpcode.h"
#include "mppi/vst2linux/TimerServiceManual.h"
#include "mppi/vst2linux/VstTimeInfo.h"
#include "mppi/vst2linux/Vst2LinuxEditor.h"
#include "mppi/vst2linux/Vst2LinuxPlugin.h"
#include "pengui/Window.h"

#include "lib/mppi/vst2linux/Vst2TestPlugin.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace mppi::vst2;
using plx_test::PartCount;
using plx_test::TestDsp;
using plx_test::TestGui;

// A host whose time information the test sets; thread-safe enough for the
// audio thread to ask while the test changes nothing.
class TimeHost
{
public:
	static intptr_t callback(AEffect* effect_ptr, int32_t opcode, int32_t, intptr_t value, void*, float)
	{
		// open() fills the user pointer only after the plug-in is constructed, so a call that
		// comes before then gets 0, even for the version.
		TimeHost* const host_ptr = (effect_ptr != nullptr) ? static_cast<TimeHost*>(effect_ptr->user) : nullptr;
		if (host_ptr == nullptr)
		{
			return 0;
		}
		if (opcode == HostOpcode_GET_TIME)
		{
			// Counted even when the answer is null, so a test can tell a remembered answer from a
			// new question.
			host_ptr->_nbr_time_ask.fetch_add(1);
			host_ptr->_last_filter.store(int32_t(value));
			// The caller gets the address of the member itself, not a copy, so _info must not
			// change while another thread renders.
			return host_ptr->_has_time.load() ? reinterpret_cast<intptr_t>(&host_ptr->_info) : 0;
		}
		return (opcode == HostOpcode_VERSION) ? 2400 : 0;
	}

	// Gives three kinds of host: before the first call no time information at all, then
	// information with or without the valid flag. The tempo is written in both cases, so a reader
	// that ignores the flag shows up.
	void set_tempo(double tempo, bool valid)
	{
		_info.tempo = tempo;
		_info.flags = valid ? TimeFlag_TEMPO_VALID : 0;
		// Stored last: a thread that sees the flag turn true for the first time also sees the
		// fields written before it.
		_has_time.store(true);
	}

	VstTimeInfo _info {};
	std::atomic<bool> _has_time { false };
	std::atomic<int> _nbr_time_ask { 0 };
	// Starts at -1 because 0 is a filter the adapter can really send.
	std::atomic<int32_t> _last_filter { -1 };
};

class CountingBkg : public mppi::BkgInterface
{
public:
	std::atomic<int> _nbr_process { 0 };
	std::atomic<bool> _throw_flag { false };
	// False by default: the part counts as busy, and a test must set the flag before the timer may
	// slow down.
	std::atomic<bool> _idle_flag { false };

protected:
	bool do_is_idle() const override { return _idle_flag.load(); }
	void do_process() override
	{
		// Counted before the throw, so a failing run counts like any other.
		_nbr_process.fetch_add(1);
		if (_throw_flag.load())
		{
			throw std::runtime_error("loading failed");
		}
	}
	mppi::DspInterface* do_get_dsp() const override { return nullptr; }
	void do_set_dsp(mppi::DspInterface&) override {}
};

// An editor part whose open can fail or throw.
class OpenGui : public TestGui
{
public:
	using TestGui::TestGui;
	// The throw comes before the return value, so _open_ret matters only while _throw_on_open is
	// false. Zero means success.
	int open(void*) override
	{
		++ _nbr_open;
		if (_throw_on_open)
		{
			throw std::runtime_error("no window");
		}
		return _open_ret;
	}
	void close() override { ++ _nbr_close; }
	void set_msg_mgr_ptr(void* ptr) override { _msg_mgr_ptr = ptr; }
	void get_window_size(int& w, int& h) const override { w = 640; h = 480; }

	int _nbr_open = 0;
	int _nbr_close = 0;
	int _open_ret = 0;
	bool _throw_on_open = false;
	void* _msg_mgr_ptr = nullptr;
};

class LinuxPlugin : public mppi::Vst2LinuxPlugin
{
public:
	using Vst2LinuxPlugin::Vst2LinuxPlugin;
};

class Vst2LinuxFixture : public ::testing::Test
{
protected:
	// Closes here, while _count and _host still exist, since the parts report their deletion to
	// _count. It does nothing if the test has closed already.
	~Vst2LinuxFixture() override { close(); }

	// Without with_gui the adapter gets a null editor part; without manual it gets a null timer,
	// _timer_ptr stays null and the test must not call fire().
	void open(bool with_gui, bool manual = true)
	{
		// The raw pointers are kept only to look into the parts. The adapter deletes the parts
		// when it closes, so none may be followed after close().
		_dsp_ptr = new TestDsp(_count);
		_dsp_ptr->add_param("A", 0, 1);
		_dsp_ptr->add_param("B", 0, 1);
		_bkg_ptr = new CountingBkg;
		_dsp_ptr->_bkg_ptr = _bkg_ptr;
		_gui_ptr = with_gui ? new OpenGui(_count) : nullptr;
		mppi::BankManager bank(2);
		for (int p = 0; p < 2; ++p)
		{
			// Two parameters per program, to match the two added to the DSP part above.
			bank[p].set_nbr_param(2);
			bank[p].set_name("P" + std::to_string(p));
		}
		std::unique_ptr<mppi::TimerService> timer;
		if (manual)
		{
			_timer_ptr = new mppi::TimerServiceManual;
			timer.reset(_timer_ptr);
		}
		_plugin_ptr = new LinuxPlugin(&TimeHost::callback, _dsp_ptr, _gui_ptr, nullptr, bank, mppi::PluginInfo::make_fcc("BPLX"), std::move(timer));
		_effect_ptr = _plugin_ptr->getAeffect();
		// Must come before init(), so that host calls made from there on find _host.
		_effect_ptr->user = &_host;
		_host_dsp.set_plugin(*_plugin_ptr);
		_host_gui.set_plugin(*_plugin_ptr);
		_dsp_ptr->set_host(_host_dsp);
		_plugin_ptr->init();
		_plugin_ptr->set_default_state();
	}

	void close()
	{
		if (_effect_ptr != nullptr)
		{
			call(EffOpcode_CLOSE);
			// Cleared so that a second close(), from the destructor, does not call into a deleted
			// effect.
			_effect_ptr = nullptr;
		}
	}

	intptr_t call(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr)
	{
		return _effect_ptr->dispatcher(_effect_ptr, opcode, index, value, ptr, 0);
	}

	// Renders eight samples on two channels with no input. A tempo set in _host reaches the
	// plug-in through such a block.
	void block()
	{
		float l[8] = {};
		float r[8] = {};
		float* out[2] = { l, r };
		_effect_ptr->processReplacing(_effect_ptr, nullptr, out, 8);
	}

	PartCount _count;
	TimeHost _host;
	mppi::HostDspVst2Linux _host_dsp;
	mppi::HostGuiVst2Linux _host_gui;
	TestDsp* _dsp_ptr = nullptr;
	CountingBkg* _bkg_ptr = nullptr;
	OpenGui* _gui_ptr = nullptr;
	mppi::TimerServiceManual* _timer_ptr = nullptr;
	LinuxPlugin* _plugin_ptr = nullptr;
	AEffect* _effect_ptr = nullptr;
};

TEST_F(Vst2LinuxFixture, the_timer_runs_the_background_part_once_started_and_survives_its_failures)
{
	open(false);
	EXPECT_FALSE(_timer_ptr->is_running());  // the loading thread's set-up runs alone
	// Any harmless question would do: the first dispatcher call after the set-up starts the timer.
	call(EffOpcode_GET_VENDOR_VERSION);
	ASSERT_TRUE(_timer_ptr->is_running());
	EXPECT_DOUBLE_EQ(_timer_ptr->get_period(), 0.01);

	// The timer ticks, but the background part has not been started yet, so the count stays at 0.
	_timer_ptr->fire();
	EXPECT_EQ(_bkg_ptr->_nbr_process.load(), 0);
	EXPECT_EQ(_host_dsp.start_bkg_thread(), 0);
	_timer_ptr->fire();
	_timer_ptr->fire();
	EXPECT_EQ(_bkg_ptr->_nbr_process.load(), 2);

	plx_test::LogCapture log;
	_bkg_ptr->_throw_flag = true;
	// The exception must stop inside the tick and end up in the log, or it would end a real timer
	// thread and the program with it.
	EXPECT_TRUE(_timer_ptr->fire());
	ASSERT_EQ(log.messages().size(), 1u);
	EXPECT_NE(log.messages()[0].find("loading failed"), std::string::npos);
	_bkg_ptr->_throw_flag = false;
	_timer_ptr->fire();
	// Two good runs, the one that threw and the one after it make 4.
	EXPECT_EQ(_bkg_ptr->_nbr_process.load(), 4);

	// Stopping ends the background runs, not the timer: the next tick leaves the count at 4.
	_host_dsp.stop_bkg_thread();
	_timer_ptr->fire();
	EXPECT_EQ(_bkg_ptr->_nbr_process.load(), 4);

	close();
	EXPECT_FALSE(_timer_ptr == nullptr);
}

// An idle instance spares the wake-ups; whatever may bring work brings the
// short period back before that work waits for a long tick.
TEST_F(Vst2LinuxFixture, the_timer_slows_down_while_idle_and_speeds_up_for_work)
{
	constexpr double FAST = mppi::Vst2LinuxPlugin::BKG_PERIOD_S;
	constexpr double SLOW = mppi::Vst2LinuxPlugin::IDLE_PERIOD_S;
	constexpr int IDLE_TICKS = mppi::Vst2LinuxPlugin::IDLE_TICKS;
	open(true);
	call(EffOpcode_GET_VENDOR_VERSION);
	EXPECT_EQ(_host_dsp.start_bkg_thread(), 0);
	auto fire = [this] (int n) { for (int k = 0; k < n; ++k) { _timer_ptr->fire(); } };

	// A part that cannot tell whether it is idle keeps the short period.
	fire(IDLE_TICKS * 2);
	EXPECT_DOUBLE_EQ(_timer_ptr->get_period(), FAST);

	_bkg_ptr->_idle_flag = true;
	// The busy ticks before must not count as idle ones: IDLE_TICKS - 1 idle ticks still keep the
	// short period, and the next one changes it.
	fire(IDLE_TICKS - 1);
	EXPECT_DOUBLE_EQ(_timer_ptr->get_period(), FAST);
	fire(1);
	EXPECT_DOUBLE_EQ(_timer_ptr->get_period(), SLOW);
	// The slow ticks still run the background part.
	const int nbr_before = _bkg_ptr->_nbr_process.load();
	fire(3);
	EXPECT_EQ(_bkg_ptr->_nbr_process.load(), nbr_before + 3);

	struct Case
	{
		char const* what;
		std::function<void ()> wake;
		// Undoes what wake did, so that the next case can reach the slow period again.
		std::function<void ()> calm;
	};
	const Case case_arr [] = {
		{ "host call", [this] { call(EffOpcode_GET_VENDOR_VERSION); }, [] {} },
		{ "busy part", [this] { _bkg_ptr->_idle_flag = false; _timer_ptr->fire(); }, [this] { _bkg_ptr->_idle_flag = true; } },
	};
	for (Case const& c : case_arr)
	{
		// Each case must start from the slow period, or finding the short one after wake() would
		// prove nothing.
		fire(IDLE_TICKS);
		ASSERT_DOUBLE_EQ(_timer_ptr->get_period(), SLOW) << c.what;
		c.wake();
		EXPECT_DOUBLE_EQ(_timer_ptr->get_period(), FAST) << c.what;
		c.calm();
	}
}

// While the timer sleeps through a host's idle calls, they run the
// background part at the slow period; work they find brings the short
// period back.
TEST_F(Vst2LinuxFixture, the_hosts_idle_calls_run_the_background_part_while_the_timer_sleeps)
{
	constexpr double SLOW = mppi::Vst2LinuxPlugin::IDLE_PERIOD_S;
	plx_test::ManualClock clock;
	open(true);
	int parent = 0;
	ASSERT_EQ(call(EffOpcode_EDIT_OPEN, 0, 0, &parent), 1);
	EXPECT_EQ(_host_dsp.start_bkg_thread(), 0);
	_bkg_ptr->_idle_flag = true;
	for (int k = 0; k < mppi::Vst2LinuxPlugin::IDLE_TICKS; ++k)
	{
		// An idle call before each tick shows the timer that the host is idling, so it slows down
		// beyond SLOW instead of stopping there.
		call(EffOpcode_EDIT_IDLE);
		_timer_ptr->fire();
	}
	ASSERT_GT(_timer_ptr->get_period(), SLOW);

	// Idle calls every 40 ms: one in three runs it.
	int const nbr_before = _bkg_ptr->_nbr_process.load();
	// The timer is never fired here, so the idle calls alone do the work: 12 calls in 0.48 s, with
	// a run at every third (0.12 s), give 4 runs.
	for (int k = 0; k < 12; ++k)
	{
		clock.advance(0.04);
		call(EffOpcode_EDIT_IDLE);
	}
	EXPECT_EQ(_bkg_ptr->_nbr_process.load(), nbr_before + 4);
	ASSERT_GT(_timer_ptr->get_period(), SLOW);

	// The part is run once more, the fifth time, and found busy, which must bring the short period
	// back without a timer tick.
	_bkg_ptr->_idle_flag = false;
	clock.advance(SLOW);
	call(EffOpcode_EDIT_IDLE);
	EXPECT_EQ(_bkg_ptr->_nbr_process.load(), nbr_before + 5);
	EXPECT_DOUBLE_EQ(_timer_ptr->get_period(), mppi::Vst2LinuxPlugin::BKG_PERIOD_S);
	// At the short period the timer runs it alone.
	clock.advance(SLOW);
	call(EffOpcode_EDIT_IDLE);
	EXPECT_EQ(_bkg_ptr->_nbr_process.load(), nbr_before + 5);
	call(EffOpcode_EDIT_CLOSE);
}

// An automation gesture waits for the tick that ends it: no slow ticks meanwhile.
TEST_F(Vst2LinuxFixture, an_open_gesture_keeps_the_short_period)
{
	open(false);
	call(EffOpcode_GET_VENDOR_VERSION);
	// The background part claims to be idle, so only the open gesture can hold the short period.
	_bkg_ptr->_idle_flag = true;
	ASSERT_TRUE(_plugin_ptr->reserve_param(0, 200));
	ASSERT_TRUE(_plugin_ptr->set_param_pi_and_host(0, 0.5f, 200));
	ASSERT_EQ(_plugin_ptr->get_nbr_open_gestures(), 1);
	for (int k = 0; k < mppi::Vst2LinuxPlugin::IDLE_TICKS * 2; ++k)
	{
		_timer_ptr->fire();
	}
	EXPECT_DOUBLE_EQ(_timer_ptr->get_period(), mppi::Vst2LinuxPlugin::BKG_PERIOD_S);
	_plugin_ptr->release_param(0, 200);
	// One tick more than the idle count, to leave room for the tick that ends the gesture.
	for (int k = 0; k < mppi::Vst2LinuxPlugin::IDLE_TICKS + 1; ++k)
	{
		_timer_ptr->fire();
	}
	EXPECT_EQ(_plugin_ptr->get_nbr_open_gestures(), 0);
	EXPECT_DOUBLE_EQ(_timer_ptr->get_period(), mppi::Vst2LinuxPlugin::IDLE_PERIOD_S);
}

TEST_F(Vst2LinuxFixture, without_editor_part_there_is_no_editor)
{
	open(false);
	EXPECT_EQ(_plugin_ptr->get_editor(), nullptr);
	EXPECT_EQ(_effect_ptr->flags & EffFlag_HAS_EDITOR, 0);
	// The fixture's address only serves as a parent that is not null; the answer is 0 because
	// there is no editor.
	EXPECT_EQ(call(EffOpcode_EDIT_OPEN, 0, 0, this), 0);
}

TEST_F(Vst2LinuxFixture, the_editor_takes_the_pending_tempo_at_open_and_at_idle)
{
	open(true);
	ASSERT_NE(_plugin_ptr->get_editor(), nullptr);
	EXPECT_NE(_effect_ptr->flags & EffFlag_HAS_EDITOR, 0);
	// Compared as a void pointer made from the window pointer: the editor part casts it back, so
	// both sides must use the same type.
	EXPECT_EQ(_gui_ptr->_msg_mgr_ptr, static_cast<void*>(_plugin_ptr->get_editor()->get_win()));

	_host.set_tempo(133, true);
	block();  // while closed: stored only
	EXPECT_TRUE(_gui_ptr->_tempo_arr.empty());
	int parent = 0;
	EXPECT_EQ(call(EffOpcode_EDIT_OPEN, 0, 0, &parent), 1);
	EXPECT_EQ(_gui_ptr->_tempo_arr, (std::vector<float> { 133.f }));

	_host.set_tempo(90, true);
	block();
	_timer_ptr->fire();  // the editor's idle rides on the adapter's timer
	EXPECT_EQ(_gui_ptr->_tempo_arr, (std::vector<float> { 133.f, 90.f }));
	// No new block came, so the tempo already delivered must not be sent a second time.
	_timer_ptr->fire();
	EXPECT_EQ(_gui_ptr->_tempo_arr.size(), 2u);

	ERect* rect = nullptr;
	// The adapter writes the address of its own rectangle into rect; the size comes from the
	// editor part's get_window_size().
	EXPECT_EQ(call(EffOpcode_EDIT_GET_RECT, 0, 0, &rect), 1);
	ASSERT_NE(rect, nullptr);
	EXPECT_EQ(rect->right, 640);
	EXPECT_EQ(rect->bottom, 480);

	call(EffOpcode_EDIT_CLOSE);
	EXPECT_EQ(_gui_ptr->_nbr_close, 1);
	EXPECT_FALSE(_plugin_ptr->get_editor()->is_idle_running());
}

TEST_F(Vst2LinuxFixture, open_answers_false_after_a_failure)
{
	open(true);
	int parent = 0;
	_gui_ptr->_open_ret = -1;
	EXPECT_EQ(call(EffOpcode_EDIT_OPEN, 0, 0, &parent), 0);
	EXPECT_FALSE(_plugin_ptr->get_editor()->isOpen());
	// Back to success, so that the second failure can come only from the exception.
	_gui_ptr->_open_ret = 0;
	_gui_ptr->_throw_on_open = true;
	EXPECT_EQ(call(EffOpcode_EDIT_OPEN, 0, 0, &parent), 0);
	EXPECT_FALSE(_plugin_ptr->get_editor()->is_idle_running());
	// Closing an editor never opened still tells the editor part.
	call(EffOpcode_EDIT_CLOSE);
	EXPECT_EQ(_gui_ptr->_nbr_close, 1);
}

TEST_F(Vst2LinuxFixture, can_tempo_asks_until_the_host_gives_a_valid_tempo)
{
	open(false);
	EXPECT_EQ(_host_dsp.get_property("can_tempo"), 0.0);
	EXPECT_EQ(_host_dsp.get_property("can_tempo"), 0.0);
	// Two questions for two calls: a negative answer is not remembered, since the host may give a
	// tempo later.
	EXPECT_EQ(_host._nbr_time_ask.load(), 2);
	EXPECT_EQ(_host._last_filter.load(), TimeFlag_TEMPO_VALID);
	_host.set_tempo(100, false);
	EXPECT_EQ(_host_dsp.get_property("can_tempo"), 0.0);
	_host.set_tempo(100, true);
	EXPECT_EQ(_host_dsp.get_property("can_tempo"), 1.0);
	// The host now gives nothing, yet the answer stays 1 and the count does not move: once a valid
	// tempo was seen, the host is not asked again.
	_host._has_time = false;
	const int asked = _host._nbr_time_ask.load();
	EXPECT_EQ(_host_dsp.get_property("can_tempo"), 1.0);
	EXPECT_EQ(_host._nbr_time_ask.load(), asked);
	EXPECT_EQ(_host_dsp.get_property("other"), 0.0);
}

TEST_F(Vst2LinuxFixture, time_info_reports_what_the_host_gives)
{
	open(false);
	mppi::TimeInfo info;
	// The flag goes in as a request for the tempo and comes out as its validity. With no answer
	// from the host, it stays as it was.
	info._tempo_flag = true;
	info._tempo = 77;
	_host_dsp.get_time_info(info);
	EXPECT_TRUE(info._unavailable_flag);
	EXPECT_TRUE(info._tempo_flag);

	_host.set_tempo(140, false);
	_host_dsp.get_time_info(info);
	EXPECT_FALSE(info._unavailable_flag);
	EXPECT_FALSE(info._tempo_flag);
	// The host's 140 is not marked valid, so the old 77 stays and only the flag is cleared.
	EXPECT_EQ(info._tempo, 77);

	_host.set_tempo(140, true);
	// Must be set again, because the call before cleared it and the tempo would not be requested.
	info._tempo_flag = true;
	_host_dsp.get_time_info(info);
	EXPECT_TRUE(info._tempo_flag);
	EXPECT_EQ(info._tempo, 140);

	info._tempo_flag = false;
	_host_dsp.get_time_info(info);
	// With no tempo requested, the filter sent to the host is 0.
	EXPECT_EQ(_host._last_filter.load(), 0);
}

TEST_F(Vst2LinuxFixture, the_editor_host_answers_by_itself_and_forwards)
{
	open(true);
	EXPECT_EQ(_host_gui.get_string_property("interface_standard"), "VST 2.0");
	// Searching backwards from position 0 can match only at the very start, so a result of 0 means
	// the text begins with these words.
	EXPECT_EQ(_host_gui.get_string_property("interface_info").rfind("VST is a trademark", 0), 0u);
	EXPECT_EQ(_host_gui.get_string_property("unknown"), "");
	EXPECT_EQ(_host_gui.get_property("can_resize_window"), 0.0);
	EXPECT_EQ(_host_dsp.use_copperlan_mgr(), nullptr);
	EXPECT_EQ(_host_gui.resize_window(500, 400), 0);
	EXPECT_EQ(_plugin_ptr->get_editor()->get_win()->get_size().x, 500);
	EXPECT_EQ(_plugin_ptr->get_editor()->get_win()->get_size().y, 400);

	// A program from the editor is reported to the host; the editor part hears it.
	mppi::ProgramSlot prog;
	prog.set_nbr_param(2);
	prog.set_param(1, 0.5f);
	prog.set_name("From editor");
	_host_gui.set_program(prog, 140);
	EXPECT_FLOAT_EQ(_dsp_ptr->get_param_ref(1).get_norm_val(), 0.5f);
	EXPECT_EQ(_dsp_ptr->_prog_name, "From editor");
}

// Hosts close in any order: the effect goes while the editor is open and the
// timer thread ticks.
TEST_F(Vst2LinuxFixture, closing_with_the_editor_open_stops_the_timer_first)
{
	open(true, false);
	_host_dsp.start_bkg_thread();
	int parent = 0;
	EXPECT_EQ(call(EffOpcode_EDIT_OPEN, 0, 0, &parent), 1);
	// Two runs prove that the timer thread is really ticking before the effect goes.
	while (_bkg_ptr->_nbr_process.load() < 2)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	close();
	// _count belongs to the fixture, so it can still be read once the parts are deleted.
	EXPECT_EQ(_count.dsp_deleted, 1);
	EXPECT_EQ(_count.gui_deleted, 1);
}

// The timer thread runs the background part every 10 ms while one thread
// calls the dispatcher and another renders.
TEST_F(Vst2LinuxFixture, timer_dispatcher_and_audio_threads_run_together)
{
	open(true, false);
	// Set before the audio thread starts, since the time fields themselves are not atomic.
	_host.set_tempo(120, true);
	_host_dsp.start_bkg_thread();
	int parent = 0;
	call(EffOpcode_EDIT_OPEN, 0, 0, &parent);

	std::atomic<bool> stop { false };
	std::thread audio([&] {
		while (! stop.load())
		{
			block();
		}
	});
	std::thread main_thread([&] {
		int n = 0;
		while (! stop.load())
		{
			// n & 1 alternates between programs 0 and 1, the only two in the bank.
			call(EffOpcode_SET_PROGRAM, 0, n & 1);
			void* data = nullptr;
			call(EffOpcode_GET_CHUNK, 0, 0, &data);
			char name[64];
			call(EffOpcode_GET_PROGRAM_NAME_INDEXED, n & 1, 0, name);
			mppi::BankManager bank(2);
			bank[0].set_nbr_param(2);
			bank[1].set_nbr_param(2);
			bank[n & 1].set_name("Bank " + std::to_string(n));
			// This update does not go through the dispatcher, so the thread takes the main-thread
			// mutex itself, and only for this call: the lock ends with each turn of the loop.
			std::lock_guard<std::recursive_mutex> lock(_plugin_ptr->use_main_mutex());
			_host_gui.update_dsp_bank(bank);
			++ n;
		}
	});
	// Ten background runs set how long the three threads work against each other.
	while (_bkg_ptr->_nbr_process.load() < 10)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(5));
	}
	stop.store(true);
	// Both threads must end before close(), which clears the _effect_ptr they call through.
	audio.join();
	main_thread.join();
	call(EffOpcode_EDIT_CLOSE);
	close();
	EXPECT_EQ(_count.dsp_deleted, 1);
}

}  // namespace
