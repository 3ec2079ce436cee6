/*
 * Gives the GUI part its access to the plug-in object: parameters, programs, banks, MIDI and the
 * editor window's size. Questions about the plug-in standard are answered here from fixed texts.
 * Apart from get_property(), the methods that forward use the plug-in pointer without a test, so
 * it must be set before they are called.
 */
#include "mppi/vst2linux/HostGuiVst2Linux.h"

#include "mppi/host/PropName.h"
#include "mppi/vst2linux/Vst2LinuxEditor.h"
#include "mppi/vst2linux/Vst2LinuxPlugin.h"
#include "pengui/Window.h"

#include <cstring>

namespace mppi
{

const char HostGuiVst2Linux::INTERFACE_INFO_0[] =
	"VST is a trademark of Steinberg Media AG.\n"
	"https://www.steinberg.net/";

// Works without a plug-in too, but 0.0 then looks the same as program 0 or an unknown name.
double HostGuiVst2Linux::get_property(const char* name_0) const
{
	if (_plugin_ptr != nullptr && std::strcmp(name_0, prop_name::CURRENT_PROGRAM) == 0)
	{
		return double(_plugin_ptr->getProgram());
	}
	return 0.0;
}

// An unknown name gives an empty string.
std::string HostGuiVst2Linux::get_string_property(const char* name_0) const
{
	if (std::strcmp(name_0, "interface_standard") == 0)
	{
		return "VST 2.0";
	}
	if (std::strcmp(name_0, "interface_info") == 0)
	{
		return INTERFACE_INFO_0;
	}
	return std::string();
}

bool HostGuiVst2Linux::is_param_free(int index, int priority)
{
	return _plugin_ptr->is_param_free(index, priority);
}

bool HostGuiVst2Linux::reserve_param(int index, int priority)
{
	return _plugin_ptr->reserve_param(index, priority);
}

bool HostGuiVst2Linux::release_param(int index, int priority)
{
	_plugin_ptr->release_param(index, priority);
	return true;
}

bool HostGuiVst2Linux::set_param(int index, float val_norm, int priority)
{
	return _plugin_ptr->set_param_pi_and_host(index, val_norm, priority);
}

void HostGuiVst2Linux::set_program(ProgramSlot const& prog, int priority)
{
	_plugin_ptr->set_program_pi_and_host(prog, priority, false, true);
}

void HostGuiVst2Linux::take_program(int index)
{
	_plugin_ptr->take_program(index);
}

// Counterpart of HostDspVst2Linux::update_bank(), for a bank that was changed on the GUI side.
void HostGuiVst2Linux::update_dsp_bank(BankManager const& bank)
{
	_plugin_ptr->update_bank_from_gui(bank);
}

// The size goes straight to the editor's own window, which must exist by then. With no editor
// nothing is resized, and the answer is 0 in both cases.
int HostGuiVst2Linux::resize_window(int w, int h)
{
	Vst2LinuxEditor* const editor_ptr = _plugin_ptr->get_editor();
	if (editor_ptr != nullptr)
	{
		editor_ptr->get_win()->set_size(pengui::Coord2D(w, h));
	}
	return 0;
}

std::string HostGuiVst2Linux::get_plugin_dir()
{
	return _plugin_ptr->get_plugin_dir();
}

MidiMgr* HostGuiVst2Linux::use_midi_interface()
{
	return _plugin_ptr->use_midi_interface();
}

}  // namespace mppi
