#pragma once

#include "brn/archi/def.h"

#include <list>
#include <string>
#include <vector>

namespace brn::util
{
class FileDescriptor;
}

namespace brn::sys
{

class FileRefImpl;
class FsRef;

// Reference to one existing file or folder by the platform's file identity.
// Owns its implementation exclusively: copies are independent. The description
// is cached and rebuilt only by update_info() or in a fresh copy, so const calls
// change the cache: one thread at a time per object.
class FileRef
{
public:
	typedef std::vector<archi::UByte> AliasData;

	explicit FileRef(FileRefImpl const* impl_ptr);
	FileRef(FileRef const& other);
	virtual ~FileRef();

	FileRef& operator=(FileRef const& other);

	bool is_directory() const;
	bool is_hidden() const;
	bool is_read_only() const;
	std::string get_name() const;

	// Valid until the next refresh of this reference.
	util::FileDescriptor const& get_info() const;
	void update_info();

	// Replaces data with the persistent form (see FileRefImpl::save).
	void save(AliasData& data) const;

	// Absolute POSIX path, UTF-8, no trailing separator. Throws std::runtime_error
	// when the object is gone.
	std::string to_utf8_path() const;

	FsRef const* get_fs_ref() const;

	// Compare the persistent forms byte-wise.
	bool operator<(FileRef const& other) const;
	bool operator==(FileRef const& other) const;
	bool operator!=(FileRef const& other) const;

private:
	FileRefImpl* _impl_ptr;
};

typedef std::list<FileRef> FileRefList;

}  // namespace brn::sys
