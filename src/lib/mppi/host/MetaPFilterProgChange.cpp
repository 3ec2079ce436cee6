/*
 * Passes the program number to the requester; with none set, it still answers 1.
 */
#include "mppi/host/MetaPFilterProgChange.h"

#include "mppi/host/MetaPLoaderReqInterface.h"

namespace mppi
{

int MetaPFilterProgChange::do_send_midi_program_change(int /*chn*/, long program)
{
	if (_req_ptr != nullptr)
	{
		_req_ptr->load_metapatch_req(int(program));
	}
	return 1;
}

}  // namespace mppi
