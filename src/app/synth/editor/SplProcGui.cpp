/*
 * Brings sample reports from the outbox to the editor's displays and helps the user replace a
 * missing file. Each timer tick with news copies the records, shows them, then asks about the
 * pending oscillator if there is one. A located file is checked and given a key, its folder joins
 * the search paths, and the oscillator receives it before a wider rescan is offered. All dialogs
 * run inside the tick, so a flag keeps later ticks out until it ends.
 */
#include "synth/editor/SplProcGui.h"

#include "synth/engine/JxvGuiDspInterface.h"
#include "synth/engine/SplGuiBkgInterface.h"
#include "synth/editor/JxvGuiHostInterface.h"
#include "synth/editor/SplDisplayInterface.h"
#include "synth/engine/SplGuiProcInterface.h"

#include "basic/str_fnc.h"
#include "pengui/TimerMultiClient.h"
#include "pengui/WindowInterface.h"
#include "sys/FileOp.h"
#include "sys/SimpleMessageBox.h"

#include <cstring>
#include <exception>
#include <typeinfo>

namespace
{

SplGuiBkgInterface& use_bkg(JxvGuiDspInterface& dsp)
{
	if (dsp.use_spl_gui_bkg() == nullptr)
	{
		throw std::bad_cast();
	}
	return *dsp.use_spl_gui_bkg();
}

}  // namespace

int SplProcGui::init(JxvGuiHostInterface& gui)
{
	// Set before joining the timer, so the first tick already finds the editor.
	set_gui(gui);
	gui.use_timer_multi_client_slow().add_client(*this);
	return 0;
}

// A question armed before this editor linked is not its own.
void SplProcGui::connect(SplGuiOutbox& outbox, SplGuiProcInterface& proc)
{
	_outbox_ptr = &outbox;
	_proc_ptr = &proc;
	// Cleared before the box opens; the other order could erase a question posted just after
	// opening.
	outbox.clear_pending_osc();
	outbox.open(true);
}

// Copies in what the reporting thread posted. A post being written is taken
// on a later tick.
void SplProcGui::take_news()
{
	if (_outbox_ptr == nullptr)
	{
		return;
	}
	for (int osc = 0; osc < NBR_OSC; ++osc)
	{
		_outbox_ptr->take_osc(osc, _osc_info_arr[osc]);
	}
}

int SplProcGui::send_message(pengui::MessageInterface& /*msg*/)
{
	// The questions run the host's event loop, and the timer with it: during
	// this one's or any other dialog of the editor, the news waits. Other
	// instances' editors go on.
	if (_in_news_flag || pengui::WindowInterface::is_mode_modal() || ! has_news())
	{
		return 0;
	}
	_in_news_flag = true;
	show_news();
	// Without an editor the question cannot be handled, so it stays pending in the outbox.
	if (_gui_ptr == nullptr)
	{
		_in_news_flag = false;
		return 0;
	}
	const int osc = get_pending_osc();
	if (osc >= 0)
	{
		// Copied again because the pending question may have been posted after show_news took its
		// records; the dialog would otherwise name an old file.
		take_news();
		fix_sample_osc_user(osc);
		// Done whatever the user answered, so a refused question does not return at the next tick.
		_outbox_ptr->clear_pending_osc();
	}
	_in_news_flag = false;
	return 0;
}

void SplProcGui::show_now()
{
	if (_in_news_flag || pengui::WindowInterface::is_mode_modal())
	{
		return;
	}
	show_news();
}

void SplProcGui::show_news()
{
	if (_outbox_ptr != nullptr)
	{
		// Reset before the copy: a report that arrives meanwhile raises the news again and is
		// shown on a later tick. Resetting afterwards could lose it.
		_outbox_ptr->reset_news();
	}
	take_news();
	if (_gui_ptr == nullptr)
	{
		return;
	}
	SplDisplayInterface& display = _gui_ptr->use_spl_display();
	for (int osc = 0; osc < NBR_OSC; ++osc)
	{
		show_osc(display, osc);
	}
}

void SplProcGui::show_osc(SplDisplayInterface& display, int osc) const
{
	OscSplInfo const& rec = _osc_info_arr[osc];
	display.set_osc_status(rec._status, osc);
	// An empty path is passed as null, which the display takes as no sample.
	display.set_osc_sample_filename((rec._path[0] != '\0') ? rec._path : nullptr, osc);
}

void SplProcGui::fix_sample_osc_user(int osc)
{
	const std::string name = sys::FileOp::extract_filename(_osc_info_arr[osc]._path);
	const std::string text =
		  "I cannot find the sample for oscillator #" + std::to_string(osc + 1)
		+ " :\nWould you like to locate it manually ?\n[ Sample name : " + name + " ]";
	// The answer 0 means yes; any other leaves the oscillator as it is.
	if (sys::SimpleMessageBox::ask("Sample loading failed", text, sys::SimpleMessageBox::Type_YES_NO, 0) != 0)
	{
		return;
	}
	const std::string path = SplProcGui::select_sample_file();
	if (path.empty())
	{
		return;
	}
	try
	{
		fix_sample_osc(osc, path);
	}
	catch (std::exception const&)
	{
		// Missing DSP parts and a lack of free keys are reported by exceptions, which end here as
		// a message instead of leaving the timer's tick.
		tell_failure();
	}
}

void SplProcGui::fix_sample_osc(int osc, std::string const& path)
{
	std::string port_path;
	long key = 0;
	if (prepare_sample(*_gui_ptr, osc, path.c_str(), port_path, key) != 0)
	{
		return;
	}
	OscSplInfo& rec = _osc_info_arr[osc];
	if (rec._status == SplStatus_FAILED)
	{
		rec._status = SplStatus_MISSING;
	}
	JxvGuiDspInterface& dsp = use_dsp(*_gui_ptr);
	// The folder is registered before the rescan offered below, which can then search it for the
	// other samples.
	use_bkg(dsp).add_search_path(
		sys::FileOp::extract_pathname_port(port_path).c_str());
	dsp.use_spl_gui_proc().set_sample(osc, key, port_path.c_str());
	prompt_for_full_rescan();
}

void SplProcGui::prompt_for_full_rescan()
{
	const int ret = sys::SimpleMessageBox::ask(
		"Rescan",
		"Now, do you want to rescan samples which\nwould have not been found using the directory\nyou just pointed ?",
		sys::SimpleMessageBox::Type_YES_NO, 0);
	if (ret == 0)
	{
		rescan_all_now();
	}
}

void SplProcGui::rescan_all_now()
{
	JxvGuiDspInterface& dsp = use_dsp(*_gui_ptr);
	for (OscSplInfo& rec : _osc_info_arr)
	{
		if (rec._status == SplStatus_FAILED)
		{
			rec._prev_status = SplStatus_FAILED;
		}
	}
	if (_outbox_ptr != nullptr)
	{
		// The rescan may find the pending sample by itself, so its question is dropped first.
		_outbox_ptr->clear_pending_osc();
	}
	dsp.use_spl_gui_proc().rescan_all_bad_samples();
}

int SplProcGui::prepare_sample(JxvGuiHostInterface& gui, int osc, char const* path, std::string& port_path, long& key)
{
	port_path = sys::FileOp::conv_path_sys_to_port(path);
	// The stored form of the path is measured, not the system one. The longest accepted is
	// PATH_LEN - 1 characters, which leaves room for the final null.
	if (port_path.size() >= size_t(OscSplInfo::PATH_LEN))
	{
		sys::SimpleMessageBox::ask(
			"Error", "The sample file's path is too long:\n" + std::string(path),
			sys::SimpleMessageBox::Type_OK, 0);
		return SplErr_PATH_LEN;
	}
	// A copy, because the check replaces the oscillator index with a channel of the file.
	int channel = osc;
	const int ret = check_sample_format(path, channel);
	if (ret != 0)
	{
		return ret;
	}
	JxvGuiDspInterface& dsp = use_dsp(gui);
	SplGuiBkgInterface& bkg = use_bkg(dsp);
	// Made last, so a refused file never takes a key.
	key = bkg.make_key(port_path.c_str(), channel);
	return 0;
}

void SplProcGui::tell_failure()
{
	sys::SimpleMessageBox::ask("Error", "Something went wrong with sample loading...", sys::SimpleMessageBox::Type_OK, 0);
}

JxvGuiDspInterface& SplProcGui::use_dsp(JxvGuiHostInterface& gui)
{
	return gui.use_gui_dsp();
}
