#pragma once

#include "BrowserRig.h"
#include "GuiRootFixture.h"

#include "synth/editor/GuiPresets.h"
#include "synth/editor/JxvPresetMgr.h"
#include "synth/editor/JxvPresetPaneToolkit.h"
#include "synth/editor/PanePresetMgr.h"
#include "synth/editor/PresetSelectorListener.h"

#include "mppi/host/BankManager.h"
#include "mppi/host/ProgramSlot.h"
#include "sys/DialogScript.h"

#include <cmath>
#include <string>
#include <vector>

namespace plx_test
{

// What the editor sends to the host adapter: banks, and programs, which
// the adapter applies to the DSP part as the real one does.
struct PaneHostLog
{
	std::vector<mppi::BankManager> _banks;
	int _nbr_set_program = 0;
};

class PaneHostFake : public GuiHostFake
{
public:
	PaneHostFake(Answers& answers, PaneHostLog& log) : GuiHostFake(answers), _log(log), _dsp_ptr(answers._dsp_ptr) {}
	void set_program(mppi::ProgramSlot const& prog, int) override
	{
		++_log._nbr_set_program;
		_dsp_ptr->set_program_name(prog.get_name());
		_dsp_ptr->set_program(prog);
	}
	void update_dsp_bank(mppi::BankManager const& bank) override { _log._banks.push_back(bank); }

private:
	PaneHostLog& _log;
	mppi::DspInterface* _dsp_ptr;
};

// The editor as the entry point builds it, over the synthesizer's DSP part
// and a headless window, with a complete set of preset controls connected
// the way the second edition's panel connects them; key lights traced and
// questions answered by script.
struct PresetPaneRig
{
	DspRootFixture dsp_f;
	GuiHostFake::Answers answers;
	PaneHostLog log;
	pengui::headless::WindowImpl win { pengui::Coord2D(100, 100) };
	std::unique_ptr<JXVarnixGui> gui { new JXVarnixGui };
	GuiPresets panel;
	BrowserLedTrace led;
	sys::DialogScript dialogs;

	explicit PresetPaneRig(bool build_flag = true)
	{
		put_editor_skin(dsp_f.bundle.path());
		answers._dsp_ptr = dsp_f.dsp.get();
		gui->set_host(*new PaneHostFake(answers, log));
		gui->set_dsp(*dsp_f.dsp);
		gui->set_msg_mgr_ptr(static_cast<pengui::Window*>(&win));
		gui->init();
		if (! build_flag)
		{
			return;
		}
		gui->set_default_state();
		panel.init(*gui);
		use_pane().use_toolkit().set_led_mgr(led);
		log = PaneHostLog();
	}
	~PresetPaneRig()
	{
		if (gui->is_open())
		{
			gui->close();
		}
		gui.reset();
	}

	JxvPresetMgr& use_mgr() { return gui->use_preset_mgr(); }
	PanePresetMgr& use_pane() { return use_mgr().use_pane_mgr(); }
	mppi::BankManager& bank() { return use_mgr().use_bank(); }
	int cur_preset() { return use_mgr().use_stld_data().get_cur_preset_nbr(); }
	float trans_time() { return use_mgr().use_stld_data().get_transition_time(); }
	pengui::PushButton& slot_button(int slot) { return panel.use_slot_buttons() [size_t(slot)]; }
	pengui::PushButton& all_button() { return panel.use_slot_buttons() [12]; }

	void press(pengui::ControlInterface& ctrl) { ctrl.send_custom_event(0, nullptr); }
	void press_slot(int slot) { press(slot_button(slot)); }
	// As a click on the toggle does.
	void set_store_mode(bool flag) { panel.use_mem_ctrl().set_val_user(flag ? 1.0 : 0.0, 0); }
	void set_part_scope(bool flag) { panel.use_scope_ctrl().set_val_user(flag ? 1.0 : 0.0, 0); }
	void type(pengui::TextBox& tb, std::string const& text)
	{
		tb.set_text(text.c_str());
		tb.send_custom_event(pengui::TextBox::EVENT_TEXT_ENTERED, nullptr);
	}

	// The DSP part's current program, its name included.
	mppi::ProgramSlot dsp_program()
	{
		mppi::ProgramSlot prog;
		prog.set_name(dsp_f.dsp->get_program_name());
		dsp_f.dsp->get_program(prog);
		return prog;
	}

	// The morph's timer, asked of the window by the interpolator; -1 when
	// none runs.
	int morph_timer_id() const
	{
		for (auto const& entry : win.get_running_timers())
		{
			if (std::fabs(entry.second - mppi::PresetGuiInterpolator::TIMER_PERIOD_S) < 1e-6)
			{
				return entry.first;
			}
		}
		return -1;
	}
};

}  // namespace plx_test
