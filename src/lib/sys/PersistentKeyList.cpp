/*
 * Forwards each call to the Linux implementation, which the constructor creates with the path and
 * the destructor deletes; copying is barred, so it is deleted once.
 */
#include "sys/PersistentKeyList.h"

#include "sys/sys_linux/PersistentKeyListImpl.h"

namespace sys
{

PersistentKeyList::PersistentKeyList(std::string const& path, bool /*flag*/)
:	_impl_ptr(new PersistentKeyListImpl(path))
{
}

PersistentKeyList::~PersistentKeyList()
{
	delete _impl_ptr;
}

int PersistentKeyList::get_key(std::string const& key, std::string& value)
{
	return _impl_ptr->get_key(key, value);
}

int PersistentKeyList::set_key(std::string const& key, std::string const& value)
{
	return _impl_ptr->set_key(key, value);
}

}  // namespace sys
