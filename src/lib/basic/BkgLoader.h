#pragma once

#include "basic/BkgLoadBidiPort.h"
#include "basic/BkgLoadMsg.h"
#include "basic/BkgLoadObjFactoryInterface.h"
#include "basic/BkgLoadObjInterface.h"
#include "basic/BkgLoadStateObjLoad.h"
#include "basic/DynArray.h"

#include <map>

namespace basic
{

// Small server that creates, loads, shares and destroys objects for clients
// that talk to it only through their numbered ports. Every creation, load,
// notification and destruction happens inside process(), on the owner's thread,
// so the loading work per call is bounded by the maximum number of loads.
//
// Client protocol, on its own port:
// - push Type_CLI_USE with an info object; answers: one Type_SVR_USE_ACK, then,
//   when a load was queued, Type_SVR_STATE_OBJ with State_LOADING and at the end
//   Type_SVR_READY (handle) or Type_SVR_STATE_OBJ with State_FAILED; a port
//   whose ring was too full for an answer is sent the final state in a later
//   pass, so it may hear a final state more than once; the acknowledgement
//   carries the request's tag, every later answer the tag of the port's
//   newest request of the key;
// - push Type_CLI_RELEASE with the key to stop using it (drop the handle first);
// - push Type_CLI_GET_STATE_OBJ with the key to get a Type_SVR_STATE_OBJ.
class BkgLoader
{
public:
	using Table = std::map<long, BkgLoadStateObjLoad>;

	explicit BkgLoader(int nbr_ports);
	virtual ~BkgLoader();

	BkgLoader(BkgLoader const&) = delete;
	BkgLoader& operator=(BkgLoader const&) = delete;

	// Not owned; must outlive every process() that may create objects.
	void attach_loader_factory(BkgLoadObjFactoryInterface& factory);
	void set_max_op_per_process(int max_op);
	int get_max_op_per_process() const { return _max_op_per_process; }
	int get_nbr_ports() const { return _nbr_ports; }

	// index in [0, nbr_ports), not checked.
	BkgLoadBidiPort& use_port(int index) { return _port_arr[index]; }
	BkgLoadBidiPort const& use_port(int index) const { return _port_arr[index]; }

	void process();

	// The steps of process().
	void process_read_message_queue();
	void process_message(int port, BkgLoadMsg& msg);
	void process_message_cli_use(int port, BkgLoadObjInfoInterface& info, BkgLoadTag tag);
	void process_message_cli_release(int port, long key);
	void process_message_cli_get_state_obj(int port, long key);
	void process_destroy();
	void process_load();
	void process_one_operation(Table::iterator& it, bool& loaded);
	void broadcast_notification(BkgLoadStateObjLoad& entry, BkgLoadObjInterface::State state);
	void send_owed_notification(BkgLoadStateObjLoad& entry);
	bool send_notification(BkgLoadStateObjLoad& entry, int port, BkgLoadObjInterface::State state);
	bool send_reply(int port, BkgLoadMsg& msg);

	// Read-only view for the owner's diagnostics.
	Table const& use_table() const { return _table; }

private:
	int _nbr_ports;
	int _max_op_per_process = 1;
	BkgLoadObjFactoryInterface* _factory_ptr = nullptr;
	DynArray<BkgLoadBidiPort> _port_arr;
	Table _table;
};

}  // namespace basic
