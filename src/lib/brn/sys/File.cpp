/*
 * Forwards the file operations to a FileImpl that lives exactly as long as its File, which keeps
 * the system-specific part out of the public header.
 */
#include "brn/sys/File.h"

#include "brn/sys/posix/FileImpl.h"

namespace brn::sys
{

File::File()
:	_impl_ptr(new FileImpl)
{
}

File::~File()
{
	delete _impl_ptr;
}

// Read, write and create give 1 | 2 | 4 = 7. Combinations are not checked here, so write without
// read yields 2 alone.
long File::make_flags(bool read_flag, bool write_flag, bool create_flag, bool erase_flag)
{
	return (read_flag ? long(Flag_READ) : 0L)
	     | (write_flag ? long(Flag_WRITE) : 0L)
	     | (create_flag ? long(Flag_CREATE) : 0L)
	     | (erase_flag ? long(Flag_ERASE) : 0L);
}

int File::open(char const* path, long flags)
{
	return _impl_ptr->open(path, flags);
}

int File::read(unsigned char* buf_ptr, long nbr_bytes)
{
	return _impl_ptr->read(buf_ptr, nbr_bytes);
}

int File::write(unsigned char const* buf_ptr, long nbr_bytes)
{
	return _impl_ptr->write(buf_ptr, nbr_bytes);
}

int File::get_length(long long& length) const
{
	return _impl_ptr->get_length(length);
}

int File::get_sys_error() const
{
	return _impl_ptr->get_sys_error();
}

int File::close()
{
	return _impl_ptr->close();
}

}  // namespace brn::sys
