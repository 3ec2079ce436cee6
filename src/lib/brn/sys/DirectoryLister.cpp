/*
 * Fills the list once, at construction, through an implementation object given the path and the
 * list.
 */
#include "brn/sys/DirectoryLister.h"

#include "brn/sys/posix/DirectoryListerImpl.h"

#include <cassert>

namespace brn::sys
{

DirectoryLister::DirectoryLister(std::string const& pathname)
:	_pathname(pathname)
,	_file_list()
,	_impl_aptr(std::make_unique<DirectoryListerImpl>(_pathname, _file_list))
{
	_impl_aptr->collect_files();
}

// Defined here because unique_ptr needs the complete DirectoryListerImpl to delete it.
DirectoryLister::~DirectoryLister() = default;

util::FileDescriptor const& DirectoryLister::operator[](long index) const
{
	assert(index >= 0 && index < get_nbr_elt());
	return _file_list[static_cast<size_t>(index)];
}

}  // namespace brn::sys
