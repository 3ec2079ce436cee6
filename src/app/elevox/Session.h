#pragma once

namespace elevox
{

class HomeOwner;

// One elevated process for a whole install: the caller asks for the rights
// once, starts the helper with "session", and sends it one operation per
// request (RequestReader) over the stream socket that is the helper's
// standard input and output. Each answer is one byte, the status the
// operation would exit with on the command line (0, or 255 for a failure),
// each operation checked and refused exactly as there. The helper talks
// only to the process that started it and ends with the stream.
class Session
{
public:
	// 0 at the end of the stream, -1 when refused or the stream broke.
	static int run(HomeOwner const& owner) noexcept;

	Session() = delete;

private:
	// Standard input and output are one connected stream socket whose other
	// end the parent holds.
	static bool is_parent_channel() noexcept;
	static bool send_answer(unsigned char status) noexcept;
};

}  // namespace elevox
