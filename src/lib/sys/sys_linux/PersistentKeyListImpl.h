#pragma once

#include <string>

namespace sys
{

// Node of the key store on this system; the key manager does the file work.
class PersistentKeyListImpl
{
public:
	explicit PersistentKeyListImpl(std::string const& path) : _path(path) {}
	virtual ~PersistentKeyListImpl() = default;

	int get_key(std::string const& key, std::string& value);
	int set_key(std::string const& key, std::string const& value);

private:
	std::string _path;
};

}  // namespace sys
