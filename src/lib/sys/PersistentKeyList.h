#pragma once

#include <string>

namespace sys
{

class PersistentKeyListImpl;

// Small per-user values that outlive every instance and host, kept under a
// node path of the user's Preferences folder (for example "Brantel/Plexivo").
// Key names are case-insensitive. Not for frequent use: every call goes to
// the disk.
class PersistentKeyList
{
public:
	// The flag has no effect.
	PersistentKeyList(std::string const& path, bool flag);
	~PersistentKeyList();

	PersistentKeyList(PersistentKeyList const&) = delete;
	PersistentKeyList& operator=(PersistentKeyList const&) = delete;

	// 0 and the value, or -1 when the key is not stored (value unchanged).
	// An invalid node path throws std::runtime_error.
	int get_key(std::string const& key, std::string& value);
	// 0 once stored, -1 when it could not be stored.
	int set_key(std::string const& key, std::string const& value);

private:
	PersistentKeyListImpl* _impl_ptr;
};

}  // namespace sys
