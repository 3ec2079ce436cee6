#pragma once

#include <cstddef>

namespace elevox
{

// Cuts the byte stream of a session into requests: each field (the command,
// then its operands) ends with a NUL byte, and an empty field ends the
// request. Paths hold no NUL, so nothing needs escaping. A request longer
// than the buffer breaks the stream: nothing after it can be trusted to
// start a request.
class RequestReader
{
public:
	// Three paths of the longest length the system takes, and the command.
	static constexpr size_t MAX_REQUEST_LEN = 3 * 4096 + 64;
	// Fields beyond these are read and ignored, as the command line ignores
	// operands beyond those a command needs.
	static constexpr int MAX_FIELDS = 8;

	enum Result
	{
		Result_REQUEST = 0,
		Result_MORE,
		Result_BROKEN
	};

	// Where the next bytes read go, and how many fit.
	char* use_space(size_t& len) noexcept;
	void commit(size_t len) noexcept;

	// The next whole request: its fields in field_arr (valid until the next
	// call), their number in nbr_fields.
	Result next(char const* field_arr[MAX_FIELDS], int& nbr_fields) noexcept;

private:
	char _buf [MAX_REQUEST_LEN];
	size_t _len = 0;
	// Bytes of the request handed out last, dropped by the next call.
	size_t _used_len = 0;
};

}  // namespace elevox
