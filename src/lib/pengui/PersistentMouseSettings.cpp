/*
 * Keeps one process-wide mouse setting in memory and mirrors it in the key store under the base
 * path. A getter call reads the store while the cached value is still negative; setting a value
 * also ends that state.
 */
#include "pengui/PersistentMouseSettings.h"

#include "sys/PersistentKeyList.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace pengui
{

char const PersistentMouseSettings::MOUSE_BEHAVIOUR_KEY_0[] = "MouseCompatibility";

PersistentMouseSettings PersistentMouseSettings::_instance;

PersistentMouseSettings& PersistentMouseSettings::get_instance()
{
	return _instance;
}

void PersistentMouseSettings::set_base_path(char const* path)
{
	// A null path becomes an empty one. The cached value stays, so a new path shows at the next
	// fetch or update.
	_base_path = (path != nullptr) ? path : "";
}

void PersistentMouseSettings::set_mouse_behaviour(MouseBehaviour behaviour)
{
	// Set before the store is touched, so a failing write cannot undo it.
	_behaviour = behaviour;
	try
	{
		char txt[16];
		std::snprintf(txt, sizeof(txt), "%d", int(behaviour));
		sys::PersistentKeyList keys(_base_path, false);
		keys.set_key(MOUSE_BEHAVIOUR_KEY_0, txt);
	}
	catch (std::exception const&)
	{
		// The value in memory holds for this run.
	}
}

void PersistentMouseSettings::fetch_mouse_behavior()
{
	bool valid_flag = false;
	long val = 0;
	try
	{
		std::string txt;
		sys::PersistentKeyList keys(_base_path, false);
		if (keys.get_key(MOUSE_BEHAVIOUR_KEY_0, txt) == 0)
		{
			char const* const beg_ptr = txt.c_str();
			char* end_ptr = nullptr;
			errno = 0;
			val = std::strtol(beg_ptr, &end_ptr, 10);
			// Text without a leading number, an out-of-range number, or a value such as 2 is
			// refused.
			valid_flag = (end_ptr != beg_ptr && errno == 0 && (val == 0 || val == 1));
		}
	}
	catch (std::exception const&)
	{
		valid_flag = false;
	}
	if (valid_flag)
	{
		_behaviour = int(val);
	}
	else
	{
		// Also sets _behaviour to 0, so get_mouse_behaviour() does not read again.
		set_mouse_behaviour(MouseBehaviour_DEFAULT);
	}
}

PersistentMouseSettings::MouseBehaviour PersistentMouseSettings::update_mouse_behaviour()
{
	fetch_mouse_behavior();
	return MouseBehaviour(_behaviour);
}

PersistentMouseSettings::MouseBehaviour PersistentMouseSettings::get_mouse_behaviour()
{
	if (_behaviour < 0)
	{
		fetch_mouse_behavior();
	}
	return MouseBehaviour(_behaviour);
}

}  // namespace pengui
