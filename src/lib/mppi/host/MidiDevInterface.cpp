/*
 * Supplies the defaults for a device without settings or set-up of its own; attaching to a manager
 * copies pointers that later manager changes do not update.
 */
#include "mppi/host/MidiDevInterface.h"

#include "mppi/midi/MidiMgr.h"

namespace mppi
{

int MidiDevInterface::save_settings(basic::ConfKeyMulti& /*key*/)
{
	return 0;
}

int MidiDevInterface::load_settings(basic::ConfKeyMulti const& /*key*/)
{
	return 0;
}

int MidiDevInterface::init()
{
	return 0;
}

void MidiDevInterface::restore()
{
}

void MidiDevInterface::set_midi_mgr(MidiMgr& mgr)
{
	_midi_mgr_ptr = &mgr;
	_dsp_ptr = mgr.use_dsp();
	_midi_client_ptr = mgr.use_midi_client();
}

}  // namespace mppi
