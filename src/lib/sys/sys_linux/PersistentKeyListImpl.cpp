/*
 * Forwards reads and writes of a key to the key manager, adding the node's own path, and returns
 * its result unchanged.
 */
#include "sys/sys_linux/PersistentKeyListImpl.h"

#include "sys/sys_linux/RegistryKeyManager.h"

namespace sys
{

int PersistentKeyListImpl::get_key(std::string const& key, std::string& value)
{
	return RegistryKeyManager::use_instance().get_key(_path, key, value);
}

int PersistentKeyListImpl::set_key(std::string const& key, std::string const& value)
{
	return RegistryKeyManager::use_instance().set_key(_path, key, value);
}

}  // namespace sys
