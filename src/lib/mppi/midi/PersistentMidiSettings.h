#pragma once

#include <atomic>
#include <string>

namespace mppi
{

// Two MIDI preferences of the machine, kept in the persistent key store as
// the texts "0" and "1": the NRPN compatibility of one plug-in (under the
// root path and the plug-in's name) and the auto-bind mode shared by every
// plug-in of the root path. The modes are read from the MIDI and host
// threads while the main thread may change them.
class PersistentMidiSettings
{
public:
	enum NrpnCompatibility
	{
		// Controllers 99/98 and 101/100 carry the lower/upper 7 bits.
		NrpnCompatibility_SWAPPED = 0,
		// 99 and 101 carry the upper 7 bits, 98 and 100 the lower.
		NrpnCompatibility_STANDARD = 1
	};

	enum AutobindMode
	{
		// Learning ends after one binding.
		AutobindMode_ONCE = 0,
		// Learning stays armed; each controller moved takes the binding over.
		AutobindMode_KEEP = 1
	};

	static const char KEY_NRPN_COMPAT_0[];
	static const char KEY_AUTOBIND_MODE_0[];

	PersistentMidiSettings();
	PersistentMidiSettings(PersistentMidiSettings const&) = delete;
	PersistentMidiSettings& operator=(PersistentMidiSettings const&) = delete;

	// path: the plug-in's name. Reads both keys, writing the current mode
	// where a key is missing or holds another text.
	void init(const char* path);
	bool init_check() const { return _init_flag; }
	void restore() { _init_flag = false; }

	NrpnCompatibility get_nrpn_compatibility() const;
	AutobindMode get_autobind_mode() const;
	// Write the key, then adopt the mode only when it was stored: 0, or -1.
	int set_nrpn_compatibility(NrpnCompatibility compat);
	int set_autobind_mode(AutobindMode mode);

	// Class-wide, for the settings made afterwards; main thread, at start.
	static void set_default_compatibility(NrpnCompatibility compat);
	static void set_base_path(const char* path);
	static std::string get_base_path();

private:
	void init_nrpn_compatibility(const char* path);
	void init_autobind_mode();
	static int init_mode(std::string const& node, const char* key, std::atomic<int>& mode);
	static int write_mode(std::string const& node, const char* key, int mode);

	std::atomic<int> _nrpn_compat;
	std::atomic<int> _autobind_mode { AutobindMode_KEEP };
	bool _init_flag = false;
	std::string _key_path;

	static std::atomic<int> _default_compat;
};

}  // namespace mppi
