#pragma once

#include "basic/BkgLoadObjInfoInterface.h"

#include <cstdint>

namespace basic
{

// An object that the background loader creates, loads and shares. Its key is its
// own identity; its handle is what clients receive and the loader passes on
// unchanged.
class BkgLoadObjInterface : public BkgLoadObjInfoInterface
{
public:
	enum State : int32_t
	{
		State_INVALID = -1,
		State_MISSING = 0,
		State_LOADING,
		State_AVAILABLE,
		State_FAILED
	};

	// Take new loading parameters before a retry.
	void change_loading_info(BkgLoadObjInfoInterface& info) { do_change_loading_info(info); }
	State get_state() const { return do_get_state(); }
	void* get_handle() { return do_get_handle(); }
	// Loads now, or starts a load; the state tells the outcome.
	void load() { do_load(); }

	static bool is_final_state(State state);
	// Writes at most max_len characters and a terminator: buf holds max_len + 1 bytes.
	static void print_state(char* buf, long max_len, State state);

private:
	virtual void do_change_loading_info(BkgLoadObjInfoInterface& info) = 0;
	virtual State do_get_state() const = 0;
	virtual void* do_get_handle() = 0;
	virtual void do_load() = 0;
};

}  // namespace basic
