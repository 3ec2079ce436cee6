/*
 * Turns a press on a sample display into a sample change for one oscillator. A right press sends
 * key 0 and a null path; another press asks for a file, which is prepared first and sent to the
 * DSP under the key and path that come back.
 */
#include "synth/editor/GuiPaneOscSplListener.h"

#include "synth/engine/JxvGuiDspInterface.h"
#include "synth/engine/SplGuiProcInterface.h"
#include "synth/editor/JxvGuiHostInterface.h"
#include "synth/editor/SplProcGui.h"

#include "pengui/MouseClick.h"

#include <exception>
#include <string>

int GuiPaneOscSplListener::init(JxvGuiHostInterface& gui, long kind, int osc)
{
	set_gui(gui);
	_kind = int32_t(kind);
	_osc_index = osc;
	return 0;
}

void GuiPaneOscSplListener::send_custom_event(long id, void* data_ptr)
{
	if (id != _kind || _gui_ptr == nullptr)
	{
		return;
	}
	auto const* click_ptr = static_cast<pengui::MouseClick const*>(data_ptr);
	try
	{
		// The state is a bit mask, so other bits may be set too. A press without click data counts
		// as a plain one.
		if (click_ptr != nullptr && (click_ptr->get_state() & pengui::MouseClick::MouseState_RIGHT) != 0)
		{
			SplProcGui::use_dsp(*_gui_ptr).use_spl_gui_proc().set_sample(_osc_index, 0, nullptr);
			return;
		}
		const std::string path = SplProcGui::select_sample_file();
		if (! path.empty())
		{
			load_sample(path.c_str());
		}
	}
	catch (std::exception const&)
	{
		// Exceptions end here, but a direct caller of load_sample has to catch them itself.
		SplProcGui::tell_failure();
	}
}

int GuiPaneOscSplListener::load_sample(char const* path)
{
	std::string port_path;
	long key = 0;
	const int ret = SplProcGui::prepare_sample(*_gui_ptr, _osc_index, path, port_path, key);
	if (ret != 0)
	{
		return ret;
	}
	SplProcGui::use_dsp(*_gui_ptr).use_spl_gui_proc().set_sample(_osc_index, key, port_path.c_str());
	return 0;
}
