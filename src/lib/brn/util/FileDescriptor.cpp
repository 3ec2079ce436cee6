/*
 * Unpacks a flag word into the four booleans a descriptor keeps, and packs four booleans into such
 * a word with the same bits.
 */
#include "brn/util/FileDescriptor.h"

namespace brn::util
{

// Bits of flags outside the four tested here are ignored.
FileDescriptor::FileDescriptor(std::string const& name, sys::UtcTime const& creation, sys::UtcTime const& modification, long long length, long flags)
:	_name(name)
,	_creation_date(creation)
,	_modification_date(modification)
,	_length(length)
,	_directory_flag((flags & Flag_DIRECTORY) != 0)
,	_read_only_flag((flags & Flag_READ_ONLY) != 0)
,	_hidden_flag((flags & Flag_HIDDEN) != 0)
,	_system_flag((flags & Flag_SYSTEM) != 0)
{
}

long FileDescriptor::make_flags(bool directory, bool read_only, bool hidden, bool system)
{
	// A hidden directory gives 1 | 4 = 5.
	return (directory ? Flag_DIRECTORY : 0)
	     | (read_only ? Flag_READ_ONLY : 0)
	     | (hidden ? Flag_HIDDEN : 0)
	     | (system ? Flag_SYSTEM : 0);
}

}  // namespace brn::util
