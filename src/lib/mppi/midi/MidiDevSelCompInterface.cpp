/*
 * Routes device calls by id: a successful scan records the range of ids this back end owns, and
 * the configure and select calls compare their id with it. Until a scan succeeds the start is -1,
 * so no id matches.
 */
#include "mppi/midi/MidiDevSelCompInterface.h"

#include "mppi/midi/MidiDevSelDispatcher.h"

namespace mppi
{

void MidiDevSelCompInterface::restore()
{
	do_restore();
	_start_id_in = -1;
	_nbr_dev_in = 0;
	_start_id_out = -1;
	_nbr_dev_out = 0;
}

int MidiDevSelCompInterface::scan_dev_in(int start_id)
{
	const int ret = do_scan_dev_in(start_id);
	if (ret == 0)
	{
		_start_id_in = start_id;
		// The back end's devices are those added since start_id: if the list grew from 2 to 5, it
		// owns 3, ids 2 to 4.
		_nbr_dev_in = (_dispatcher_ptr != nullptr) ? _dispatcher_ptr->get_nbr_dev_in() - start_id : 0;
	}
	return ret;
}

int MidiDevSelCompInterface::scan_dev_out(int start_id)
{
	const int ret = do_scan_dev_out(start_id);
	if (ret == 0)
	{
		_start_id_out = start_id;
		_nbr_dev_out = (_dispatcher_ptr != nullptr) ? _dispatcher_ptr->get_nbr_dev_out() - start_id : 0;
	}
	return ret;
}

int MidiDevSelCompInterface::configure_dev_in(int id)
{
	return is_in_range(id, _start_id_in, _nbr_dev_in) ? do_configure_dev_in(id) : 0;
}

int MidiDevSelCompInterface::configure_dev_out(int id)
{
	return is_in_range(id, _start_id_out, _nbr_dev_out) ? do_configure_dev_out(id) : 0;
}

int MidiDevSelCompInterface::select_dev_in(int id, MidiInInterface*& dev)
{
	// Id -1 is in no range, so selecting it makes each back end let go of its device.
	return is_in_range(id, _start_id_in, _nbr_dev_in) ? do_select_dev_in(id, dev) : do_remove_dev_in();
}

int MidiDevSelCompInterface::select_dev_out(int id, MidiOutInterface*& dev)
{
	return is_in_range(id, _start_id_out, _nbr_dev_out) ? do_select_dev_out(id, dev) : do_remove_dev_out();
}

}  // namespace mppi
