#pragma once

#include <cstdio>
#include <string>

namespace brn::sys
{

// Platform part of a File: a stdio stream over a descriptor. The file is open
// exactly when the stream is present.
class FileImpl
{
public:
	FileImpl() = default;
	virtual ~FileImpl();

	FileImpl(FileImpl const&) = delete;
	FileImpl& operator=(FileImpl const&) = delete;

	int open(char const* path, long flags);
	int read(unsigned char* buf_ptr, long nbr_bytes);
	int write(unsigned char const* buf_ptr, long nbr_bytes);
	int get_length(long long& length) const;
	int get_sys_error() const { return _sys_err; }
	int close();

private:
	static int check_flags(long flags);
	static int open_locked(char const* path, int os_flags, bool erase_flag);

	std::string _path;
	std::FILE* _stream_ptr = nullptr;
	long _flags = 0;
	int _sys_err = 0;
};

}  // namespace brn::sys
