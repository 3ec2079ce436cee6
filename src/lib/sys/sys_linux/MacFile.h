#pragma once

#include <cstdint>
#include <string>

namespace sys
{

// A data file opened by its identity, with its own position and explicit
// error values; it never throws. On this system the identity of a file is
// its absolute path. The position is kept across close() and open().
// One thread at a time per object.
class MacFile
{
public:
	enum OpenMode : int
	{
		OpenMode_READ = 1,
		OpenMode_WRITE = 2,
		OpenMode_READ_WRITE = 3
	};

	enum Error
	{
		Error_OK = 0,
		Error_OPEN,
		Error_CLOSE,
		Error_INCOMPLETE,
		Error_WRONG_MODE,
		Error_NOT_OPEN,
		Error_WRITE_RESIZE,
		Error_READ,
		Error_WRITE
	};

	// An existing file.
	explicit MacFile(std::string const& file_ref);
	// The file name inside the folder parent_ref, created empty when missing.
	MacFile(std::string const& parent_ref, std::string const& name);
	virtual ~MacFile();

	MacFile(MacFile const&) = delete;
	MacFile& operator=(MacFile const&) = delete;

	Error open(OpenMode mode);
	Error close();
	// Both work at the position and move it by the bytes done. Reading past
	// the end is a platform error (Error_READ) and leaves the position.
	Error read(void* data_ptr, long length);
	// A failed write cuts the file back to the position.
	Error write(void const* data_ptr, long length);

	std::string get_file_ref() const { return _file_ref; }

private:
	std::string _file_ref;
	int _open_mode = 0;
	int _fork_ref = -1;
	std::int64_t _pos = 0;
};

}  // namespace sys
