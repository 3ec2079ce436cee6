/*
 * Holds two modes in atomics and mirrors them in the persistent key store. init takes over stored
 * texts it recognizes and otherwise writes the current mode; the setters write first and adopt the
 * mode on success. Store failures are logged and become -1. The base path is shared by the class,
 * behind a mutex.
 */
#include "mppi/midi/PersistentMidiSettings.h"

#include "basic/str_fnc.h"
#include "brn/zlog/LogMsg.h"
#include "sys/PersistentKeyList.h"

#include <exception>
#include <mutex>

namespace mppi
{

namespace
{

typedef brn::zlog::Debugger Dbg;

std::mutex g_base_path_mutex;
std::string g_base_path = "Brantel";

// -1 when the store cannot be reached (an invalid node path included).
int read_key(std::string const& node, const char* key, std::string& value)
{
	try
	{
		sys::PersistentKeyList list(node, false);
		return list.get_key(key, value);
	}
	catch (std::exception const& e)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "PersistentMidiSettings: cannot read \"%1%\": %2%", key, e.what());
	}
	return -1;
}

}  // namespace

const char PersistentMidiSettings::KEY_NRPN_COMPAT_0[] = "NRPN Compatibility";
const char PersistentMidiSettings::KEY_AUTOBIND_MODE_0[] = "Autobind Mode";

std::atomic<int> PersistentMidiSettings::_default_compat { NrpnCompatibility_STANDARD };

PersistentMidiSettings::PersistentMidiSettings()
:	_nrpn_compat(_default_compat.load())
,	_key_path(get_base_path() + "/")
{
}

void PersistentMidiSettings::init(const char* path)
{
	// Also builds _key_path, which set_nrpn_compatibility uses later.
	init_nrpn_compatibility(path);
	init_autobind_mode();
	// Set whatever the store answered: the flag tells that init ran, not that the keys were read.
	_init_flag = true;
}

PersistentMidiSettings::NrpnCompatibility PersistentMidiSettings::get_nrpn_compatibility() const
{
	// Relaxed order is enough, as each mode stands alone and publishes no other data.
	return NrpnCompatibility(_nrpn_compat.load(std::memory_order_relaxed));
}

PersistentMidiSettings::AutobindMode PersistentMidiSettings::get_autobind_mode() const
{
	return AutobindMode(_autobind_mode.load(std::memory_order_relaxed));
}

int PersistentMidiSettings::set_nrpn_compatibility(NrpnCompatibility compat)
{
	const int ret = write_mode(_key_path, KEY_NRPN_COMPAT_0, compat);
	if (ret == 0)
	{
		_nrpn_compat.store(compat, std::memory_order_relaxed);
	}
	return ret;
}

int PersistentMidiSettings::set_autobind_mode(AutobindMode mode)
{
	// The base path is fetched anew here, while the NRPN key uses the path fixed by init; a later
	// set_base_path moves this key alone.
	const int ret = write_mode(get_base_path(), KEY_AUTOBIND_MODE_0, mode);
	if (ret == 0)
	{
		_autobind_mode.store(mode, std::memory_order_relaxed);
	}
	return ret;
}

void PersistentMidiSettings::set_default_compatibility(NrpnCompatibility compat)
{
	_default_compat.store(compat);
}

void PersistentMidiSettings::set_base_path(const char* path)
{
	std::lock_guard<std::mutex> lock(g_base_path_mutex);
	// A std::string cannot be built from a null pointer, so null becomes an empty path.
	g_base_path = (path != nullptr) ? path : "";
}

std::string PersistentMidiSettings::get_base_path()
{
	std::lock_guard<std::mutex> lock(g_base_path_mutex);
	// The copy is made while the lock is held, so the caller never sees a half-changed string.
	return g_base_path;
}

void PersistentMidiSettings::init_nrpn_compatibility(const char* path)
{
	_key_path = get_base_path() + "/" + ((path != nullptr) ? path : "");
	init_mode(_key_path, KEY_NRPN_COMPAT_0, _nrpn_compat);
}

void PersistentMidiSettings::init_autobind_mode()
{
	init_mode(get_base_path(), KEY_AUTOBIND_MODE_0, _autobind_mode);
}

int PersistentMidiSettings::init_mode(std::string const& node, const char* key, std::atomic<int>& mode)
{
	std::string value;
	if (read_key(node, key, value) == 0)
	{
		// strcmp_ci is taken as true on a match, the reverse of the C strcmp.
		if (basic::strcmp_ci(value.c_str(), "0"))
		{
			mode.store(0);
			return 0;
		}
		if (basic::strcmp_ci(value.c_str(), "1"))
		{
			mode.store(1);
			return 0;
		}
	}
	// Reached on a failed read or another text, such as "2"; the mode in memory stays and replaces
	// it.
	return write_mode(node, key, mode.load());
}

int PersistentMidiSettings::write_mode(std::string const& node, const char* key, int mode)
{
	try
	{
		sys::PersistentKeyList list(node, false);
		// Any mode other than 0 is stored as "1".
		if (list.set_key(key, (mode == 0) ? "0" : "1") == 0)
		{
			return 0;
		}
	}
	catch (std::exception const& e)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "PersistentMidiSettings: cannot write \"%1%\": %2%", key, e.what());
		return -1;
	}
	// Reached when set_key reports failure without throwing.
	BRN_ZLOG(Dbg::Level_ERROR, "PersistentMidiSettings: cannot write \"%1%\".", key);
	return -1;
}

}  // namespace mppi
