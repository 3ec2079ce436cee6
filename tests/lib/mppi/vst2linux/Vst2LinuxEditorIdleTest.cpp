// The editor window runs from the host's idle calls: its events, timers and
// drawing, under the main-thread mutex; the adapter's timer thread draws and
// ticks it only while the host's idle calls stop.

#include "mppi/vst2linux/EffOpcode.h"
#include "mppi/vst2linux/TimerServiceManual.h"
#include "mppi/vst2linux/Vst2LinuxEditor.h"
#include "mppi/vst2linux/Vst2LinuxPlugin.h"
#include "pengui/ClearTimer.h"
#include "pengui/Invalidate.h"
#include "pengui/MessageHandlerInterface.h"
#include "pengui/Notify.h"
#include "pengui/SetTimer.h"
#include "pengui/headless/WindowImpl.h"

#include "lib/mppi/vst2linux/Vst2TestPlugin.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{

using namespace mppi::vst2;

constexpr double FAST = mppi::Vst2LinuxPlugin::BKG_PERIOD_S;
constexpr double GAP = mppi::Vst2LinuxEditor::HOST_IDLE_GAP_S;
constexpr double MARGIN = mppi::Vst2LinuxPlugin::TAKEOVER_MARGIN_S;

// An editor part that shows the window it was given.
class WindowGui : public plx_test::TestGui
{
public:
	using TestGui::TestGui;
	void set_msg_mgr_ptr(void* ptr) override { _win_ptr = static_cast<pengui::Window*>(ptr); }
	void get_window_size(int& w, int& h) const override { w = 200; h = 100; }
	int open(void* parent) override { return _win_ptr->open(parent); }
	void close() override { _win_ptr->close(); }

	pengui::Window* _win_ptr = nullptr;
};

// Notes whether the main-thread mutex was held when its timer ticked.
class MutexProbe : public pengui::MessageHandlerInterface
{
public:
	explicit MutexProbe(std::recursive_mutex& m) : _mutex(m) {}
	int send_message(pengui::MessageInterface& msg) override
	{
		if (dynamic_cast<pengui::Notify*>(&msg) != nullptr)
		{
			bool free_flag = false;
			std::thread other([&] {
				free_flag = _mutex.try_lock();
				if (free_flag)
				{
					_mutex.unlock();
				}
			});
			other.join();
			_ticks.push_back(free_flag ? "tick, mutex free" : "tick under the mutex");
		}
		return 0;
	}

	std::recursive_mutex& _mutex;
	std::vector<std::string> _ticks;
};

class Vst2LinuxEditorIdleTest : public testing::Test
{
protected:
	Vst2LinuxEditorIdleTest()
	{
		auto* dsp_ptr = new plx_test::TestDsp(_count);
		dsp_ptr->add_param("A", 0, 1);
		_gui_ptr = new WindowGui(_count);
		mppi::BankManager bank(1);
		bank[0].set_nbr_param(1);
		_timer_ptr = new mppi::TimerServiceManual;
		auto factory = [this] (pengui::Coord2D const& size) {
			auto win_ptr = std::make_unique<pengui::headless::WindowImpl>(size);
			_win_ptr = win_ptr.get();
			return std::unique_ptr<pengui::Window>(std::move(win_ptr));
		};
		_plugin_ptr = new mppi::Vst2LinuxPlugin(&plx_test::RecordingHost::callback, dsp_ptr, _gui_ptr, nullptr, bank,
		                                        mppi::PluginInfo::make_fcc("BPLX"),
		                                        std::unique_ptr<mppi::TimerService>(_timer_ptr), factory);
		_effect_ptr = _plugin_ptr->getAeffect();
		_effect_ptr->user = &_host;
		_plugin_ptr->init();
	}
	~Vst2LinuxEditorIdleTest() override { call(EffOpcode_CLOSE); }

	intptr_t call(int32_t opcode, void* ptr = nullptr)
	{
		return _effect_ptr->dispatcher(_effect_ptr, opcode, 0, 0, ptr, 0);
	}

	// The host idles at the short period until the timer slows down.
	void idle_until_slow()
	{
		for (int k = 0; k < mppi::Vst2LinuxPlugin::IDLE_TICKS; ++k)
		{
			_clock.advance(FAST);
			call(EffOpcode_EDIT_IDLE);
			_timer_ptr->fire();
		}
	}

	void post_moves(int n)
	{
		for (int i = 0; i < n; ++i)
		{
			pengui::EventTranslator::PointerEvent ev;
			ev._pos = pengui::Coord2D(i, 1);
			_win_ptr->post_event(ev);
		}
	}

	plx_test::ManualClock _clock;
	plx_test::PartCount _count;
	plx_test::RecordingHost _host;
	WindowGui* _gui_ptr = nullptr;
	mppi::TimerServiceManual* _timer_ptr = nullptr;
	pengui::headless::WindowImpl* _win_ptr = nullptr;
	mppi::Vst2LinuxPlugin* _plugin_ptr = nullptr;
	AEffect* _effect_ptr = nullptr;
};

TEST_F(Vst2LinuxEditorIdleTest, TheHostsIdleCallsRunTheWindowAndTheTimerThreadDoesNot)
{
	ASSERT_NE(_win_ptr, nullptr);
	EXPECT_EQ(_win_ptr->get_size(), pengui::Coord2D(200, 100));
	int parent = 0;
	ASSERT_EQ(call(EffOpcode_EDIT_OPEN, &parent), 1);
	EXPECT_TRUE(_win_ptr->is_open());

	MutexProbe probe(_plugin_ptr->use_main_mutex());
	int id = -1;
	pengui::SetTimer set(probe, 0.05f, id);
	ASSERT_EQ(_win_ptr->send_message(set), 0);
	post_moves(100);

	_clock.advance(0.1);
	_timer_ptr->fire();
	EXPECT_EQ(_win_ptr->get_nbr_queued_events(), 100u);
	EXPECT_TRUE(probe._ticks.empty());

	call(EffOpcode_EDIT_IDLE);
	EXPECT_EQ(_win_ptr->get_nbr_queued_events(), 100u - pengui::Window::MAX_EVENTS_PER_IDLE);
	EXPECT_EQ(probe._ticks, std::vector<std::string> { "tick under the mutex" });
	call(EffOpcode_EDIT_IDLE);
	EXPECT_EQ(_win_ptr->get_nbr_queued_events(), 0u);
	EXPECT_EQ(probe._ticks.size(), 1u);

	// Closed, the window is left alone; its timers wait for the next open.
	call(EffOpcode_EDIT_CLOSE);
	EXPECT_FALSE(_win_ptr->is_open());
	post_moves(3);
	_clock.advance(1);
	call(EffOpcode_EDIT_IDLE);
	EXPECT_EQ(_win_ptr->get_nbr_queued_events(), 3u);
	EXPECT_EQ(probe._ticks.size(), 1u);
	ASSERT_EQ(call(EffOpcode_EDIT_OPEN, &parent), 1);
	call(EffOpcode_EDIT_IDLE);
	EXPECT_EQ(probe._ticks.size(), 2u);
	pengui::ClearTimer clear(id);
	EXPECT_EQ(_win_ptr->send_message(clear), 0);
	call(EffOpcode_EDIT_CLOSE);
}

// A host that stops its idle calls for a while (busy, or its window hidden)
// still sees the editor drawn and its timers tick, from the adapter's timer
// under the mutex; the input waits for the host's next idle call.
TEST_F(Vst2LinuxEditorIdleTest, WhenTheHostsIdleCallsStopTheTimerDrawsAndTicksWhileInputWaits)
{
	int parent = 0;
	ASSERT_EQ(call(EffOpcode_EDIT_OPEN, &parent), 1);
	call(EffOpcode_EDIT_IDLE);
	MutexProbe probe(_plugin_ptr->use_main_mutex());
	int id = -1;
	pengui::SetTimer set(probe, 0.05f, id);
	ASSERT_EQ(_win_ptr->send_message(set), 0);
	post_moves(10);
	pengui::Invalidate zone(0, 0, 20, 10);
	ASSERT_EQ(_win_ptr->send_message(zone), 0);

	// Within the host's usual pace the timer leaves the window alone.
	double const gap_s = mppi::Vst2LinuxEditor::HOST_IDLE_GAP_S;
	_clock.advance(gap_s / 2);
	_timer_ptr->fire();
	EXPECT_TRUE(probe._ticks.empty());
	EXPECT_EQ(_win_ptr->get_pending_zones().size(), 1u);

	_clock.advance(gap_s);
	_timer_ptr->fire();
	EXPECT_EQ(probe._ticks, std::vector<std::string> { "tick under the mutex" });
	EXPECT_TRUE(_win_ptr->get_pending_zones().empty());
	EXPECT_EQ(_win_ptr->get_nbr_queued_events(), 10u);
	// No faster than the host's usual rate.
	_timer_ptr->fire();
	EXPECT_EQ(probe._ticks.size(), 1u);

	call(EffOpcode_EDIT_IDLE);
	EXPECT_EQ(_win_ptr->get_nbr_queued_events(), 0u);
	_clock.advance(gap_s / 2);
	_timer_ptr->fire();
	EXPECT_EQ(probe._ticks.size(), 1u);
	pengui::ClearTimer clear(id);
	EXPECT_EQ(_win_ptr->send_message(clear), 0);
	call(EffOpcode_EDIT_CLOSE);
}

// An open editor whose host keeps making its idle calls gives the timer
// nothing to do: it slows down, to wake only when it would have to draw if
// no idle call came meanwhile, and the idle calls keep it slow. Once they
// stop, the timer draws in their place at the short period.
TEST_F(Vst2LinuxEditorIdleTest, TheTimerSlowsDownWhileTheHostIdlesAndSpeedsUpToDrawInItsPlace)
{
	int parent = 0;
	ASSERT_EQ(call(EffOpcode_EDIT_OPEN, &parent), 1);
	EXPECT_DOUBLE_EQ(_timer_ptr->get_period(), FAST);
	idle_until_slow();
	EXPECT_NEAR(_timer_ptr->get_period(), GAP + MARGIN, 1e-9);
	// Each tick sets the next from the last idle call before it; the idle
	// calls leave the timer alone.
	for (double ago_s : { 0.04, 0.15 })
	{
		double const period_s = _timer_ptr->get_period();
		_clock.advance(ago_s);
		call(EffOpcode_EDIT_IDLE);
		EXPECT_DOUBLE_EQ(_timer_ptr->get_period(), period_s);
		_clock.advance(0.03);
		_timer_ptr->fire();
		EXPECT_NEAR(_timer_ptr->get_period(), GAP + MARGIN - 0.03, 1e-9) << ago_s;
	}

	pengui::Invalidate zone(0, 0, 20, 10);
	ASSERT_EQ(_win_ptr->send_message(zone), 0);
	_clock.advance(GAP + MARGIN);
	_timer_ptr->fire();
	EXPECT_TRUE(_win_ptr->get_pending_zones().empty());
	EXPECT_DOUBLE_EQ(_timer_ptr->get_period(), FAST);
	call(EffOpcode_EDIT_CLOSE);
}

// The idle calls also push the slow timer's wake-up to the takeover, once
// every IDLE_PERIOD_S, so the timer sleeps while they come. After they stop,
// a wake-up before the takeover sets the tick at it.
TEST_F(Vst2LinuxEditorIdleTest, TheHostsIdleCallsKeepTheSlowTimerAsleepUntilTheTakeover)
{
	int parent = 0;
	ASSERT_EQ(call(EffOpcode_EDIT_OPEN, &parent), 1);
	idle_until_slow();
	ASSERT_EQ(_timer_ptr->get_nbr_defers(), 0);

	// Idle calls 40 ms apart; the last one defers nothing.
	for (int defers : { 1, 1, 1, 2, 2 })
	{
		_clock.advance(0.04);
		call(EffOpcode_EDIT_IDLE);
		EXPECT_EQ(_timer_ptr->get_nbr_defers(), defers);
		EXPECT_NEAR(_timer_ptr->get_deferral(), GAP + MARGIN, 1e-9);
	}
	pengui::Invalidate zone(0, 0, 20, 10);
	ASSERT_EQ(_win_ptr->send_message(zone), 0);
	// The wake-up the last defer set: 0.04 s after the last idle call less
	// than the takeover.
	_clock.advance(GAP + MARGIN - 0.04);
	_timer_ptr->fire();
	EXPECT_FALSE(_win_ptr->get_pending_zones().empty());
	EXPECT_NEAR(_timer_ptr->get_period(), 0.04, 1e-9);
	_clock.advance(0.04);
	_timer_ptr->fire();
	EXPECT_TRUE(_win_ptr->get_pending_zones().empty());
	EXPECT_DOUBLE_EQ(_timer_ptr->get_period(), FAST);
	call(EffOpcode_EDIT_CLOSE);
}

}  // namespace
