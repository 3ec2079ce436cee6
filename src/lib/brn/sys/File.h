#pragma once

namespace brn::sys
{

class FileImpl;

// A byte file opened by path, read and written in blocks. Every call returns 0
// or one of the codes below, and logs its failure once; the object stays usable
// (a failed open leaves it as it was, a failed read or write leaves it open at
// the position reached).
//
// Opening for writing also takes an exclusive advisory lock on the whole file,
// without waiting: a file that another open file holds locked is refused. The
// last path component is never followed when it is a symbolic link.
// One thread at a time per object.
class File
{
public:
	enum Flag : long
	{
		Flag_READ = 1,
		Flag_WRITE = 2,   // implies read
		Flag_CREATE = 4,  // needs write
		Flag_ERASE = 8    // cut to length 0 at open; needs write
	};

	enum Err
	{
		Err_NOT_OPEN = -2999,       // read, write, get_length
		Err_OPEN = -2998,           // every refusal or failure of open
		Err_CLOSE = -2997,          // not open, or the stream did not close
		Err_READ = -2996,           // the read failed before the end of the file
		Err_READ_PAST_END = -2995,
		Err_WRITE = -2994,
		Err_STAT = -2991            // get_length: the status could not be read
	};

	File();
	virtual ~File();

	File(File const&) = delete;
	File& operator=(File const&) = delete;

	static long make_flags(bool read_flag, bool write_flag, bool create_flag, bool erase_flag);

	// New files get the permission bits 0600. Sets the process's file-creation
	// mask to 022, for every thread and for the rest of the process.
	int open(char const* path, long flags);
	// Exactly nbr_bytes, or a code: the bytes read before a failure stay in
	// the buffer.
	int read(unsigned char* buf_ptr, long nbr_bytes);
	int write(unsigned char const* buf_ptr, long nbr_bytes);
	int get_length(long long& length) const;
	// The system's error number of the last call that failed (ENOSPC for a
	// full disk), 0 when none did or the failure was no system call's.
	int get_sys_error() const;
	// Releases the lock. The object counts as closed afterwards, even on failure.
	int close();

private:
	FileImpl* _impl_ptr;
};

}  // namespace brn::sys
