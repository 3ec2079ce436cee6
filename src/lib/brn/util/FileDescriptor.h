/*
 * Carries a file's name, dates, length and attributes as one copyable value. The attributes come
 * in as a bit mask, which make_flags() can build, and are held as separate booleans behind the
 * getters. Once built, a descriptor changes only by assignment.
 */
#pragma once

#include "brn/sys/UtcTime.h"

#include <string>

namespace brn::util
{

// Description of one file-system object as it was when it was read; no setters.
class FileDescriptor
{
public:
	// One bit per value, so that flags combine with | and are tested with &.
	enum Flag
	{
		Flag_DIRECTORY = 1 << 0,
		Flag_READ_ONLY = 1 << 1,
		Flag_HIDDEN = 1 << 2,
		Flag_SYSTEM = 1 << 3
	};

	FileDescriptor(std::string const& name, sys::UtcTime const& creation, sys::UtcTime const& modification, long long length, long flags);
	FileDescriptor(FileDescriptor const& other) = default;
	virtual ~FileDescriptor() = default;

	FileDescriptor& operator=(FileDescriptor const& other) = default;

	static long make_flags(bool directory, bool read_only, bool hidden, bool system);

	std::string get_name() const { return _name; }
	// The reference is to the member itself: it must not outlive the descriptor, and it shows the
	// new date after an assignment.
	sys::UtcTime const& get_creation_date() const { return _creation_date; }
	sys::UtcTime const& get_modification_date() const { return _modification_date; }
	long long get_length() const { return _length; }
	bool is_directory() const { return _directory_flag; }
	bool is_read_only() const { return _read_only_flag; }
	bool is_hidden() const { return _hidden_flag; }
	bool is_system() const { return _system_flag; }

private:
	std::string _name;
	sys::UtcTime _creation_date;
	sys::UtcTime _modification_date;
	long long _length;
	bool _directory_flag;
	bool _read_only_flag;
	bool _hidden_flag;
	bool _system_flag;
};

}  // namespace brn::util
