/*
 * Carries the DSP part's requests for parameters, programs, banks and MIDI to the plug-in object,
 * and turns the host's time record into a TimeInfo. The plug-in pointer is used without a test, so
 * set_plugin() must come before the forwarding calls. The one state kept here is whether a valid
 * tempo has been seen.
 */
#include "mppi/vst2linux/HostDspVst2Linux.h"

#include "mppi/host/PropName.h"
#include "mppi/host/TimeInfo.h"
#include "mppi/vst2linux/VstTimeInfo.h"
#include "mppi/vst2linux/Vst2LinuxPlugin.h"

#include <cstring>

namespace mppi
{

double HostDspVst2Linux::get_property(const char* name_0) const
{
	if (std::strcmp(name_0, prop_name::CURRENT_PROGRAM) == 0)
	{
		return double(_plugin_ptr->getProgram());
	}
	// An unknown name gets 0.0, the same answer as a capability the host lacks.
	if (std::strcmp(name_0, "can_tempo") != 0)
	{
		return 0.0;
	}
	// Once set, the flag spares the host further queries, and the answer remains 1.0 even if a
	// later time record has no tempo.
	if (_host_tempo_flag.load())
	{
		return 1.0;
	}
	vst2::VstTimeInfo const* const vti_ptr = _plugin_ptr->getTimeInfo(vst2::TimeFlag_TEMPO_VALID);
	if (vti_ptr == nullptr)
	{
		return 0.0;
	}
	// The filter is only a request; the returned flags tell what the host really filled in. A
	// false result leaves the next call to ask again.
	const bool valid = (vti_ptr->flags & vst2::TimeFlag_TEMPO_VALID) != 0;
	_host_tempo_flag.store(valid);
	return valid ? 1.0 : 0.0;
}

// _tempo_flag works both ways: on entry it asks for the tempo, on return it tells whether _tempo
// was written. If it comes in true and the host's record lacks the tempo bit, it goes out false,
// with _tempo untouched and _unavailable_flag false. When there is no record at all, _tempo_flag
// keeps its entry value, so callers must look at _unavailable_flag first.
void HostDspVst2Linux::get_time_info(TimeInfo& info) const
{
	vst2::VstTimeInfo const* const vti_ptr = _plugin_ptr->getTimeInfo(info._tempo_flag ? vst2::TimeFlag_TEMPO_VALID : 0);
	if (vti_ptr == nullptr)
	{
		info._unavailable_flag = true;
		return;
	}
	info._unavailable_flag = false;
	if (info._tempo_flag)
	{
		if ((vti_ptr->flags & vst2::TimeFlag_TEMPO_VALID) != 0)
		{
			info._tempo = vti_ptr->tempo;
		}
		else
		{
			info._tempo_flag = false;
		}
	}
}

// The host numbers its inputs in one flat list, so the plug-in first maps the pin and channel to
// that index.
bool HostDspVst2Linux::is_input_connected(int pin, int chn) const
{
	return _plugin_ptr->isInputConnected(_plugin_ptr->get_input_index(pin, chn));
}

bool HostDspVst2Linux::is_output_connected(int pin, int chn) const
{
	return _plugin_ptr->isOutputConnected(_plugin_ptr->get_output_index(pin, chn));
}

MidiMgr* HostDspVst2Linux::use_midi_interface()
{
	return _plugin_ptr->use_midi_interface();
}

bool HostDspVst2Linux::is_param_free(int index, int priority)
{
	return _plugin_ptr->is_param_free(index, priority);
}

bool HostDspVst2Linux::reserve_param(int index, int priority)
{
	return _plugin_ptr->reserve_param(index, priority);
}

bool HostDspVst2Linux::release_param(int index, int priority)
{
	_plugin_ptr->release_param(index, priority);
	return true;
}

// This route reaches both the plug-in and the host; the next two methods each reach just one of
// them.
bool HostDspVst2Linux::set_param(int index, float val_norm, int priority)
{
	return _plugin_ptr->set_param_pi_and_host(index, val_norm, priority);
}

bool HostDspVst2Linux::set_param_host_only(int index, float val_norm, int priority)
{
	return _plugin_ptr->set_param_host(index, val_norm, priority);
}

bool HostDspVst2Linux::set_param_pi_only(int index, float val_norm, int priority)
{
	return _plugin_ptr->set_param_pi(index, val_norm, priority);
}

void HostDspVst2Linux::set_program(ProgramSlot const& prog, int priority)
{
	_plugin_ptr->set_program_pi_and_host(prog, priority, false, true);
}

void HostDspVst2Linux::take_program(int index)
{
	_plugin_ptr->take_program(index);
}

ParamReorder* HostDspVst2Linux::use_param_reorder()
{
	return &_plugin_ptr->use_param_reorder();
}

// The GUI side has its own entry, update_bank_from_gui(), so the plug-in can tell which side the
// bank comes from.
void HostDspVst2Linux::update_bank(BankManager const& bank)
{
	_plugin_ptr->update_bank_from_dsp(bank);
}

int HostDspVst2Linux::do_start_bkg_thread()
{
	_plugin_ptr->start_bkg_thread();
	return 0;
}

void HostDspVst2Linux::do_stop_bkg_thread()
{
	_plugin_ptr->stop_bkg_thread();
}

std::string HostDspVst2Linux::do_get_plugin_dir()
{
	return _plugin_ptr->get_plugin_dir();
}

}  // namespace mppi
