/*
 * Gives file references value semantics over a heap-allocated implementation: construction,
 * copying and assignment clone it, the destructor deletes it, and queries are forwarded to it.
 * Ordering and equality go through save(), so two references compare by their saved bytes, not by
 * their path text.
 */
#include "brn/sys/FileRef.h"

#include "brn/sys/posix/FileRefImpl.h"

#include <algorithm>

namespace brn::sys
{

// The caller keeps its own object; impl_ptr must not be null, as it is dereferenced at once to
// clone it.
FileRef::FileRef(FileRefImpl const* impl_ptr)
:	_impl_ptr(impl_ptr->clone())
{
}

FileRef::FileRef(FileRef const& other)
:	_impl_ptr(other._impl_ptr->clone())
{
}

FileRef::~FileRef()
{
	delete _impl_ptr;
}

FileRef& FileRef::operator=(FileRef const& other)
{
	if (&other != this)
	{
		// Cloned before the delete, so a clone that throws leaves this reference with its old
		// implementation.
		FileRefImpl* new_ptr = other._impl_ptr->clone();
		delete _impl_ptr;
		_impl_ptr = new_ptr;
	}
	return *this;
}

bool FileRef::is_directory() const
{
	return _impl_ptr->is_directory();
}

bool FileRef::is_hidden() const
{
	return _impl_ptr->is_hidden();
}

bool FileRef::is_read_only() const
{
	return _impl_ptr->is_read_only();
}

std::string FileRef::get_name() const
{
	return _impl_ptr->get_name();
}

util::FileDescriptor const& FileRef::get_info() const
{
	return _impl_ptr->get_info();
}

void FileRef::update_info()
{
	_impl_ptr->update_info();
}

void FileRef::save(AliasData& data) const
{
	_impl_ptr->save(data);
}

std::string FileRef::to_utf8_path() const
{
	return _impl_ptr->to_fopen();
}

FsRef const* FileRef::get_fs_ref() const
{
	return _impl_ptr->get_fs_ref();
}

bool FileRef::operator<(FileRef const& other) const
{
	AliasData lhs;
	AliasData rhs;
	save(lhs);
	other.save(rhs);
	// A form that is a prefix of the other sorts first: {1, 2} comes before {1, 2, 0}.
	return std::lexicographical_compare(lhs.begin(), lhs.end(), rhs.begin(), rhs.end());
}

bool FileRef::operator==(FileRef const& other) const
{
	AliasData lhs;
	AliasData rhs;
	save(lhs);
	other.save(rhs);
	return lhs == rhs;
}

bool FileRef::operator!=(FileRef const& other) const
{
	return !(*this == other);
}

}  // namespace brn::sys
