/*
 * Serves requests from numbered ports out of one table of shared objects. Each pass drains the
 * request rings, drops the entries that no port uses, then runs a limited number of queued loads
 * and tells the clients how they ended. The steps meet only in the table entry: a request joins
 * the client list and raises the waiting and notification flags, and the later steps act on them.
 * An answer that finds a full ring leaves its port in the owed list, to be tried again in a later
 * pass.
 */
#include "basic/BkgLoader.h"

#include <cassert>
#include <iterator>
#include <memory>
#include <utility>

namespace basic
{

BkgLoader::BkgLoader(int nbr_ports)
:	_nbr_ports(nbr_ports)
{
	_port_arr.resize(static_cast<size_t>(nbr_ports));
}

BkgLoader::~BkgLoader()
{
	// Objects first: their handles may point into what the clients still hold.
	_table.clear();
	_port_arr.clear();
}

void BkgLoader::attach_loader_factory(BkgLoadObjFactoryInterface& factory)
{
	_factory_ptr = &factory;
}

void BkgLoader::set_max_op_per_process(int max_op)
{
	_max_op_per_process = max_op;
}

void BkgLoader::process()
{
	// Messages come first, so a release and a new use of one key in the same pass cancel out
	// before destruction. Destruction precedes loading, so an object that nobody wants any more
	// costs no load.
	process_read_message_queue();
	process_destroy();
	process_load();
}

void BkgLoader::process_read_message_queue()
{
	for (int port = 0; port < _nbr_ports; ++port)
	{
		BkgLoadBidiPort::Fifo& fifo = _port_arr[port].use_cli_to_svr();
		BkgLoadMsg msg;
		// One port is drained before the next is looked at: messages keep their order within a
		// port, not between ports.
		while (fifo.pop(msg))
		{
			process_message(port, msg);
		}
	}
}

void BkgLoader::process_message(int port, BkgLoadMsg& msg)
{
	switch (msg._type)
	{
	case BkgLoadMsg::Type_CLI_USE:
		process_message_cli_use(port, *msg._content._cli_use._info_ptr, msg._content._cli_use._tag);
		break;
	case BkgLoadMsg::Type_CLI_RELEASE:
		process_message_cli_release(port, msg._content._cli_release._key);
		break;
	case BkgLoadMsg::Type_CLI_GET_STATE_OBJ:
		process_message_cli_get_state_obj(port, msg._content._cli_get_state_obj._key);
		break;
	default:
		// Unknown kinds are dropped.
		break;
	}
}

void BkgLoader::process_message_cli_use(int port, BkgLoadObjInfoInterface& info, BkgLoadTag tag)
{
	const long key = info.get_key();

	auto it = _table.find(key);
	if (it == _table.end())
	{
		assert(_factory_ptr != nullptr);
		// Made before the entry exists: a factory that throws or gives nothing
		// leaves no entry without an object.
		std::unique_ptr<BkgLoadObjInterface> obj_aptr(_factory_ptr->create(info));
		if (!obj_aptr)
		{
			BkgLoadMsg reply = BkgLoadMsg::make_svr_use_ack(key, BkgLoadObjInterface::State_INVALID, nullptr, tag);
			send_reply(port, reply);
			return;
		}
		BkgLoadStateObjLoad fresh;
		fresh.set_object(*obj_aptr.release());
		it = _table.emplace(key, std::move(fresh)).first;
	}
	BkgLoadStateObjLoad& entry = it->second;
	BkgLoadObjInterface& obj = entry.use_obj();

	// State and handle are read before the parameters change, so the acknowledgement tells what
	// the request found. A retry of a failed object is acknowledged as FAILED, and LOADING follows
	// once the load runs.
	const BkgLoadObjInterface::State state = obj.get_state();
	void* handle = (state == BkgLoadObjInterface::State_AVAILABLE) ? obj.get_handle() : nullptr;
	BkgLoadMsg reply = BkgLoadMsg::make_svr_use_ack(key, state, handle, tag);

	// Only the request that queues the retry changes the parameters; later ones find the waiting
	// flag up and leave them alone.
	if (state == BkgLoadObjInterface::State_FAILED && !entry.is_waiting_to_be_loaded())
	{
		obj.change_loading_info(info);
	}
	if (state == BkgLoadObjInterface::State_MISSING || state == BkgLoadObjInterface::State_FAILED)
	{
		entry.queue_for_later_loading(true);
		entry.request_notification(true);
	}
	// List and tags are keyed by port: a port that asks twice for a key counts once, its newer tag
	// replaces the older, and a single release ends its use.
	entry.use_client_list().insert(port);
	entry.set_port_tag(port, tag);

	// A lost answer would leave the client waiting for ever.
	if (! send_reply(port, reply))
	{
		entry.use_owed_list().insert(port);
	}
}

void BkgLoader::process_message_cli_release(int port, long key)
{
	const auto it = _table.find(key);
	if (it != _table.end())
	{
		it->second.use_client_list().erase(port);
		it->second.use_owed_list().erase(port);
		it->second.forget_port_tag(port);
	}
}

void BkgLoader::process_message_cli_get_state_obj(int port, long key)
{
	const auto it = _table.find(key);
	// A port that is not a client of the key gets no answer at all.
	if (it == _table.end() || it->second.use_client_list().count(port) == 0)
	{
		return;
	}
	BkgLoadMsg reply = BkgLoadMsg::make_svr_state_obj(key, it->second.use_obj().get_state(), it->second.get_port_tag(port));
	send_reply(port, reply);
}

void BkgLoader::process_destroy()
{
	for (auto it = _table.begin(); it != _table.end(); )
	{
		if (it->second.use_client_list().empty())
		{
			it = _table.erase(it);
		}
		else
		{
			++it;
		}
	}
}

void BkgLoader::process_load()
{
	int nbr_loads = 0;
	auto it = _table.begin();
	// Entries are visited from the lowest key up, and those without a queued load do not count.
	// With a limit of 1 and loads queued for keys 3 and 8, this pass loads 3 and stops;
	// notifications for entries behind 3 also wait for a later pass.
	while (it != _table.end() && nbr_loads < _max_op_per_process)
	{
		bool loaded = false;
		process_one_operation(it, loaded);
		if (loaded)
		{
			++nbr_loads;
		}
	}
}

void BkgLoader::process_one_operation(Table::iterator& it, bool& loaded)
{
	BkgLoadStateObjLoad& entry = it->second;
	BkgLoadObjInterface& obj = entry.use_obj();

	loaded = false;
	if (entry.is_waiting_to_be_loaded())
	{
		// LOADING must go out before load(), which may reach a final state at once. The broadcast
		// lowers the notification flag, so it is raised again below for the final state.
		broadcast_notification(entry, BkgLoadObjInterface::State_LOADING);
		obj.load();
		entry.queue_for_later_loading(false);
		entry.request_notification(true);
		loaded = true;
	}
	// Entries with nothing queued come here too, which is how a load that ends after its load()
	// call has returned gets reported.
	if (BkgLoadObjInterface::is_final_state(obj.get_state()))
	{
		if (entry.is_notification_requested())
		{
			broadcast_notification(entry, BkgLoadObjInterface::State_INVALID);
		}
		send_owed_notification(entry);
	}

	++it;
}

void BkgLoader::broadcast_notification(BkgLoadStateObjLoad& entry, BkgLoadObjInterface::State state)
{
	BkgLoadObjInterface& obj = entry.use_obj();
	// INVALID asks for the object's current state; it is replaced before anything is sent.
	if (state == BkgLoadObjInterface::State_INVALID)
	{
		state = obj.get_state();
	}
	const bool final_flag = BkgLoadObjInterface::is_final_state(state);
	for (const int port : entry.use_client_list())
	{
		const bool sent_flag = send_notification(entry, port, state);
		// A missed LOADING is made good by the final state that follows.
		if (sent_flag && final_flag)
		{
			entry.use_owed_list().erase(port);
		}
		else if (final_flag)
		{
			entry.use_owed_list().insert(port);
		}
	}
	entry.request_notification(false);
}

void BkgLoader::send_owed_notification(BkgLoadStateObjLoad& entry)
{
	BkgLoadStateObjLoad::ClientList& owed = entry.use_owed_list();
	const BkgLoadObjInterface::State state = entry.use_obj().get_state();
	for (auto it = owed.begin(); it != owed.end(); )
	{
		// A port leaves the list only when its message went into the ring. The caller makes sure
		// that the state is final.
		it = send_notification(entry, *it, state) ? owed.erase(it) : std::next(it);
	}
}

bool BkgLoader::send_notification(BkgLoadStateObjLoad& entry, int port, BkgLoadObjInterface::State state)
{
	BkgLoadObjInterface& obj = entry.use_obj();
	const BkgLoadTag tag = entry.get_port_tag(port);
	// AVAILABLE needs the ready message, since the state message carries no handle.
	BkgLoadMsg msg = (state == BkgLoadObjInterface::State_AVAILABLE)
		? BkgLoadMsg::make_svr_ready(obj.get_key(), obj.get_handle(), tag)
		: BkgLoadMsg::make_svr_state_obj(obj.get_key(), state, tag);
	return send_reply(port, msg);
}

bool BkgLoader::send_reply(int port, BkgLoadMsg& msg)
{
	// A full ring drops the message.
	return _port_arr[port].use_svr_to_cli().push(msg);
}

}  // namespace basic
