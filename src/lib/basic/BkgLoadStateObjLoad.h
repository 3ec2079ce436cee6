#pragma once

#include "basic/BkgLoadObjInterface.h"
#include "basic/SharedPtr.h"

#include <cstdint>
#include <map>
#include <set>

namespace basic
{

// The background loader's table entry for one key: the object, the ports that
// use it, whether a load is queued or a notification owed, and the ports that
// missed their last answer to a full ring.
class BkgLoadStateObjLoad
{
public:
	using ClientList = std::set<int>;

	BkgLoadStateObjLoad() = default;
	BkgLoadStateObjLoad(BkgLoadStateObjLoad const&) = default;
	BkgLoadStateObjLoad& operator=(BkgLoadStateObjLoad const&) = default;
	virtual ~BkgLoadStateObjLoad() = default;

	// Takes ownership of a newly created object, releasing what was held.
	void set_object(BkgLoadObjInterface& obj);
	bool has_object() const { return static_cast<bool>(_obj_sptr); }
	BkgLoadObjInterface& use_obj() { return *_obj_sptr; }
	BkgLoadObjInterface const& use_obj() const { return *_obj_sptr; }

	ClientList& use_client_list() { return _client_list; }
	ClientList const& use_client_list() const { return _client_list; }

	// Told the final state once their ring has room.
	ClientList& use_owed_list() { return _owed_list; }
	ClientList const& use_owed_list() const { return _owed_list; }

	// The tag of each client port's newest request, carried by its answers.
	void set_port_tag(int port, uint64_t tag) { _tag_map[port] = tag; }
	uint64_t get_port_tag(int port) const;
	void forget_port_tag(int port) { _tag_map.erase(port); }

	void queue_for_later_loading(bool flag) { _waiting_flag = flag; }
	bool is_waiting_to_be_loaded() const { return _waiting_flag; }
	void request_notification(bool flag) { _notify_flag = flag; }
	bool is_notification_requested() const { return _notify_flag; }

private:
	SharedPtr<BkgLoadObjInterface> _obj_sptr;
	ClientList _client_list;
	ClientList _owed_list;
	std::map<int, uint64_t> _tag_map;
	bool _waiting_flag = false;
	bool _notify_flag = false;
};

}  // namespace basic
